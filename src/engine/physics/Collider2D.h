#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody2D;

/// Gives a scene object a form in the plane of x and y, for as long as it is active and enabled. It belongs to the
/// nearest enabled `Rigidbody2D` on its object or above it; without one it stands still where its transform is, and
/// follows it when that moves. Its z and its turns other than about z are ignored.
class Collider2D : public Component {
    BRASK_CLASS(Collider2D, Component)

public:
    /// A trigger stops nothing: it reports what overlaps it (`ITriggerListener2D`).
    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool isTrigger);
    /// In the object's space.
    const Vector2& Offset() const { return m_offset; }
    void SetOffset(const Vector2& offset);

    Handle<Rigidbody2D> AttachedRigidbody() const;
    /// Whether the point, in the world, lies inside. False while the collider is off.
    bool OverlapPoint(const Vector2& point) const;

    /// Makes the simulation build this collider's form again before its next step.
    void ShapeChanged();

protected:
    Collider2D() = default;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { ShapeChanged(); }
    void OnLayerChanged() override { ShapeChanged(); }

private:
    bool m_isTrigger = false;
    Vector2 m_offset;
};

/// A rectangle, turned with its object.
class BoxCollider2D : public Collider2D {
    BRASK_CLASS(BoxCollider2D, Collider2D)

public:
    const Vector2& Size() const { return m_size; }
    /// Throws unless both sides are positive.
    void SetSize(const Vector2& size);

private:
    Vector2 m_size = Vector2::One();
};

/// A disc; the larger of the object's x and y scales scales its radius.
class CircleCollider2D : public Collider2D {
    BRASK_CLASS(CircleCollider2D, Collider2D)

public:
    float Radius() const { return m_radius; }
    /// Throws unless it is positive.
    void SetRadius(float radius);

private:
    float m_radius = 0.5f;
};

}  // namespace engine
