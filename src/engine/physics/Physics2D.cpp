/*
 * Passes the settings, steps and point queries of 2D physics on to the single World2D, and
 * describes them and the 2D collision record to scripts. The flag for automatic simulation is kept
 * outside that world, and Simulate does not consult it: a call made while the flag is on is a step
 * on top of those of the frame loop.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/World2D.h"

namespace engine {

using physics::World2D;

Vector2 Physics2D::Gravity() {
    return World2D::Get().Gravity();
}

void Physics2D::SetGravity(const Vector2& gravity) {
    World2D::Get().SetGravity(gravity);
}

void Physics2D::Simulate(float seconds) {
    // The step is finished before the touches gathered in the world are told to the listeners.
    World2D::Get().Advance(seconds);
    World2D::Get().ReportTouches();
}

std::vector<Handle<Collider2D>> Physics2D::OverlapPointAll(const Vector2& point, int layerMask) {
    return World2D::Get().Overlapping(point, layerMask);
}

Handle<Collider2D> Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
    // The whole list is built even for one answer, so both queries agree on which collider is
    // first.
    const std::vector<Handle<Collider2D>> found = OverlapPointAll(point, layerMask);
    return found.empty() ? Handle<Collider2D>() : found.front();
}

// Prefers the object that carries the body: for a collider on a child of a body, this is the
// body's object and not the child. Without a collider the result is empty.
Handle<GameObject> Collision2D::GetGameObject() const {
    if (!collider) {
        return {};
    }
    const Handle<Rigidbody2D> body = collider->AttachedRigidbody();
    return body ? body->GetGameObject() : collider->GetGameObject();
}

Handle<Rigidbody2D> Collision2D::GetRigidbody() const {
    return collider ? collider->AttachedRigidbody() : Handle<Rigidbody2D>();
}

void Collision2D::Describe(ClassBuilder<Collision2D>& type) {
    type.Field("collider", &Collision2D::collider, Scripted)
        .Field("otherCollider", &Collision2D::otherCollider, Scripted)
        .Field("relativeVelocity", &Collision2D::relativeVelocity, Scripted)
        .Property("gameObject", &Collision2D::GetGameObject, Scripted)
        .Property("rigidbody", &Collision2D::GetRigidbody, Scripted);
}

void Physics2D::Describe(ClassBuilder<Physics2D>& type) {
    type.Field("AllLayers", &kAllLayers, Scripted)
        .Field("autoSimulation", &s_autoSimulation, Scripted)
        .Property("gravity", &Gravity, &SetGravity, Scripted)
        .Method("Simulate", &Simulate, Scripted)
        .Method("OverlapPoint", &OverlapPoint, Scripted)
        .Defaults({kAllLayers})
        .Method("OverlapPointAll", &OverlapPointAll, Scripted)
        .Defaults({kAllLayers});
}

}  // namespace engine
