#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere, scaled by the largest of its object's three scales.
class SphereCollider : public Collider {
    BRASK_CLASS(SphereCollider, Collider)

public:
    const Vector3& Center() const { return m_center; }
    void SetCenter(const Vector3& center) { Resize(m_center, center); }
    float Radius() const { return m_radius; }
    void SetRadius(float radius) { Resize(m_radius, radius); }

    Shape WorldShape() const override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
};

}  // namespace engine
