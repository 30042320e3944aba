#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

/// Marks the box within which a baked reflection applies. It only holds the box, around its object's position; the
/// scene's reflection is set on `RenderSettings`.
class ReflectionProbe : public Component {
    BRASK_CLASS(ReflectionProbe, Component)

public:
    Vector3 center;  ///< Of the box, from the object's position.
    Vector3 size = {10, 10, 10};
};

}  // namespace engine
