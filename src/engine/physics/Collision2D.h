#pragma once

#include "engine/math/Vector2.h"
#include "engine/object/ClassBuilder.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// The touch of two solid 2D colliders, as one of them sees it.
struct Collision2D {
    BRASK_RECORD(Collision2D)

    Handle<Collider2D> collider;       ///< The other one.
    Handle<Collider2D> otherCollider;  ///< This side's.
    Vector2 relativeVelocity;          ///< The other's less our own, after the step.

    /// Those of the other side's rigid body, else of its collider. Empty once that has been destroyed.
    Handle<GameObject> GetGameObject() const;
    Handle<Rigidbody2D> GetRigidbody() const;
};

// As in 3D: listeners are components on a collider's object or on that of its rigid body, and both sides are told.
// Enter comes after the first step of a touch, stay after each further one, exit after the first without it. A collider
// that is switched off or destroyed ends its touches without an exit. At least one side must be a dynamic body.

class ICollisionListener2D {
public:
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

protected:
    ~ICollisionListener2D() = default;
};

class ITriggerListener2D {
public:
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

protected:
    ~ITriggerListener2D() = default;
};

}  // namespace engine
