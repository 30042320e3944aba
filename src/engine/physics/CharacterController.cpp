/*
 * Builds a character's capsule in the world by stretching a sphere along y, leaving out the
 * object's rotation so that it stays upright.
 */
#include "engine/physics/CharacterController.h"

#include "engine/scene/Transform.h"

namespace engine {

Shape CharacterController::WorldShape() const {
    const Transform& transform = *GetTransform();
    const Vector3 scale = Vector3::Abs(transform.LossyScale());
    Shape shape = Shape::Sphere(transform.TransformPoint(m_center), m_radius * Mathf::Max(scale.x, scale.z));
    // Half the straight part, without the caps: height 2 less radius 0.5 gives 0.5, and never
    // below 0.
    shape.size.y = Mathf::Max(m_height * scale.y / 2 - shape.size.x, 0.0f);
    return shape;
}

void CharacterController::Describe(ClassBuilder<CharacterController>& type) {
    type.Property("center", &CharacterController::Center, &CharacterController::SetCenter, Saved | Scripted)
        .Property("radius", &CharacterController::Radius, &CharacterController::SetRadius, Saved | Scripted)
        .Property("height", &CharacterController::Height, &CharacterController::SetHeight, Saved | Scripted);
}

}  // namespace engine
