#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

enum class RigidbodyType2D {
    Dynamic = 0,    ///< Gravity, forces and contacts move it.
    Kinematic = 1,  ///< Moves only by its velocity or its transform, and pushes dynamic bodies aside.
    Static = 2,     ///< Stands still.
};

enum class ForceMode2D {
    Force = 0,    ///< Acts through the next step, against the mass.
    Impulse = 1,  ///< Acts at once, against the mass.
};

/// Makes the 2D colliders on its object and below it one body in the plane of x and y. While it is dynamic, each step
/// writes the body's place and its turn about z to the transform; writing the transform teleports it. Turns are
/// degrees, and angular speeds degrees a second. Setting a velocity or a force on a body that is not dynamic, or that
/// is switched off, changes nothing; values that are not finite throw.
class Rigidbody2D : public Component {
    BRASK_CLASS(Rigidbody2D, Component)

public:
    RigidbodyType2D BodyType() const { return m_bodyType; }
    void SetBodyType(RigidbodyType2D type);
    float Mass() const { return m_mass; }
    /// Throws unless it is positive.
    void SetMass(float mass);
    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    bool FreezesRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);

    Vector2 Position() const;
    void SetPosition(const Vector2& position);
    float Rotation() const;
    void SetRotation(float degrees);
    /// Moves it there by the next step: a kinematic body sweeps, pushing what stands in its way.
    void MovePosition(const Vector2& position);

    Vector2 Velocity() const;
    void SetVelocity(const Vector2& velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();

protected:
    Rigidbody2D() = default;

    void OnEnable() override;
    void OnDisable() override;

private:
    RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
    float m_mass = 1;
    float m_gravityScale = 1;
    bool m_freezeRotation = false;
};

}  // namespace engine
