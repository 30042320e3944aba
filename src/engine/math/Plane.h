#pragma once

#include "engine/math/Ray.h"

namespace engine {

/// The points p with Dot(normal, p) + distance = 0. The constructors make the normal unit.
struct Plane {
    Vector3 normal;
    float distance = 0;

    constexpr Plane() = default;
    Plane(const Vector3& normal, float distance) : normal(normal.Normalized()), distance(distance) {}
    Plane(const Vector3& normal, const Vector3& point)
        : normal(normal.Normalized()), distance(-Vector3::Dot(this->normal, point)) {}
    /// The points go clockwise when seen from the side that the normal points to.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) : Plane(Vector3::Cross(b - a, c - a), a) {}

    /// Negative behind the plane.
    constexpr float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    constexpr bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0; }
    constexpr Vector3 ClosestPointOnPlane(const Vector3& point) const {
        return point - normal * GetDistanceToPoint(point);
    }
    Plane Flipped() const { return {-normal, -distance}; }

    /// False if the ray runs alongside (`enter` is 0) or leads away (`enter` is negative).
    bool Raycast(const Ray& ray, float& enter) const {
        const float approach = Vector3::Dot(ray.direction, normal);
        enter = Mathf::Approximately(approach, 0) ? 0 : -GetDistanceToPoint(ray.origin) / approach;
        return enter > 0;
    }
};

}  // namespace engine
