#pragma once

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"

namespace engine {

namespace physics {
class Body;
}

enum class ForceMode {
    Force = 0,           ///< Acts through the next step, against the mass.
    Impulse = 1,         ///< Acts at once, against the mass.
    VelocityChange = 2,  ///< Acts at once, whatever the mass.
    Acceleration = 5,    ///< Acts through the next step, whatever the mass.
};

/// Makes the colliders on its object and below it one body, which gravity, forces and contacts move. A kinematic body
/// moves only with its transform; it still sets off triggers and pushes others out of its way. Writing the transform of
/// any body teleports it. Vectors are in world space, and turning speeds in radians.
class Rigidbody : public Component {
    BRASK_CLASS(Rigidbody, Component)

public:
    float Mass() const { return m_mass; }
    /// Throws unless it is positive.
    void SetMass(float mass);
    /// The rates, per second, at which speed and spin die away.
    float Drag() const { return m_drag; }
    void SetDrag(float drag) { m_drag = Mathf::Max(drag, 0.0f); }
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag) { m_angularDrag = Mathf::Max(drag, 0.0f); }
    bool UsesGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    bool FreezesRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);
    bool IsKinematic() const { return m_isKinematic; }
    void SetKinematic(bool isKinematic);

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 WorldCenterOfMass() const;

    // A body that is kinematic or inactive stands still, and ignores velocities and forces. Values that are not finite
    // throw.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    Vector3 GetPointVelocity(const Vector3& point) const;
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    /// A body that has come to rest sleeps until something touches or pushes it.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    /// For the simulation. Null while kinematic or inactive.
    physics::Body* GetBody() const { return m_body.get(); }

protected:
    Rigidbody();
    ~Rigidbody() override;

    void OnEnable() override { UpdateBody(); }
    void OnDisable() override { UpdateBody(); }

private:
    /// Makes or drops the simulated body, and lets the colliders find their owner again.
    void UpdateBody();

    float m_mass = 1;
    float m_drag = 0;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_freezeRotation = false;
    bool m_isKinematic = false;
    std::unique_ptr<physics::Body> m_body;
};

}  // namespace engine
