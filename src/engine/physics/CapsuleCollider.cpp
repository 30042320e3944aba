/*
 * Computes a capsule collider's world shape from its own measures and its object's transform, and
 * checks the axis number that the computation uses as an index.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/base/Error.h"
#include "engine/scene/Transform.h"

namespace engine {

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        throw Error("A capsule's direction is 0 (x), 1 (y) or 2 (z), not {}.", direction);
    }
    Resize(m_direction, direction);
}

Shape CapsuleCollider::WorldShape() const {
    const Transform& transform = *GetTransform();
    const Vector3 scale = Vector3::Abs(transform.LossyScale());
    // The larger scale of the two axes across the capsule applies, as its section stays round; for
    // direction 1 these are axes 2 and 0.
    const float radius = Mathf::Abs(m_radius) * Mathf::Max(scale[(m_direction + 1) % 3], scale[(m_direction + 2) % 3]);
    Vector3 reach;
    // Half the straight part between the caps: height 2 and radius 0.5 give 0.5. A height below
    // the diameter leaves a sphere.
    reach[m_direction] = Mathf::Max(m_height * scale[m_direction] / 2 - radius, 0.0f);
    // The ends are found before moving, where rounding cannot make the length depend on the position.
    Shape shape = Shape::Capsule(-reach, reach, radius);
    shape.center = transform.TransformPoint(m_center);
    // The capsule's own turn onto its axis comes first, then the object's rotation.
    shape.rotation = transform.Rotation() * shape.rotation;
    return shape;
}

void CapsuleCollider::Describe(ClassBuilder<CapsuleCollider>& type) {
    type.Property("center", &CapsuleCollider::Center, &CapsuleCollider::SetCenter, Saved | Scripted)
        .Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius, Saved | Scripted)
        .Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight, Saved | Scripted)
        .Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection, Saved | Scripted);
}

}  // namespace engine
