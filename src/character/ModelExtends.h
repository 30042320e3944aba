#pragma once

#include "core/EngineExtends.h"

namespace engine {
class Camera;
class Mesh;
}  // namespace engine

/// The helpers that need animators, colliders, meshes or cameras.
namespace EngineExtends {

/// False without an object or an animator.
bool ApplyRootMotion(engine::Handle<engine::GameObject> object, bool value);

/// Both measure the object's collider, and give 0 without one. Only the height is scaled.
float GetRadius(const engine::Transform& target);
float GetHeight(const engine::Transform& target);

engine::Handle<engine::Mesh> DuplicateAndScaleMesh(const engine::Mesh& mesh, float Scale);
/// Narrows the viewport to a band across the middle of the screen.
void AdjustScreen(engine::Camera& _cam, float _deltaHeight);

}  // namespace EngineExtends
