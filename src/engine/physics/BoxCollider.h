/*
 * Keeps a box collider's centre and size; both setters go through Resize, and WorldShape derives
 * the box in the world from them.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box in its object's space.
class BoxCollider : public Collider {
    BRASK_CLASS(BoxCollider, Collider)

public:
    const Vector3& Center() const { return m_center; }
    void SetCenter(const Vector3& center) { Resize(m_center, center); }
    const Vector3& Size() const { return m_size; }
    void SetSize(const Vector3& size) { Resize(m_size, size); }

    Shape WorldShape() const override;

private:
    Vector3 m_center;
    Vector3 m_size = Vector3::One();
};

}  // namespace engine
