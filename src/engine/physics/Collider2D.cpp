/*
 * Connects 2D colliders to the 2D world: enabling adds a collider to it, disabling removes it, and
 * each setter stores its value and then asks for a rebuild. The world holds the built forms, so
 * point tests are passed on to it, while the components keep only the values that describe the
 * form.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/base/Error.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/World2D.h"

namespace engine {

using physics::World2D;

void Collider2D::SetTrigger(bool isTrigger) {
    m_isTrigger = isTrigger;
    // Asked for even when the flag is unchanged.
    ShapeChanged();
}

void Collider2D::SetOffset(const Vector2& offset) {
    m_offset = offset;
    ShapeChanged();
}

Handle<Rigidbody2D> Collider2D::AttachedRigidbody() const {
    for (const Handle<Rigidbody2D> body : GetComponentsInParent<Rigidbody2D>()) {
        // A disabled body does not end the search, so the next enabled one further up is taken.
        if (body && body->IsEnabled()) {
            return body;
        }
    }
    return {};
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
    return World2D::Get().Contains(*this, point);
}

void Collider2D::ShapeChanged() {
    World2D::Get().Rebuild(*this);
}

void Collider2D::OnEnable() {
    World2D::Get().AddCollider(*this);
}

void Collider2D::OnDisable() {
    World2D::Get().RemoveCollider(*this);
}

void BoxCollider2D::SetSize(const Vector2& size) {
    // Written as a negated test so that NaN is refused too, since every comparison with NaN is
    // false. A size of (2, 0) throws as well, and the old size then stays in place because nothing
    // has been stored yet.
    if (!(size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y))) {
        throw Error("A 2D box needs sides greater than 0, not ({}, {}).", size.x, size.y);
    }
    m_size = size;
    ShapeChanged();
}

void CircleCollider2D::SetRadius(float radius) {
    // Refuses zero, negative, infinite and NaN radii before anything changes.
    if (!(radius > 0 && std::isfinite(radius))) {
        throw Error("A 2D circle needs a radius greater than 0, not {}.", radius);
    }
    // Stored before the rebuild is asked for, as in the other setters.
    m_radius = radius;
    ShapeChanged();
}

void Collider2D::Describe(ClassBuilder<Collider2D>& type) {
    type.Property("isTrigger", &Collider2D::IsTrigger, &Collider2D::SetTrigger, Saved | Scripted)
        .Property("offset", &Collider2D::Offset, &Collider2D::SetOffset, Saved | Scripted)
        .Property("attachedRigidbody", &Collider2D::AttachedRigidbody, Scripted)
        .Method("OverlapPoint", &Collider2D::OverlapPoint, Scripted);
}

void BoxCollider2D::Describe(ClassBuilder<BoxCollider2D>& type) {
    type.Property("size", &BoxCollider2D::Size, &BoxCollider2D::SetSize, Saved | Scripted);
}

void CircleCollider2D::Describe(ClassBuilder<CircleCollider2D>& type) {
    type.Property("radius", &CircleCollider2D::Radius, &CircleCollider2D::SetRadius, Saved | Scripted);
}

}  // namespace engine
