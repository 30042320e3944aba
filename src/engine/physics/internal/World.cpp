/*
 * Runs the 3D simulation and gathers the touches that come of it. An advance first reports the
 * touches of the one before, brings the colliders up to date, moves the bodies in equal steps
 * while collecting contacts, and then tests triggers where things have come to rest in the tree.
 * The new touches wait until the next report or advance. Layer rules apply both to contacts,
 * through callbacks set in Bullet, and to triggers.
 */
#include "engine/physics/internal/World.h"

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/physics/internal/Body.h"

namespace engine::physics {
namespace {

/// A longer advance is cut into equal steps, or falling bodies would pass through floors.
constexpr float kLongestStep = 0.025f;
// From 1 second on, 40 * 0.025, the number of steps stays at this and the steps grow longer
// instead.
constexpr int kMostSteps = 40;
/// The simulation also keeps points that are further apart than this, for contacts that may come.
constexpr double kContactDistance = 0.005;

// Bullet asks this for pairs of child shapes. A shape that has no fixture meets everything.
bool FormsMeet(const btCollisionShape* form, const btCollisionShape* otherForm) {
    const Fixture* fixture = Fixture::Of(*form);
    const Fixture* other = Fixture::Of(*otherForm);
    return !fixture || !other || World::Get().LayersMeet(fixture->Layer(), other->Layer());
}

// By the time contacts are read the solver has already changed the velocities, so the one noted
// before the step is used. A fixture without a body counts as at rest.
Vector3 VelocityBeforeStep(const Fixture& fixture) {
    return fixture.GetBody() ? fixture.GetBody()->NotedVelocity() : Vector3::Zero();
}

}  // namespace

World& World::Get() {
    static World& s_world = *new World;
    return s_world;
}

World::World() {
    // Layers belong to the parts of a body, and every pair that is simulated has a compound in it.
    gCompoundChildShapePairCallback = FormsMeet;
    gCompoundCompoundChildShapePairCallback = FormsMeet;
}

Dynamics& World::GetDynamics() {
    if (!m_dynamics) {
        m_dynamics = std::make_unique<Dynamics>();
    }
    return *m_dynamics;
}

// Sleeping bodies would not feel the new gravity, so each one is woken.
void World::SetGravity(const Vector3& gravity) {
    m_gravity = gravity;
    for (Body* body : m_bodies) {
        body->Prepared().activate();
    }
}

// The table is kept symmetric, as LayersMeet reads one row only. The early return means the bit is
// known to be wrong, so flipping it sets it right; a layer paired with itself is flipped once,
// since a second flip would undo the first.
void World::SetLayersMeet(int layer, int otherLayer, bool meet) {
    if (LayersMeet(layer, otherLayer) == meet) {
        return;
    }
    m_ignoredLayers[layer] ^= Layers::Bit(otherLayer);
    if (layer != otherLayer) {
        m_ignoredLayers[otherLayer] ^= Layers::Bit(layer);
    }
    // This drops the contacts that the old rule allowed.
    for (Body* body : m_bodies) {
        body->Disassemble();
    }
}

void World::DropJointsOf(const btRigidBody& body) {
    for (Joint* joint : m_joints) {
        if (joint->Uses(body)) {
            joint->Drop();
        }
    }
}

// Listeners run while the touches are being walked, so an advance from inside one is refused.
// Reporting comes first so that the touches of two advances are never mixed.
void World::Advance(float seconds) {
    if (m_isReporting) {
        throw Error("Physics cannot be simulated from inside a collision or trigger callback.");
    }
    ReportTouches();
    m_colliders.CatchUp();
    if (!m_bodies.empty()) {
        MoveBodies(seconds);
    }
    CollectOverlaps();
    m_hasUnreportedStep = true;
}

void World::MoveBodies(float seconds) {
    for (Body* body : m_bodies) {
        body->Prepared();
    }
    std::ranges::for_each(m_joints, &Joint::Prepare);
    // An advance of 0.06 gives 2.4, rounded up to 3 steps of 0.02. One of 2 seconds gives 80, held
    // to 40 steps of 0.05, and one of 0 still makes a single step.
    const int steps = Mathf::Clamp(Mathf::CeilToInt(seconds / kLongestStep), 1, kMostSteps);
    Dynamics& dynamics = GetDynamics();
    dynamics.BeginSteps();
    for (int step = 0; step < steps; ++step) {
        std::ranges::for_each(m_bodies, &Body::NoteVelocity);
        dynamics.Step(double{seconds} / steps);
        std::ranges::for_each(m_joints, &Joint::Project);
        CollectContacts();
    }
    dynamics.EndSteps();

    // Transforms are written in order of rising Depth. The order seldom needs mending, so it is
    // checked before sorting, and the stable sort keeps bodies of equal depth as they were.
    if (!std::ranges::is_sorted(m_bodies, {}, &Body::Depth)) {
        std::ranges::stable_sort(m_bodies, {}, &Body::Depth);
    }
    std::ranges::for_each(m_bodies, &Body::WriteTransform);
}

void World::CollectContacts() {
    for (const btPersistentManifold* manifold : GetDynamics().Manifolds()) {
        for (int index = 0; index < manifold->getNumContacts(); ++index) {
            const btManifoldPoint& point = manifold->getContactPoint(index);
            // A point 0.008 apart is skipped if no impulse acted on it, but counts if one did,
            // since the bodies then did push each other.
            if (point.getDistance() > kContactDistance && point.getAppliedImpulse() <= 0) {
                continue;
            }
            const Fixture& a = Fixture::Of(*manifold->getBody0(), point.m_index0);
            const Fixture& b = Fixture::Of(*manifold->getBody1(), point.m_index1);
            const ContactPoint contact = {FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB),
                                          static_cast<float>(point.getDistance()), &a.GetCollider(), &b.GetCollider()};
            // The velocity is that of b as seen from a: if a falls at (0, -5, 0) onto a resting b,
            // it is (0, 5, 0).
            m_touches.AddContact(a, b, contact, VelocityBeforeStep(b) - VelocityBeforeStep(a));
        }
    }
}

// The tree has to catch up again here, because the bodies have moved since the advance began.
void World::CollectOverlaps() {
    m_colliders.CatchUp();
    for (const auto& [serial, mover] : m_movers) {
        const Solid& solid = *mover->GetSolid();
        for (const Fixture* other : m_colliders.Near(solid.Bounds())) {
            // Two movers find each other twice, so the one with the lower serial does the test: 2
            // tests 5, and 5 skips 2. The same condition keeps a mover from meeting itself.
            const bool isAlreadyTested = other->Serial() <= serial && other->IsMover();
            if (!isAlreadyTested && CanTrigger(*mover, *other) && solid.Overlaps(*other->GetSolid())) {
                m_touches.AddOverlap(*mover, *other);
            }
        }
    }
}

// At least one side must be a trigger, and parts of the same body never trigger each other. Two
// colliders without a body are not taken for parts of one.
bool World::CanTrigger(const Fixture& a, const Fixture& b) const {
    if ((!a.IsTrigger() && !b.IsTrigger()) || !LayersMeet(a.Layer(), b.Layer())) {
        return false;
    }
    const Handle<Rigidbody> body = a.GetCollider().AttachedRigidbody();
    return !body || body != b.GetCollider().AttachedRigidbody();
}

// The flag is cleared before the listeners run, so a call from inside one finds nothing to report
// and returns.
void World::ReportTouches() {
    if (std::exchange(m_hasUnreportedStep, false)) {
        m_isReporting = true;
        m_touches.Report();
        m_isReporting = false;
    }
}

}  // namespace engine::physics
