#include "engine/physics/internal/Body.h"

#include <algorithm>
#include <numeric>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/World.h"

namespace engine::physics {
namespace {

/// Slower than this, in units and radians a second, a body counts as resting.
constexpr double kRestingSpeed = 0.05;
/// A part that shifts by less than this within its body only shows the rounding of world positions.
constexpr double kShiftTolerance = 1e-3;

bool IsSamePlace(const btTransform& a, const btTransform& b) {
    return a.getOrigin().distance(b.getOrigin()) < kShiftTolerance &&
           a.getRotation().angleShortestPath(b.getRotation()) < kShiftTolerance;
}

/// That of its box, which is near enough for sharing out a mass.
double Volume(const btCollisionShape& form) {
    Aabb box;
    form.getAabb(btTransform::getIdentity(), box.tMins(), box.tMaxs());
    const btVector3 size = Widened(box, kShiftTolerance).Lengths();
    return size.x() * size.y() * size.z();
}

/// The share of speed that is lost in one second.
double Damping(float drag) {
    return -std::expm1(-double{drag});
}

}  // namespace

Body::Body(Rigidbody& owner) : m_owner(owner), m_body(1, nullptr, nullptr) {
    m_body.setFlags(m_body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    m_body.setSleepingThresholds(kRestingSpeed, kRestingSpeed);
    World::Get().AddBody(*this);
}

Body::~Body() {
    Disassemble();
    while (!m_parts.empty()) {
        m_parts.back().fixture->ResetRole();
    }
    World::Get().RemoveBody(*this);
}

void Body::AddPart(Fixture& fixture) {
    Disassemble();
    m_parts.push_back({&fixture, btTransform::getIdentity()});
}

void Body::RemovePart(Fixture& fixture) {
    Disassemble();
    m_parts.erase(std::ranges::find(m_parts, &fixture, &Part::fixture));
}

void Body::OnPartMoved(const Fixture& fixture) {
    const Part& part = *std::ranges::find(m_parts, &fixture, &Part::fixture);
    if (!IsSamePlace(part.offset, TransformPose().inverseTimes(fixture.GetSolid()->Pose()))) {
        Disassemble();
    }
}

void Body::Disassemble() {
    if (m_compound) {
        World::Get().DropJointsOf(m_body);
        World::Get().GetDynamics().Remove(m_body);
        m_compound.reset();
    }
}

btRigidBody& Body::Prepared() {
    World::Get().Colliders().CatchUp();
    if (!m_compound) {
        Assemble();
    } else if (const btTransform pose = TransformPose(); !(pose == m_writtenPose)) {
        m_writtenPose = pose;
        World::Get().GetDynamics().Teleport(m_body, pose * m_massFrame);
    }
    ApplySettings();
    m_startPose = m_body.getWorldTransform();
    return m_body;
}

void Body::Assemble() {
    m_writtenPose = TransformPose();
    m_compound = std::make_unique<btCompoundShape>();
    for (Part& part : m_parts) {
        const Solid& solid = *part.fixture->GetSolid();
        part.offset = m_writtenPose.inverseTimes(solid.Pose());
        m_compound->addChildShape(part.offset, &solid.Form());
    }
    SpreadMass();
    m_body.setCollisionShape(m_compound.get());
    m_body.setCenterOfMassTransform(m_writtenPose * m_massFrame);
    World::Get().GetDynamics().AddBody(m_body);
}

void Body::SpreadMass() {
    m_massFrame.setIdentity();
    m_unitInertia = {1, 1, 1};
    if (m_parts.empty()) {
        return;
    }
    std::vector<btScalar> volumes;
    for (const Part& part : m_parts) {
        volumes.push_back(Volume(part.fixture->GetSolid()->Form()));
    }
    m_compound->calculatePrincipalAxisTransform(volumes.data(), m_massFrame, m_unitInertia);
    m_unitInertia /= std::accumulate(volumes.begin(), volumes.end(), 0.0);

    // The library turns a body about the origin of its shape.
    for (int index = 0; index < std::ssize(m_parts); ++index) {
        m_compound->updateChildTransform(index, m_massFrame.inverseTimes(m_parts[index].offset),
                                         /*shouldRecalculateLocalAabb=*/false);
    }
    m_compound->recalculateLocalAabb();
}

void Body::ApplySettings() {
    m_body.setMassProps(m_owner.Mass(), m_unitInertia * m_owner.Mass());
    m_body.updateInertiaTensor();
    m_body.setGravity(ToBullet(m_owner.UsesGravity() ? World::Get().Gravity() : Vector3::Zero()));
    m_body.setDamping(Damping(m_owner.Drag()), Damping(m_owner.AngularDrag()));
    m_body.setAngularFactor(m_owner.FreezesRotation() ? 0 : 1);
    if (m_owner.FreezesRotation()) {
        m_body.setAngularVelocity({0, 0, 0});
    }
}

void Body::WriteTransform() {
    // A body at rest is still written back where a moving parent has dragged its transform along.
    if (m_body.getWorldTransform() == m_startPose && TransformPose() == m_writtenPose) {
        return;
    }
    const btTransform pose = m_body.getWorldTransform() * m_massFrame.inverse();
    m_owner.GetTransform()->SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
    m_writtenPose = TransformPose();
}

int Body::Depth() const {
    int depth = 0;
    for (const Transform* above = m_owner.GetTransform()->Parent(); above; above = above->Parent()) {
        ++depth;
    }
    return depth;
}

btTransform Body::TransformPose() const {
    // One NaN would spread through the simulation's tree to all the other bodies.
    const Vector3 position = m_owner.Position();
    const Quaternion rotation = m_owner.Rotation();
    return position.IsFinite() && rotation.IsFinite() ? ToBullet(position, rotation) : m_writtenPose;
}

}  // namespace engine::physics
