/*
 * Finds the transform and the rigid body behind a hit by asking its collider at each call, and
 * describes the record to scripts.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace engine {

// Nothing is stored in the hit, so the answer follows the collider's present body, not the one at
// the time of the cast.
Handle<Transform> RaycastHit::GetTransform() const {
    return collider ? collider->BodyTransform() : nullptr;
}

Handle<Rigidbody> RaycastHit::GetRigidbody() const {
    return collider ? collider->AttachedRigidbody() : nullptr;
}

void RaycastHit::Describe(ClassBuilder<RaycastHit>& type) {
    type.Constructor<>()
        .Field("point", &RaycastHit::point, Scripted)
        .Field("normal", &RaycastHit::normal, Scripted)
        .Field("distance", &RaycastHit::distance, Scripted)
        .Field("collider", &RaycastHit::collider, Scripted | ReadOnly)
        .Property("transform", &RaycastHit::GetTransform, Scripted)
        .Property("rigidbody", &RaycastHit::GetRigidbody, Scripted);
}

}  // namespace engine
