#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Handle.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class Mesh;
class SkinnedMeshRenderer;
}  // namespace engine

namespace BraskClient {

/// Writes a skinned mesh's blend shapes to the engine's log: their count when made, and, in a frame where `grab` is
/// set, each shape's frames and weights, with the first shape's deltas.
class TestDebugger : public engine::Behaviour {
    BRASK_CLASS(TestDebugger, engine::Behaviour)

public:
    engine::Handle<engine::SkinnedMeshRenderer> smr;
    engine::Handle<engine::Mesh> sm;
    bool grab = false;
    std::vector<engine::Vector3> deltaVertices;
    std::vector<engine::Vector3> deltaNormals;
    std::vector<engine::Vector3> deltaTangents;

protected:
    void Awake() override;
    void Update() override;

private:
    void Grab();
};

}  // namespace BraskClient
