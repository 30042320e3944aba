/*
 * Derives the other side's object, transform and body from the collider handle of a collision at
 * each call, and registers the contact and collision records for scripts. As nothing is cached,
 * the answers follow later changes to that collider's body.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace engine {

Handle<GameObject> Collision::GetGameObject() const {
    // GetTransform is null only when the collider is, so this one test covers both.
    return collider ? GetTransform()->GetGameObject() : nullptr;
}

Handle<Transform> Collision::GetTransform() const {
    return collider ? collider->BodyTransform() : nullptr;
}

Handle<Rigidbody> Collision::GetRigidbody() const {
    // Null also for a living collider without an active body, whereas the transform and the object
    // then fall back to the collider's own.
    return collider ? collider->AttachedRigidbody() : nullptr;
}

void ContactPoint::Describe(ClassBuilder<ContactPoint>& type) {
    type.Field("point", &ContactPoint::point, Scripted)
        .Field("normal", &ContactPoint::normal, Scripted)
        .Field("separation", &ContactPoint::separation, Scripted)
        .Field("thisCollider", &ContactPoint::thisCollider, Scripted)
        .Field("otherCollider", &ContactPoint::otherCollider, Scripted);
}

void Collision::Describe(ClassBuilder<Collision>& type) {
    type.Field("collider", &Collision::collider, Scripted)
        .Field("relativeVelocity", &Collision::relativeVelocity, Scripted)
        .Field("contacts", &Collision::contacts, Scripted)
        .Property("gameObject", &Collision::GetGameObject, Scripted)
        .Property("transform", &Collision::GetTransform, Scripted)
        .Property("rigidbody", &Collision::GetRigidbody, Scripted);
}

}  // namespace engine
