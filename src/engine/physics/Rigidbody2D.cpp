/*
 * Gives a 2D body its settings, pose, velocities and forces on top of Box2D. The component stores
 * the settings, while the Box2D body is asked of World2D through Prepared at each use and may be
 * null, in which case reads give zero or false and pushes do nothing. Pose is read from and
 * written to the transform. Angles are degrees on this side and radians in Box2D, and numbers are
 * checked before they change anything.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/base/Error.h"
#include "engine/physics/internal/World2D.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

using physics::World2D;

// Infinity or NaN in either component throws, and the caller's state stays as it was.
void RequireFinite(const Vector2& value, const char* what) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        throw Error("A 2D body's {} must be finite, not ({}, {}).", what, value.x, value.y);
    }
}

void RequireFinite(float value, const char* what) {
    if (!std::isfinite(value)) {
        throw Error("A 2D body's {} must be finite, not {}.", what, value);
    }
}

b2Vec2 ToBox(const Vector2& v) {
    return {v.x, v.y};
}

/// Null unless the body takes velocities and forces.
b2Body* Moving(const Rigidbody2D& owner) {
    b2Body* body = World2D::Get().Prepared(owner);
    // Box2D applies forces to dynamic bodies alone. The velocity setters do not use this helper,
    // because a kinematic body obeys velocities too; they rule out only static ones.
    return body && body->GetType() == b2_dynamicBody ? body : nullptr;
}

}  // namespace

// An enum can hold a number outside its names, so the number itself is tested. The order is the
// reverse of Box2D's own, where static is 0 and dynamic is 2, so one must not be cast to the
// other.
void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (static_cast<int>(type) < 0 || static_cast<int>(type) > 2) {
        throw Error("{} is no 2D body type: 0 dynamic, 1 kinematic, 2 static.", static_cast<int>(type));
    }
    m_bodyType = type;
    // The field is written first, since Prepared is given this object to work from; the body it
    // returns is not needed here.
    World2D::Get().Prepared(*this);
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated test so that NaN, for which every comparison is false, is refused as
    // well.
    if (!(mass > 0 && std::isfinite(mass))) {
        throw Error("A 2D body's mass must be greater than 0, not {}.", mass);
    }
    m_mass = mass;
    World2D::Get().Prepared(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    RequireFinite(scale, "gravity scale");
    m_gravityScale = scale;
    World2D::Get().Prepared(*this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    World2D::Get().Prepared(*this);
}

Vector2 Rigidbody2D::Position() const {
    const Vector3 position = GetTransform()->Position();
    return {position.x, position.y};
}

void Rigidbody2D::SetPosition(const Vector2& position) {
    RequireFinite(position, "position");
    const Vector3 old = GetTransform()->Position();
    // Depth is no part of 2D physics, so the old z is kept.
    GetTransform()->SetPosition({position.x, position.y, old.z});
}

// Measures where the object's right axis points in the xy plane. After a quarter turn it is (0,
// 1), which gives 90. Results lie between -180 and 180, so a body set to 270 reads as -90.
float Rigidbody2D::Rotation() const {
    const Vector3 right = GetTransform()->Rotation() * Vector3::Right();
    return std::atan2(right.y, right.x) * Mathf::kRad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
    RequireFinite(degrees, "rotation");
    const Transform& transform = *GetTransform();
    // Turns by the difference about the world's forward axis instead of building a new rotation,
    // which keeps a tilt out of the plane. From 30 to 90 degrees it adds a turn of 60.
    GetTransform()->SetRotation(Quaternion::AngleAxis(degrees - Rotation(), Vector3::Forward()) * transform.Rotation());
}

void Rigidbody2D::MovePosition(const Vector2& position) {
    RequireFinite(position, "position");
    b2Body* body = World2D::Get().Prepared(*this);
    if (!body) {
        return;
    }
    // Box2D gives a static body no velocity, so it is placed directly.
    if (body->GetType() == b2_staticBody) {
        SetPosition(position);
        return;
    }
    // A velocity that arrives in one fixed step; the step after it is told to stop there.
    const float step = Time::FixedDeltaTime();
    // To cover 0.1 units with a step of 0.02 seconds, the velocity is 0.1 * 50 = 5 per second.
    body->SetLinearVelocity(ToBox((position - Position()) * (1 / step)));
    // Box2D wakes a body by itself only for a velocity other than zero; this also covers a move to
    // the place where it already is.
    body->SetAwake(true);
}

Vector2 Rigidbody2D::Velocity() const {
    const b2Body* body = World2D::Get().Prepared(*this);
    return body ? Vector2(body->GetLinearVelocity().x, body->GetLinearVelocity().y) : Vector2::Zero();
}

void Rigidbody2D::SetVelocity(const Vector2& velocity) {
    RequireFinite(velocity, "velocity");
    // Static bodies are passed over, and so is a component without a body, but a value that is not
    // finite has thrown by then.
    if (b2Body* body = World2D::Get().Prepared(*this); body && body->GetType() != b2_staticBody) {
        body->SetLinearVelocity(ToBox(velocity));
    }
}

float Rigidbody2D::AngularVelocity() const {
    const b2Body* body = World2D::Get().Prepared(*this);
    return body ? body->GetAngularVelocity() * Mathf::kRad2Deg : 0;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    RequireFinite(degreesPerSecond, "angular velocity");
    if (b2Body* body = World2D::Get().Prepared(*this); body && body->GetType() != b2_staticBody) {
        // Box2D counts in radians per second, so 180 is stored as about 3.14.
        body->SetAngularVelocity(degreesPerSecond * Mathf::kDeg2Rad);
    }
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    RequireFinite(force, "force");
    if (b2Body* body = Moving(*this)) {
        if (mode == ForceMode2D::Impulse) {
            // An impulse changes the velocity at once: 6 on a mass of 2 adds 3. A force acts over
            // the coming step instead. The last argument wakes the body, as Box2D drops a push on
            // a sleeping one.
            body->ApplyLinearImpulseToCenter(ToBox(force), true);
        } else {
            body->ApplyForceToCenter(ToBox(force), true);
        }
    }
}

// The value is a torque or an angular impulse and not an angle, so it is passed on without
// conversion from degrees.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    RequireFinite(torque, "torque");
    if (b2Body* body = Moving(*this)) {
        if (mode == ForceMode2D::Impulse) {
            body->ApplyAngularImpulse(torque, true);
        } else {
            body->ApplyTorque(torque, true);
        }
    }
}

bool Rigidbody2D::IsAwake() const {
    const b2Body* body = World2D::Get().Prepared(*this);
    // Without a body the answer is false, the same as for one that sleeps.
    return body && body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (b2Body* body = World2D::Get().Prepared(*this)) {
        body->SetAwake(true);
    }
}

// World2D is told of the component here and forgets it in OnDisable, so the two calls must stay
// paired.
void Rigidbody2D::OnEnable() {
    World2D::Get().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    World2D::Get().RemoveBody(*this);
}

// The settings are Saved; pose and velocities are open to scripts only. Both kinds of push default
// to Force, as the lists after them state.
void Rigidbody2D::Describe(ClassBuilder<Rigidbody2D>& type) {
    BRASK_ENUM(RigidbodyType2D, Dynamic, Kinematic, Static);
    BRASK_ENUM(ForceMode2D, Force, Impulse);
    type.Property("bodyType", &Rigidbody2D::BodyType, &Rigidbody2D::SetBodyType, Saved | Scripted)
        .Property("mass", &Rigidbody2D::Mass, &Rigidbody2D::SetMass, Saved | Scripted)
        .Property("gravityScale", &Rigidbody2D::GravityScale, &Rigidbody2D::SetGravityScale, Saved | Scripted)
        .Property("freezeRotation", &Rigidbody2D::FreezesRotation, &Rigidbody2D::SetFreezeRotation, Saved | Scripted)
        .Property("position", &Rigidbody2D::Position, &Rigidbody2D::SetPosition, Scripted)
        .Property("rotation", &Rigidbody2D::Rotation, &Rigidbody2D::SetRotation, Scripted)
        .Property("velocity", &Rigidbody2D::Velocity, &Rigidbody2D::SetVelocity, Scripted)
        .Property("angularVelocity", &Rigidbody2D::AngularVelocity, &Rigidbody2D::SetAngularVelocity, Scripted)
        .Method("MovePosition", &Rigidbody2D::MovePosition, Scripted)
        .Method("AddForce", &Rigidbody2D::AddForce, Scripted)
        .Defaults({ForceMode2D::Force})
        .Method("AddTorque", &Rigidbody2D::AddTorque, Scripted)
        .Defaults({ForceMode2D::Force})
        .Method("IsAwake", &Rigidbody2D::IsAwake, Scripted)
        .Method("WakeUp", &Rigidbody2D::WakeUp, Scripted);
}

}  // namespace engine
