/*
 * Holds a fixture in the collision world for as long as a collider is on, and answers queries
 * against that single collider. Enabling makes the fixture and disabling destroys it. In between,
 * changes of shape or role only notify the fixture, and each query first brings the collider set
 * up to date and then reads the fixture's solid.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/World.h"

namespace engine {
namespace {

/// Null while the collider is off, or has no usable shape.
const physics::Solid* CurrentSolid(const physics::Fixture* fixture) {
    // Must come before the solid is read: a change of shape only marks the fixture as moved.
    physics::World::Get().Colliders().CatchUp();
    return fixture ? fixture->GetSolid() : nullptr;
}

}  // namespace

// Defined here and not in the header, where Fixture is only declared: the unique_ptr needs the
// whole type to destroy it.
Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() {
    m_fixture = std::make_unique<physics::Fixture>(*this);
}

void Collider::OnDisable() {
    m_fixture.reset();
}

void Collider::SetTrigger(bool isTrigger) {
    // The new value is stored before RoleChanged runs, and setting the same value again leaves the
    // fixture alone.
    if (std::exchange(m_isTrigger, isTrigger) != isTrigger) {
        RoleChanged();
    }
}

Handle<Rigidbody> Collider::AttachedRigidbody() const {
    for (const Transform* above = GetTransform(); above; above = above->Parent()) {
        // A body that is switched off is passed over and the search goes on upwards, so a collider
        // can belong to a parent's body although its own object has one.
        if (const Handle<Rigidbody> body = above->GetComponent<Rigidbody>(); body && body->IsActiveAndEnabled()) {
            return body;
        }
    }
    return nullptr;
}

Handle<Transform> Collider::BodyTransform() const {
    const Handle<Rigidbody> body = AttachedRigidbody();
    return body ? body->GetTransform() : GetTransform();
}

Bounds Collider::GetBounds() const {
    const physics::Solid* solid = CurrentSolid(m_fixture.get());
    if (!solid) {
        return {GetTransform()->Position(), Vector3::Zero()};
    }
    return {physics::FromBullet(solid->Bounds().Center()), physics::FromBullet(solid->Bounds().Lengths())};
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    const physics::Solid* solid = CurrentSolid(m_fixture.get());
    // A point with an infinite or NaN coordinate also comes back unchanged.
    return solid && point.IsFinite() ? solid->ClosestPoint(point) : point;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Shape origin = Shape::Point(ray.origin);
    // This test also guards the dereference of m_fixture below, since a null fixture gives a null
    // solid.
    if (!CurrentSolid(m_fixture.get()) || !physics::Sweep::IsValid(origin, ray.direction, maxDistance)) {
        return false;
    }
    const std::optional<RaycastHit> found = physics::Sweep(origin, ray.direction, maxDistance).Against(*m_fixture);
    hit = found.value_or(hit);
    return found.has_value();
}

void Collider::ShapeChanged() {
    // While the collider is off there is nothing to tell; OnEnable makes a new fixture from the
    // values held by then.
    if (m_fixture) {
        m_fixture->MarkMoved();
    }
}

void Collider::RoleChanged() {
    if (m_fixture) {
        m_fixture->ResetRole();
    }
}

void Collider::Describe(ClassBuilder<Collider>& type) {
    type.Property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger, Saved | Scripted)
        .Property("attachedRigidbody", &Collider::AttachedRigidbody, Scripted)
        .Property("bounds", &Collider::GetBounds, Scripted)
        .Method("ClosestPoint", &Collider::ClosestPoint, Scripted)
        .Method("ClosestPointOnBounds", &Collider::ClosestPointOnBounds, Scripted)
        .Method("Raycast", &Collider::Raycast, Scripted)
        .Defaults({Mathf::kInfinity});
}

}  // namespace engine
