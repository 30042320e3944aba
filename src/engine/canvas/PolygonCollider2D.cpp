/*
 * Tests a world point against the polygon by counting edge crossings, with every corner taken
 * relative to that point.
 */
#include "engine/canvas/PolygonCollider2D.h"

#include "engine/scene/Transform.h"

namespace engine {

bool PolygonCollider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!IsActiveAndEnabled() || points.empty()) {
        return false;
    }
    const auto fromPoint = [&](Vector2 corner) {
        return GetTransform()->TransformPoint(Vector3(corner + offset)).XY() - worldPoint;
    };
    // Inside, a ray to the right crosses an odd number of edges.
    bool isInside = false;
    Vector2 from = fromPoint(points.back());
    for (const Vector2 corner : points) {
        const Vector2 to = fromPoint(corner);
        // Counting y = 0 to one side only makes a shared corner count once and rules out a
        // division by zero. An edge from (2, -1) to (4, 1) crosses at x = 3, so it flips the
        // result.
        if ((from.y > 0) != (to.y > 0) && from.x - from.y * (to.x - from.x) / (to.y - from.y) > 0) {
            isInside = !isInside;
        }
        from = to;
    }
    return isInside;
}

void PolygonCollider2D::Describe(ClassBuilder<PolygonCollider2D>& type) {
    type.Field("points", &PolygonCollider2D::points, Saved | Scripted)
        .Field("offset", &PolygonCollider2D::offset, Saved | Scripted)
        .Method("OverlapPoint", &PolygonCollider2D::OverlapPoint, Scripted);
}

}  // namespace engine
