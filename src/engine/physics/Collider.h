#pragma once

#include <memory>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"
#include "engine/scene/Component.h"

namespace engine {

namespace physics {
class Fixture;
}

/// Gives a scene object a form that queries find and bodies hit, for as long as it is active and enabled. It follows
/// its transform at once, and belongs to the nearest `Rigidbody` on its object or above it.
class Collider : public Component {
    BRASK_CLASS(Collider, Component)

public:
    /// A trigger stops nothing: it reports what overlaps it (`ITriggerListener`).
    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool isTrigger);

    Handle<Rigidbody> AttachedRigidbody() const;
    /// That of the rigid body, else its own.
    Handle<Transform> BodyTransform() const;
    virtual Shape WorldShape() const = 0;

    /// In the world. Without size while the collider is off.
    Bounds GetBounds() const;
    /// The point itself if it lies inside, or while the collider is off.
    Vector3 ClosestPoint(const Vector3& point) const;
    Vector3 ClosestPointOnBounds(const Vector3& point) const { return GetBounds().ClosestPoint(point); }
    /// Casts against this collider alone. A miss leaves `hit` as it was.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::kInfinity) const;

    /// Whether it raises trigger events with colliders that have no rigid body.
    virtual bool IsMover() const { return AttachedRigidbody() != nullptr; }

    void OnAnimated() override { ShapeChanged(); }

protected:
    Collider();
    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { RoleChanged(); }
    void OnLayerChanged() override { RoleChanged(); }

    /// Stores one of the values that `WorldShape` depends on.
    template <class T>
    void Resize(T& field, const T& value) {
        field = value;
        ShapeChanged();
    }

private:
    friend class Rigidbody;
    friend class physics::Fixture;

    void ShapeChanged();
    /// The layer, the body or the trigger flag is another.
    void RoleChanged();

    bool m_isTrigger = false;
    std::unique_ptr<physics::Fixture> m_fixture;  ///< While it is on.
};

}  // namespace engine
