#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one of its object's axes (0 x, 1 y, 2 z). Its height includes both caps.
class CapsuleCollider : public Collider {
    BRASK_CLASS(CapsuleCollider, Collider)

public:
    const Vector3& Center() const { return m_center; }
    void SetCenter(const Vector3& center) { Resize(m_center, center); }
    float Radius() const { return m_radius; }
    void SetRadius(float radius) { Resize(m_radius, radius); }
    float Height() const { return m_height; }
    void SetHeight(float height) { Resize(m_height, height); }
    int Direction() const { return m_direction; }
    void SetDirection(int direction);

    Shape WorldShape() const override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 2;
    int m_direction = 1;
};

}  // namespace engine
