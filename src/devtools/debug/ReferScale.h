#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace BraskClient {

/// A measuring grid on the ground under the object, one line a world unit, with numbered lines and half marks.
class ReferScale : public engine::Behaviour {
    BRASK_CLASS(ReferScale, engine::Behaviour)

public:
    enum class DIRECTION { X = 0, Y = 1, Z = 2 };

    /// Destroys the grid and builds it again from the lengths, held to `MinLength` and `MaxLength`.
    void ReDraw();

    static inline int MaxLength = 100;
    static inline int MinLength = 0;

    int xLength = 10;
    int yLength = 10;
    int zLength = 10;
    float lineWidth = 0.02f;
    int fontSize = 30;
    engine::Color lineColor = engine::Color::Red();
    engine::Color fontColor = engine::Color::White();
    engine::Handle<engine::Material> lineMaterial;
    engine::Handle<engine::GameObject> objMain;

private:
    engine::Handle<engine::GameObject> AddLine(engine::Handle<engine::GameObject> parent, const std::string& name,
                                               const engine::Vector3& from, const engine::Vector3& to) const;
    void AddNumber(engine::Handle<engine::GameObject> parent, int number, const engine::Vector3& at) const;
};

}  // namespace BraskClient
