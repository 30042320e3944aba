/*
 * Ties a character joint's body to its connected body, or to a fixed point, with a cone-twist
 * constraint. `Prepare` runs before the steps and makes the constraint again when either body has
 * changed; `Project` runs after them and corrects what the solver let slip. Both rely on the twist
 * frame being turned by the middle of the twist range, because the library's limits are symmetric
 * about zero.
 */
#include "engine/physics/internal/Joint.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Body.h"
#include "engine/physics/internal/World.h"
#include "engine/scene/Transform.h"

namespace engine::physics {
namespace {

/// Below this span the library treats an angle as locked, and a limit of zero would make it shake.
constexpr double kLeastSpan = 0.01;
/// How far the solver may leave a limit, per step, before it pushes back at full strength.
constexpr double kLimitSoftness = 1.0;
constexpr double kLimitBias = 0.3;

btRigidBody* Simulated(const Handle<Rigidbody>& rigidbody) {
    Body* body = rigidbody && rigidbody->IsActiveAndEnabled() ? rigidbody->GetBody() : nullptr;
    return body ? &body->Prepared() : nullptr;
}

double Radians(float degrees) {
    return Mathf::kDeg2Rad * double{degrees};
}

/// The twist about x and the swing across it of a turn, as `turn` = swing × twist.
void SplitSwingTwist(const btQuaternion& turn, btQuaternion& swing, btQuaternion& twist) {
    // After a half turn about an axis across x, both x and w vanish and the twist is undefined.
    // The whole turn then counts as swing.
    const double length = std::hypot(turn.x(), turn.w());
    twist = length > 1e-9 ? btQuaternion(turn.x() / length, 0, 0, turn.w() / length) : btQuaternion::getIdentity();
    swing = turn * twist.inverse();
}

double AngleOf(const btQuaternion& turn) {
    // A quaternion and its negative are the same turn, so the sign of w is dropped and the result
    // lies between 0 and π: 240° comes out as 120°.
    return 2 * std::atan2(std::hypot(turn.x(), turn.y(), turn.z()), std::abs(turn.w()));
}

double SignedTwist(const btQuaternion& twist) {
    const double angle = 2 * std::atan2(twist.x(), twist.w());
    // The doubled angle can reach 2π either way; this folds it into -π to π, so 270° becomes -90°.
    return std::remainder(angle, 2 * SIMD_PI);
}

}  // namespace

Joint::Joint(CharacterJoint& owner) : m_owner(owner) {
    World::Get().AddJoint(*this);
}

Joint::~Joint() {
    Drop();
    World::Get().RemoveJoint(*this);
}

void Joint::Drop() {
    if (m_constraint) {
        // The world refers to the constraint by pointer, so it must be taken out before it is
        // destroyed.
        World::Get().GetDynamics().RemoveConstraint(*m_constraint);
        m_constraint.reset();
    }
    m_a = m_b = nullptr;
}

btTransform Joint::FrameOnOwnBody(const btRigidBody& body) const {
    // With limits of -20° and 70° the middle is 25°, and a twist of 70° reads as 45° in the turned
    // frame.
    const double middle = (Radians(m_owner.m_lowTwistLimit) + Radians(m_owner.m_highTwistLimit)) / 2;
    const btTransform world = ToBullet(m_owner.WorldAnchor(), m_owner.WorldRotation()) *
                              btTransform(btQuaternion(btVector3(1, 0, 0), -middle));
    return body.getWorldTransform().inverseTimes(world);
}

btTransform Joint::FrameOnConnected(const btRigidBody& body) const {
    return body.getWorldTransform().inverseTimes(
        ToBullet(m_owner.ConnectedWorldAnchor(), m_owner.ConnectedWorldRotation()));
}

void Joint::Prepare() {
    btRigidBody* a = Simulated(m_owner.GetComponent<Rigidbody>());
    btRigidBody* connected = Simulated(m_owner.m_connectedBody);
    btRigidBody* b = connected ? connected : &btTypedConstraint::getFixedBody();
    // A joint connected to its own body has nothing to hold together, and counts as having no body
    // to simulate.
    if (a == b) {
        a = nullptr;
    }
    if (a != m_a || b != m_b) {
        Drop();
    }
    if (!a) {
        return;
    }
    if (!m_constraint) {
        m_a = a;
        m_b = b;
        m_constraint = std::make_unique<btConeTwistConstraint>(*a, *b, FrameOnOwnBody(*a), FrameOnConnected(*b));
        // Half the range, as the library allows this much to either side: 45° for limits of -20°
        // and 70°.
        const double twist = (Radians(m_owner.m_highTwistLimit) - Radians(m_owner.m_lowTwistLimit)) / 2;
        m_constraint->setLimit(std::max(Radians(m_owner.m_swing1Limit), kLeastSpan),
                               std::max(Radians(m_owner.m_swing2Limit), kLeastSpan), std::max(twist, kLeastSpan),
                               kLimitSoftness, kLimitBias);
        World::Get().GetDynamics().AddConstraint(*m_constraint);
        // A sleeping body would not respond to the new constraint.
        a->activate();
        if (connected) {
            connected->activate();
        }
    } else if (!connected) {
        // The fixed point follows a kinematic connected body.
        m_constraint->setFrames(m_constraint->getFrameOffsetA(), FrameOnConnected(*b));
    }
}

void Joint::Project() {
    if (!m_constraint || !m_owner.m_enableProjection) {
        return;
    }
    const btTransform connected = m_b->getWorldTransform() * m_constraint->getFrameOffsetB();
    btTransform own = m_a->getWorldTransform() * m_constraint->getFrameOffsetA();
    const double middle = (Radians(m_owner.m_lowTwistLimit) + Radians(m_owner.m_highTwistLimit)) / 2;
    const btQuaternion unshift(btVector3(1, 0, 0), middle);

    // The turn of the body against its rest pose, with the twist measured from the middle of its range.
    btQuaternion swing, twist;
    // `unshift` takes the middle out of the frame again, so the twist found here is the joint's
    // real one.
    SplitSwingTwist(connected.getRotation().inverse() * own.getRotation() * unshift, swing, twist);
    const double slack = Radians(m_owner.m_projectionAngle);
    bool isTurned = false;

    const double twistSpan = (Radians(m_owner.m_highTwistLimit) - Radians(m_owner.m_lowTwistLimit)) / 2;
    const double twistAngle = SignedTwist(twist) - middle;
    // The slack decides only whether to correct; the correction goes right back to the limit. With
    // limits of -20° and 70° and a slack of 5°, a twist of 74° is left alone and one of 80°
    // becomes 70°.
    if (std::abs(twistAngle) > twistSpan + slack) {
        twist = btQuaternion(btVector3(1, 0, 0), middle + std::copysign(twistSpan, twistAngle));
        isTurned = true;
    }
    const double swingAngle = AngleOf(swing);
    const btVector3 swingAxis(0, swing.y(), swing.z());
    if (swingAngle > 1e-9 && swingAxis.length() > 1e-9) {
        // The swing limits bound an ellipse: swing 1 about z, swing 2 about y.
        const btVector3 axis = swingAxis.normalized();
        const double about1 = axis.z() / std::max(Radians(m_owner.m_swing1Limit), kLeastSpan);
        const double about2 = axis.y() / std::max(Radians(m_owner.m_swing2Limit), kLeastSpan);
        // The radius of the ellipse in the direction of the swing. For limits of 30° and 60° and
        // an axis halfway between y and z it is about 38°. `kLeastSpan` keeps a limit of zero from
        // dividing by zero.
        const double reach = 1 / std::hypot(about1, about2);
        if (swingAngle > reach + slack) {
            swing = btQuaternion(axis, reach);
            isTurned = true;
        }
    }
    btTransform pose = m_a->getWorldTransform();
    if (isTurned) {
        own.setRotation(connected.getRotation() * swing * twist * unshift.inverse());
        // The joint frame is the body's pose times its offset, so the offset's turn is undone to
        // get the body's own; the transpose of a rotation is its inverse.
        pose.setBasis(own.getBasis() * m_constraint->getFrameOffsetA().getBasis().transpose());
    }
    // Measured after the turn, which swings the anchor about the body's origin. A turned body
    // therefore has its gap closed whatever its size, an unturned one only beyond the projection
    // distance.
    const btVector3 anchor = pose * m_constraint->getFrameOffsetA().getOrigin();
    const btVector3 gap = connected.getOrigin() - anchor;
    if (!isTurned && gap.length() <= m_owner.m_projectionDistance) {
        return;
    }
    pose.setOrigin(pose.getOrigin() + gap);
    m_a->setWorldTransform(pose);
    // Bullet derives motion states from the interpolation pose, so it has to follow. Velocities
    // and the connected body stay as they are.
    m_a->setInterpolationWorldTransform(pose);
}

}  // namespace engine::physics
