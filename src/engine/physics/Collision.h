#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    BRASK_RECORD(ContactPoint)

    Vector3 point;
    Vector3 normal;        ///< Out of the other collider, towards this one.
    float separation = 0;  ///< Negative where they overlap.
    Handle<Collider> thisCollider;
    Handle<Collider> otherCollider;
};

/// The touch of two solid colliders, as one of them sees it.
struct Collision {
    BRASK_RECORD(Collision)

    Handle<Collider> collider;           ///< The other one.
    Vector3 relativeVelocity;            ///< The other's less our own, before the step resolved the contact.
    std::vector<ContactPoint> contacts;  ///< None once it has ended.

    /// Those of the other side's rigid body, else of its collider. Empty once that has been destroyed.
    Handle<GameObject> GetGameObject() const;
    Handle<Transform> GetTransform() const;
    Handle<Rigidbody> GetRigidbody() const;
};

// Listeners are components, enabled or not, on a collider's object or on that of its rigid body. Both sides are told:
// enter after the first step of a touch, stay after each further one, exit after the first without it. When a collider
// is switched off or destroyed its touches end without an exit, and begin anew once it is back.

/// Hears of solid colliders that touch, where at least one belongs to a body that forces move.
class ICollisionListener {
public:
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

protected:
    ~ICollisionListener() = default;
};

/// Hears of colliders that overlap, where at least one is a trigger and at least one is a mover (`Collider::IsMover`).
class ITriggerListener {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    ~ITriggerListener() = default;
};

}  // namespace engine
