/*
 * Holds the settings of a joint between its object and another body, or a fixed place in the
 * world, and measures how far the two have turned apart. While enabled it owns a physics::Joint,
 * which is told to drop what it has when a setting passes through Changed. Moving the anchor, an
 * axis or the connected body also goes through FrameMoved, which takes the present pose as the new
 * rest pose. Twist and swing are angles away from that pose, with twist about the joint's x axis.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/base/Error.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Joint.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kLeastAxis = 1e-6f;

void CheckAngle(float angle, float lowest, float highest, std::string_view what, const CharacterJoint& joint) {
    // The negated test also refuses NaN.
    if (!(angle >= lowest && angle <= highest)) {
        throw Error("The {} of the character joint \"{}\" must lie from {} to {} degrees, not {}.", what, joint.Name(),
                    lowest, highest, angle);
    }
}

/// The twist about x of a turn, in degrees within (-180, 180].
float TwistOf(const Quaternion& turn) {
    // Doubling the half angle can pass 180 degrees: 270 comes back as -90, the same turn the short
    // way.
    const float degrees = Mathf::kRad2Deg * 2 * std::atan2(turn.x, turn.w);
    return std::remainder(degrees, 360.0f);
}

}  // namespace

// Defined here, where physics::Joint is a complete type, as deleting it through m_joint requires.
CharacterJoint::CharacterJoint() = default;
CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::OnEnable() {
    m_joint = std::make_unique<physics::Joint>(*this);
}

void CharacterJoint::OnDisable() {
    m_joint.reset();
}

void CharacterJoint::Changed() {
    // There is no m_joint while disabled; the new value is then just stored.
    if (m_joint) {
        m_joint->Drop();
    }
}

void CharacterJoint::SetConnectedBody(Handle<Rigidbody> body) {
    m_connectedBody = body;
    FrameMoved();
}

void CharacterJoint::FrameMoved() {
    // Before the component is awake the setters only store their values, so the order in which
    // they are set does not record a half-configured pose.
    if (IsAwake()) {
        TakeRestPose();
    }
    Changed();
}

void CharacterJoint::SetAnchor(const Vector3& anchor) {
    if (!anchor.IsFinite()) {
        throw Error("The anchor of the character joint \"{}\" is not finite.", Name());
    }
    m_anchor = anchor;
    FrameMoved();
}

void CharacterJoint::SetAxis(const Vector3& axis) {
    if (!axis.IsFinite() || axis.Magnitude() < kLeastAxis) {
        throw Error("The axis of the character joint \"{}\" must be a direction, not ({}, {}, {}).", Name(), axis.x,
                    axis.y, axis.z);
    }
    m_axis = axis;
    FrameMoved();
}

void CharacterJoint::SetSwingAxis(const Vector3& axis) {
    // The cross product shrinks to nothing as the axes become parallel, which would leave
    // AxisRotation without a z direction. Scaling the limit by the axis's length makes the test
    // depend on the angle and not on that length.
    if (!axis.IsFinite() || Vector3::Cross(axis, m_axis).Magnitude() < kLeastAxis * axis.Magnitude()) {
        throw Error(
            "The swing axis of the character joint \"{}\" must be a direction across its axis, not ({}, {}, {}).",
            Name(), axis.x, axis.y, axis.z);
    }
    m_swingAxis = axis;
    FrameMoved();
}

void CharacterJoint::SetTwistLimits(float low, float high) {
    // The low limit is checked first because it then bounds the high one. Both pass before either
    // is stored, so a refused pair changes nothing.
    CheckAngle(low, -180, 180, "low twist limit", *this);
    CheckAngle(high, low, 180, "high twist limit", *this);
    m_lowTwistLimit = low;
    m_highTwistLimit = high;
    Changed();
}

void CharacterJoint::SetSwing1Limit(float limit) {
    CheckAngle(limit, 0, 180, "swing 1 limit", *this);
    m_swing1Limit = limit;
    Changed();
}

void CharacterJoint::SetSwing2Limit(float limit) {
    CheckAngle(limit, 0, 180, "swing 2 limit", *this);
    m_swing2Limit = limit;
    Changed();
}

Quaternion CharacterJoint::AxisRotation() const {
    const Vector3 x = m_axis.Normalized();
    // Removes the part of the swing axis that lies along x, so the two need not be perpendicular:
    // axis (1, 0, 0) with swing axis (1, 1, 0) gives z = (0, 1, 0).
    const Vector3 z = (m_swingAxis - Vector3::Dot(m_swingAxis, x) * x).Normalized();
    return Quaternion::LookRotation(z, Vector3::Cross(z, x));
}

Quaternion CharacterJoint::WorldRotation() const {
    return GetTransform()->Rotation() * AxisRotation();
}

Vector3 CharacterJoint::WorldAnchor() const {
    return GetTransform()->TransformPoint(m_anchor);
}

// Without a connected body the stored anchor is already a world position. With one it is relative
// to the body's position and rotation, leaving out scale, just as TakeRestPose stores it.
Vector3 CharacterJoint::ConnectedWorldAnchor() const {
    if (!m_connectedBody) {
        return m_connectedAnchorPosition;
    }
    const Transform& connected = *m_connectedBody->GetTransform();
    return connected.Position() + connected.Rotation() * m_connectedAnchorPosition;
}

Quaternion CharacterJoint::ConnectedWorldRotation() const {
    if (!m_connectedBody) {
        return m_connectedAnchorRotation;
    }
    return m_connectedBody->GetTransform()->Rotation() * m_connectedAnchorRotation;
}

// Stores this side's anchor and rotation as seen from the connected body, so that right afterwards
// both anchors coincide and both angles are zero.
void CharacterJoint::TakeRestPose() {
    const Vector3 anchor = WorldAnchor();
    const Quaternion rotation = WorldRotation();
    if (!m_connectedBody) {
        m_connectedAnchorPosition = anchor;
        m_connectedAnchorRotation = rotation;
        return;
    }
    const Transform& connected = *m_connectedBody->GetTransform();
    const Quaternion inverse = connected.Rotation().Inverse();
    m_connectedAnchorPosition = inverse * (anchor - connected.Position());
    // Normalized so that rounding in the product does not leave a quaternion off unit length.
    m_connectedAnchorRotation = (inverse * rotation).Normalized();
}

float CharacterJoint::TwistAngle() const {
    return TwistOf(ConnectedWorldRotation().Inverse() * WorldRotation());
}

float CharacterJoint::SwingAngle() const {
    const Quaternion turn = ConnectedWorldRotation().Inverse() * WorldRotation();
    const float half = Mathf::kDeg2Rad * TwistOf(turn) / 2;
    // Taking the twist out of the whole turn leaves only the tilt of the x axis.
    const Quaternion swing = turn * Quaternion(std::sin(half), 0, 0, std::cos(half)).Inverse();
    // A quaternion and its negative are the same turn, so the absolute w picks the shorter one: w
    // of -0.5 gives 120 degrees and not 240. The result lies from 0 to 180.
    return Mathf::kRad2Deg * 2 * std::atan2(Vector3(swing.x, swing.y, swing.z).Magnitude(), std::abs(swing.w));
}

// The anchors in the world and the stored connected anchor have no setter here and are not saved;
// scripts can only read them.
void CharacterJoint::Describe(ClassBuilder<CharacterJoint>& type) {
    type.Property("connectedBody", &CharacterJoint::ConnectedBody, &CharacterJoint::SetConnectedBody, Saved | Scripted)
        .Property("anchor", &CharacterJoint::Anchor, &CharacterJoint::SetAnchor, Saved | Scripted)
        .Property("axis", &CharacterJoint::Axis, &CharacterJoint::SetAxis, Saved | Scripted)
        .Property("swingAxis", &CharacterJoint::SwingAxis, &CharacterJoint::SetSwingAxis, Saved | Scripted)
        .Property("lowTwistLimit", &CharacterJoint::LowTwistLimit, &CharacterJoint::SetLowTwistLimit, Saved | Scripted)
        .Property("highTwistLimit", &CharacterJoint::HighTwistLimit, &CharacterJoint::SetHighTwistLimit,
                  Saved | Scripted)
        .Property("swing1Limit", &CharacterJoint::Swing1Limit, &CharacterJoint::SetSwing1Limit, Saved | Scripted)
        .Property("swing2Limit", &CharacterJoint::Swing2Limit, &CharacterJoint::SetSwing2Limit, Saved | Scripted)
        .Property("enableProjection", &CharacterJoint::EnablesProjection, &CharacterJoint::SetEnableProjection,
                  Saved | Scripted)
        .Property("projectionDistance", &CharacterJoint::ProjectionDistance, &CharacterJoint::SetProjectionDistance,
                  Saved | Scripted)
        .Property("projectionAngle", &CharacterJoint::ProjectionAngle, &CharacterJoint::SetProjectionAngle,
                  Saved | Scripted)
        .Property("connectedAnchor", &CharacterJoint::ConnectedAnchorPosition, Scripted)
        .Property("worldAnchor", &CharacterJoint::WorldAnchor, Scripted)
        .Property("connectedWorldAnchor", &CharacterJoint::ConnectedWorldAnchor, Scripted)
        .Method("TwistAngle", &CharacterJoint::TwistAngle, Scripted)
        .Method("SwingAngle", &CharacterJoint::SwingAngle, Scripted);
}

}  // namespace engine
