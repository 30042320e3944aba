/*
 * Corrects a particle's position in place against a capsule, sphere or plane, all worked out in
 * world space from the collider's transform. MWSwayBone calls Collide for one enabled collider
 * after another, so each works on the result of those before it.
 */
#include "character/sway/SwayColliders.h"

#include <algorithm>

namespace Morwen::Animation {

using namespace engine;

// Relies on Direction listing X, Y and Z in the order of the vector's components: Y gives (0, 1,
// 0).
Vector3 SwayColliderBase::Axis() const {
    Vector3 axis;
    axis[static_cast<int>(m_Direction)] = 1;
    return axis;
}

void SwayCollider::Collide(Vector3& position, float radius) const {
    const Matrix4x4& toWorld = GetTransform()->LocalToWorldMatrix();
    const Vector3 center = toWorld.MultiplyPoint3x4(m_Center);
    // From the centre to the middle of one end cap. Height 2 and radius 0.5 give 0.5, so the
    // capsule reaches 1 each way; height 0.8 gives 0, a sphere.
    const Vector3 toEnd = toWorld.MultiplyVector(Axis() * std::max(m_Height / 2 - m_Radius, 0.0f));
    const float sqrReach = toEnd.SqrMagnitude();
    // The clamp keeps the nearest point between the cap centres; a sphere skips the division by
    // zero.
    const float along = sqrReach > 0 ? std::clamp(Vector3::Dot(position - center, toEnd) / sqrReach, -1.0f, 1.0f) : 0;
    const Vector3 nearest = center + toEnd * along;

    const bool keepsOut = m_Bound == Bound::Outside;
    const float ownRadius = m_Radius * toWorld.GetColumn(0).XYZ().Magnitude();
    // Inside, a particle wider than the shape gets limit 0 and is drawn onto the axis.
    const float limit = keepsOut ? ownRadius + radius : std::max(ownRadius - radius, 0.0f);
    const float distance = Vector3::Distance(position, nearest);
    if (distance > 0 && (keepsOut ? distance < limit : distance > limit)) {
        position = nearest + (position - nearest) * (limit / distance);
    }
}

void SwayPlaneCollider::Collide(Vector3& position, float radius) const {
    // Turning the normal round for Inside lets one test serve both sides. With radius 0.2, a
    // height of -0.1 moves the particle 0.3 along the normal.
    const Vector3 normal = GetTransform()->TransformDirection(m_Bound == Bound::Outside ? Axis() : -Axis());
    const float height = Vector3::Dot(position - GetTransform()->TransformPoint(m_Center), normal);
    if (height < radius) {
        position += normal * (radius - height);
    }
}

void SwayColliderBase::Describe(ClassBuilder<SwayColliderBase>& type) {
    BRASK_ENUM(Direction, X, Y, Z);
    BRASK_ENUM(Bound, Outside, Inside);
    type.Field("m_Direction", &SwayColliderBase::m_Direction, Saved)
        .Field("m_Bound", &SwayColliderBase::m_Bound, Saved)
        .Field("m_Center", &SwayColliderBase::m_Center, Saved)
        .Field("m_Target", &SwayColliderBase::m_Target, Saved);
}

void SwayCollider::Describe(ClassBuilder<SwayCollider>& type) {
    type.Field("m_Radius", &SwayCollider::m_Radius, Saved).Field("m_Height", &SwayCollider::m_Height, Saved);
}

void SwayPlaneCollider::Describe(ClassBuilder<SwayPlaneCollider>&) {}

}  // namespace Morwen::Animation
