#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// The capsule of a character that scripts move. It stays upright, and sets off triggers without a rigid body.
class CharacterController : public Collider {
    BRASK_CLASS(CharacterController, Collider)

public:
    const Vector3& Center() const { return m_center; }
    void SetCenter(const Vector3& center) { Resize(m_center, center); }
    float Radius() const { return m_radius; }
    void SetRadius(float radius) { Resize(m_radius, radius); }
    float Height() const { return m_height; }
    void SetHeight(float height) { Resize(m_height, height); }

    bool IsMover() const override { return true; }
    Shape WorldShape() const override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 2;
};

}  // namespace engine
