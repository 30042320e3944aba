#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/scene/GameObject.h"

namespace engine {

/// A scene object named after the shape, which it draws in plain white. It has no collider.
Handle<GameObject> CreatePrimitive(PrimitiveType type);

}  // namespace engine
