/*
 * Turns a centre and radius kept in the object's own space into a world-space sphere for
 * collision, and registers both as properties.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

Shape SphereCollider::WorldShape() const {
    const Transform& transform = *GetTransform();
    // Mirrored objects have negative scales: (1, -3, 2) makes a radius of 0.5 into 1.5.
    const Vector3 scale = Vector3::Abs(transform.LossyScale());
    return Shape::Sphere(transform.TransformPoint(m_center), m_radius * Mathf::Max(scale.x, scale.y, scale.z));
}

void SphereCollider::Describe(ClassBuilder<SphereCollider>& type) {
    type.Property("center", &SphereCollider::Center, &SphereCollider::SetCenter, Saved | Scripted)
        .Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius, Saved | Scripted);
}

}  // namespace engine
