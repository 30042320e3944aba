/*
 * Intersects a ray with an axis-aligned box, lists the box's corners and fits a new box round a
 * transformed one.
 */
#include "engine/math/Bounds.h"

#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"

namespace engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    distance = 0;
    float enter = -Mathf::kInfinity;
    float leave = Mathf::kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float toCenter = center[axis] - ray.origin[axis];
        // Parallel to this pair of faces, the ray never crosses them, so it misses unless its
        // origin already lies between them.
        if (ray.direction[axis] == 0) {
            if (Mathf::Abs(toCenter) > extents[axis]) {
                return false;
            }
            continue;
        }
        // The ray is between this pair of faces from middle - reach to middle + reach: centre 5,
        // extent 1, origin 0 and direction 2 give 2 to 3.
        const float middle = toCenter / ray.direction[axis];
        const float reach = extents[axis] / Mathf::Abs(ray.direction[axis]);
        enter = Mathf::Max(enter, middle - reach);
        leave = Mathf::Min(leave, middle + reach);
    }
    // A zero direction leaves `enter` infinite and so misses; a negative `leave` puts the box
    // behind the origin.
    if (!std::isfinite(enter) || enter > leave || leave < 0) {
        return false;
    }
    distance = enter;
    return true;
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0;
    return IntersectRay(ray, distance);
}

std::array<Vector3, 8> Bounds::Corners() const {
    const Vector3 min = Min();
    const Vector3 max = Max();
    std::array<Vector3, 8> corners;
    for (int index = 0; index < 8; ++index) {
        corners[index] = {index & 1 ? max.x : min.x, index & 2 ? max.y : min.y, index & 4 ? max.z : min.z};
    }
    return corners;
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    Bounds result;
    result.center = matrix.MultiplyPoint3x4(center);
    for (int axis = 0; axis < 3; ++axis) {
        // Absolute values keep columns of opposite sign from cancelling, so the extents cover
        // every corner.
        result.extents += Vector3::Abs(matrix.GetColumn(axis).XYZ() * extents[axis]);
    }
    return result;
}

}  // namespace engine
