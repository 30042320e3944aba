/*
 * Derives six inward-facing planes from a clip matrix and tests spheres against them.
 */
#include "engine/math/Frustum.h"

#include <algorithm>

#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

Plane FromEquation(Vector4 equation) {
    // A far plane's equation can be too small for Normalized, which would give zero.
    if (const float length = equation.XYZ().Magnitude(); length > 0) {
        // Dividing `w` along with the normal keeps the plane in place and makes its distances true
        // lengths.
        equation /= length;
    }
    return {equation.XYZ(), equation.w};
}

}  // namespace

Frustum Frustum::FromMatrix(const Matrix4x4& worldToClip) {
    Frustum frustum;
    for (int axis = 0; axis < 3; ++axis) {
        // Inside, -w <= x <= w in clip space, so w + x and w - x are both at least 0; each gives
        // one plane.
        frustum.planes[2 * axis] = FromEquation(worldToClip.GetRow(3) + worldToClip.GetRow(axis));
        frustum.planes[2 * axis + 1] = FromEquation(worldToClip.GetRow(3) - worldToClip.GetRow(axis));
    }
    return frustum;
}

bool Frustum::IntersectsSphere(const Vector3& center, float radius) const {
    return std::ranges::all_of(planes, [&](const Plane& plane) { return plane.GetDistanceToPoint(center) >= -radius; });
}

}  // namespace engine
