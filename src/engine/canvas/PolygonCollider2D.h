#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

/// A polygon in its object's xy plane, for point tests. It may be concave, and collides with nothing.
class PolygonCollider2D : public Component {
    BRASK_CLASS(PolygonCollider2D, Component)

public:
    /// Whether the polygon, seen along the world's z axis, covers that point. False while it is disabled.
    bool OverlapPoint(Vector2 worldPoint) const;

    std::vector<Vector2> points;
    Vector2 offset;
};

}  // namespace engine
