/*
 * Keeps the settings of a rigid body in fields, and a simulated Bullet body only while the
 * component is active and not kinematic. Enabling, disabling and a change of the kinematic flag
 * all meet in UpdateBody, which makes or drops that body. Velocities, forces and sleep reach it
 * through Prepared; without it, reads of velocity give zero and writes do nothing once their
 * values are checked. Position and rotation go through the transform instead.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/base/Error.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/Body.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

using physics::FromBullet;
using physics::ToBullet;

// Callers run this before they look for a simulated body, so a bad value throws even on a
// kinematic or inactive one. The name of the quantity goes into the message.
btVector3 Checked(const Vector3& vector, std::string_view what, const Rigidbody& body) {
    if (!vector.IsFinite()) {
        throw Error("The {} given to the rigid body \"{}\" is not finite.", what, body.Name());
    }
    return ToBullet(vector);
}

// The four modes answer two separate questions. This one chooses between impulse and force in
// Push; IgnoresMass decides whether the value is scaled beforehand to cancel the mass.
bool ActsAtOnce(ForceMode mode) {
    return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
}

bool IgnoresMass(ForceMode mode) {
    return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
}

void Push(btRigidBody& body, const btVector3& force, const btVector3& torque, ForceMode mode) {
    // An empty push must not wake a sleeping body.
    if (force.isZero() && torque.isZero()) {
        return;
    }
    // Bullet does not wake a body when a force is applied, and a sleeping one would not move.
    body.activate();
    if (ActsAtOnce(mode)) {
        body.applyCentralImpulse(force);
        body.applyTorqueImpulse(torque);
    } else {
        body.applyCentralForce(force);
        body.applyTorque(torque);
    }
}

}  // namespace

Rigidbody::Rigidbody() = default;
// Defined here because the header only declares Body, and unique_ptr needs the complete type to
// delete it.
Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float mass) {
    // The finite test also stops NaN, which the comparison with zero would let through.
    if (!std::isfinite(mass) || mass <= 0) {
        throw Error("The mass of the rigid body \"{}\" must be a positive number, not {}.", Name(), mass);
    }
    m_mass = mass;
}

void Rigidbody::SetUseGravity(bool useGravity) {
    // The exchange stores the new value and returns the old one, so only a real change wakes the
    // body. Asleep, it would hang in the air after gravity is turned on.
    if (std::exchange(m_useGravity, useGravity) != useGravity) {
        WakeUp();
    }
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    if (std::exchange(m_freezeRotation, freeze) != freeze) {
        WakeUp();
    }
}

void Rigidbody::SetKinematic(bool isKinematic) {
    // The flag is stored in either case. While inactive there is no body to change, and OnEnable
    // will build the right one later.
    if (std::exchange(m_isKinematic, isKinematic) != isKinematic && IsActiveAndEnabled()) {
        UpdateBody();
    }
}

void Rigidbody::UpdateBody() {
    m_body = IsActiveAndEnabled() && !m_isKinematic ? std::make_unique<physics::Body>(*this) : nullptr;
    // The colliders are told last, when GetBody already gives the new body or null. Inactive ones
    // are told too.
    for (const Handle<Collider> collider : GetComponentsInChildren<Collider>(/*includeInactive=*/true)) {
        collider->RoleChanged();
    }
}

Vector3 Rigidbody::Position() const {
    return GetTransform()->Position();
}

void Rigidbody::SetPosition(const Vector3& position) {
    GetTransform()->SetPosition(position);
}

Quaternion Rigidbody::Rotation() const {
    return GetTransform()->Rotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    GetTransform()->SetRotation(rotation);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    // Without a simulated body, the origin of the transform stands in for the centre of mass.
    return m_body ? FromBullet(m_body->Prepared().getCenterOfMassPosition()) : Position();
}

