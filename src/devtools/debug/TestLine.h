#pragma once

#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace BraskClient {

/// A line of sight from this object to `endPos`, tested against colliders in the editor's drawing: red when blocked,
/// blue when clear. `data` keeps the ends in hundredths, whether it was blocked, and the object's name.
class TestLine : public engine::Behaviour {
    BRASK_CLASS(TestLine, engine::Behaviour)

public:
    /// The editor's drawing pass: tests, draws and logs.
    void DrawGizmos();

    static inline std::vector<engine::Handle<TestLine>> s_list;

    engine::Handle<engine::Transform> endPos;
    engine::Handle<engine::Transform> startPos;
    bool isStart = true;
    bool isShouButton = false;
    std::string data;

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace BraskClient
