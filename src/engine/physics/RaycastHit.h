#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Where a cast first touched a collider.
struct RaycastHit {
    BRASK_RECORD(RaycastHit)

    Vector3 point;       ///< On the collider's surface.
    Vector3 normal;      ///< Out of the collider.
    float distance = 0;  ///< How far the ray or the shape had travelled.
    Handle<Collider> collider;

    /// That of the collider's rigid body, else the collider's own. Empty without a living collider.
    Handle<Transform> GetTransform() const;
    Handle<Rigidbody> GetRigidbody() const;
};

}  // namespace engine
