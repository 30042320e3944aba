/*
 * Places a box collider in the world from its object's transform, and registers its centre and
 * size as saved properties open to scripts.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

Shape BoxCollider::WorldShape() const {
    const Transform& transform = *GetTransform();
    // Half the scaled size is passed: 2 under a scale of 3 gives 3.
    return Shape::Box(transform.TransformPoint(m_center), Vector3::Scale(m_size, transform.LossyScale()) / 2,
                      transform.Rotation());
}

void BoxCollider::Describe(ClassBuilder<BoxCollider>& type) {
    type.Property("center", &BoxCollider::Center, &BoxCollider::SetCenter, Saved | Scripted)
        .Property("size", &BoxCollider::Size, &BoxCollider::SetSize, Saved | Scripted);
}

}  // namespace engine