Vector3 Rigidbody::Velocity() const {
    return m_body ? FromBullet(m_body->Prepared().getLinearVelocity()) : Vector3::Zero();
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    const btVector3 value = Checked(velocity, "velocity", *this);
    if (m_body) {
        m_body->Prepared().setLinearVelocity(value);
        // Setting a velocity in Bullet leaves a sleeping body asleep, so it is woken here.
        WakeUp();
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    return m_body ? FromBullet(m_body->Prepared().getAngularVelocity()) : Vector3::Zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    const btVector3 value = Checked(velocity, "angular velocity", *this);
    if (m_body) {
        m_body->Prepared().setAngularVelocity(value);
        WakeUp();
    }
}

// Adds the speed that spin gives to a point away from the centre of mass. A body at rest that
// spins at (0, 0, 2) gives a point 3 along x from the centre the velocity (0, 6, 0).
Vector3 Rigidbody::GetPointVelocity(const Vector3& point) const {
    return Velocity() + Vector3::Cross(AngularVelocity(), point - WorldCenterOfMass());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Bullet divides by the mass, so the modes that ignore it multiply by it first. With mass 2,
    // an acceleration of 3 becomes a force of 6, which yields 3 again.
    const btVector3 value = Checked(force, "force", *this) * (IgnoresMass(mode) ? m_mass : 1);
    if (m_body) {
        Push(m_body->Prepared(), value, {0, 0, 0}, mode);
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    const btVector3 value = Checked(torque, "torque", *this);
    if (!m_body) {
        return;
    }
    btRigidBody& body = m_body->Prepared();
    const btMatrix3x3& axes = body.getWorldTransform().getBasis();
    // Inertia differs by axis and is known in the body's own axes. Multiplying the vector by the
    // matrix from the left turns it into those axes, the inertia scales it per component, and the
    // outer product turns it back to the world. Unrotated, with inertia (1, 2, 3), a value of (0,
    // 4, 0) becomes the torque (0, 8, 0), which yields 4 again.
    Push(body, {0, 0, 0}, IgnoresMass(mode) ? axes * (value * axes * body.getLocalInertia()) : value, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    const btVector3 value = Checked(force, "force", *this) * (IgnoresMass(mode) ? m_mass : 1);
    const btVector3 point = Checked(position, "position", *this);
    if (m_body) {
        btRigidBody& body = m_body->Prepared();
        // The lever from the centre of mass, crossed with the force, is the torque: (0, 10, 0)
        // applied 2 along x gives (0, 0, 20). The value already carries the mass factor, so the
        // torque does too.
        Push(body, value, (point - body.getCenterOfMassPosition()).cross(value), mode);
    }
}

bool Rigidbody::IsSleeping() const {
    // A kinematic or inactive body counts as sleeping.
    return !m_body || !m_body->Prepared().isActive();
}

void Rigidbody::Sleep() {
    if (m_body) {
        btRigidBody& body = m_body->Prepared();
        // Motion and gathered forces are cleared so that the body does not resume them when it
        // wakes.
        body.setLinearVelocity({0, 0, 0});
        body.setAngularVelocity({0, 0, 0});
        body.clearForces();
        body.setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (m_body) {
        m_body->Prepared().activate();
    }
}

// Only settings with a field here are Saved. Pose and velocity are for scripts alone, as the
// component holds no copy of them.
void Rigidbody::Describe(ClassBuilder<Rigidbody>& type) {
    BRASK_ENUM(ForceMode, Force, Impulse, VelocityChange, Acceleration);
    type.Property("mass", &Rigidbody::Mass, &Rigidbody::SetMass, Saved | Scripted)
        .Property("drag", &Rigidbody::Drag, &Rigidbody::SetDrag, Saved | Scripted)
        .Property("angularDrag", &Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag, Saved | Scripted)
        .Property("useGravity", &Rigidbody::UsesGravity, &Rigidbody::SetUseGravity, Saved | Scripted)
        .Property("freezeRotation", &Rigidbody::FreezesRotation, &Rigidbody::SetFreezeRotation, Saved | Scripted)
        .Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetKinematic, Saved | Scripted)
        .Property("position", &Rigidbody::Position, &Rigidbody::SetPosition, Scripted)
        .Property("rotation", &Rigidbody::Rotation, &Rigidbody::SetRotation, Scripted)
        .Property("worldCenterOfMass", &Rigidbody::WorldCenterOfMass, Scripted)
        .Property("velocity", &Rigidbody::Velocity, &Rigidbody::SetVelocity, Scripted)
        .Property("angularVelocity", &Rigidbody::AngularVelocity, &Rigidbody::SetAngularVelocity, Scripted)
        .Method("GetPointVelocity", &Rigidbody::GetPointVelocity, Scripted)
        .Method("AddForce", &Rigidbody::AddForce, Scripted)
        .Defaults({ForceMode::Force})
        .Method("AddTorque", &Rigidbody::AddTorque, Scripted)
        .Defaults({ForceMode::Force})
        .Method("AddForceAtPosition", &Rigidbody::AddForceAtPosition, Scripted)
        .Defaults({ForceMode::Force})
        .Method("IsSleeping", &Rigidbody::IsSleeping, Scripted)
        .Method("Sleep", &Rigidbody::Sleep, Scripted)
        .Method("WakeUp", &Rigidbody::WakeUp, Scripted);
}

}  // namespace engine
