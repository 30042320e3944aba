#pragma once

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

namespace physics {
class Joint;
}

/// Ties the rigid body on its object to `connectedBody`, or to the place where it stood when the joint woke, at the
/// point `anchor`, like a shoulder or a knee: the body twists about `axis` between the two twist limits, and swings
/// away from it by at most `swing1Limit` about `swingAxis` and `swing2Limit` about the axis across both. Angles are
/// in degrees; `anchor` and the axes are in the object's own space. The rest pose is the one in which the joint woke,
/// or in which its connected body, anchor or axes were last set. While either body is kinematic the joint holds the
/// other to its place.
///
/// With projection on, a body that the solver leaves further than `projectionDistance` from the anchor, or more than
/// `projectionAngle` degrees past a limit, is put back onto it after each step.
class CharacterJoint : public Component {
    BRASK_CLASS(CharacterJoint, Component)

public:
    Handle<Rigidbody> ConnectedBody() const { return m_connectedBody; }
    /// Takes the present pose of the two bodies as the rest pose.
    void SetConnectedBody(Handle<Rigidbody> body);
    const Vector3& Anchor() const { return m_anchor; }
    void SetAnchor(const Vector3& anchor);
    const Vector3& Axis() const { return m_axis; }
    /// Throws for a zero axis.
    void SetAxis(const Vector3& axis);
    const Vector3& SwingAxis() const { return m_swingAxis; }
    /// Throws for a zero axis, or one along `axis`.
    void SetSwingAxis(const Vector3& axis);

    float LowTwistLimit() const { return m_lowTwistLimit; }
    float HighTwistLimit() const { return m_highTwistLimit; }
    /// Both within -180 to 180 degrees, the low one below the high one; throws otherwise.
    void SetTwistLimits(float low, float high);
    void SetLowTwistLimit(float low) { SetTwistLimits(low, m_highTwistLimit); }
    void SetHighTwistLimit(float high) { SetTwistLimits(m_lowTwistLimit, high); }
    float Swing1Limit() const { return m_swing1Limit; }
    float Swing2Limit() const { return m_swing2Limit; }
    /// From 0 to 180 degrees; throws otherwise.
    void SetSwing1Limit(float limit);
    void SetSwing2Limit(float limit);

    bool EnablesProjection() const { return m_enableProjection; }
    void SetEnableProjection(bool enable) { m_enableProjection = enable; }
    float ProjectionDistance() const { return m_projectionDistance; }
    void SetProjectionDistance(float distance) { m_projectionDistance = Mathf::Max(distance, 0.0f); }
    float ProjectionAngle() const { return m_projectionAngle; }
    void SetProjectionAngle(float angle) { m_projectionAngle = Mathf::Clamp(angle, 0.0f, 180.0f); }

    /// Where the joint holds its body, in world space, as its own body and its connected body see it. The two meet
    /// while the joint holds.
    Vector3 WorldAnchor() const;
    Vector3 ConnectedWorldAnchor() const;
    /// The rest pose's anchor frame in the connected body's space (in the world's, without one).
    const Vector3& ConnectedAnchorPosition() const { return m_connectedAnchorPosition; }
    const Quaternion& ConnectedAnchorRotation() const { return m_connectedAnchorRotation; }
    /// The joint's frame in its own object's space: x along `axis`, z along `swingAxis`.
    Quaternion AxisRotation() const;
    /// The present twist and the swing angle of the body against its rest pose, in degrees.
    float TwistAngle() const;
    float SwingAngle() const;

protected:
    CharacterJoint();
    ~CharacterJoint() override;

    void Awake() override { TakeRestPose(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics::Joint;

    /// The anchor frame in the world, as the connected body holds it.
    Quaternion ConnectedWorldRotation() const;
    Quaternion WorldRotation() const;
    void TakeRestPose();
    /// The anchor frame or the connected body is another: the present pose becomes the rest pose.
    void FrameMoved();
    void Changed();

    Handle<Rigidbody> m_connectedBody;
    Vector3 m_anchor;
    Vector3 m_axis = {1, 0, 0};
    Vector3 m_swingAxis = {0, 1, 0};
    float m_lowTwistLimit = -20;
    float m_highTwistLimit = 70;
    float m_swing1Limit = 40;
    float m_swing2Limit = 40;
    bool m_enableProjection = false;
    float m_projectionDistance = 0.1f;
    float m_projectionAngle = 5;
    Vector3 m_connectedAnchorPosition;
    Quaternion m_connectedAnchorRotation;
    std::unique_ptr<physics::Joint> m_joint;  ///< While it is on.
};

}  // namespace engine
