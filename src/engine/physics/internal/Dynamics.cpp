#include "engine/physics/internal/Dynamics.h"

#include "engine/physics/internal/Fixture.h"

namespace engine::physics {
namespace {

/// The library multiplies the frictions of two objects. Together they have 0.6.
constexpr double kFriction = 0.775;

struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        static_cast<btCollisionObject*>(proxy->m_clientObject)->activate();
        return true;
    }
};

/// The library meets a mesh triangle by triangle, so a ball that lands beside a seam would be kicked sideways.
/// Only round shapes are sure to touch the face as well: a box may have nothing but seams to stand on.
void DropSeamContacts(btPersistentManifold& manifold) {
    // It always lists the mesh second.
    const btCollisionShape& form = *manifold.getBody1()->getCollisionShape();
    if (!form.isConcave()) {
        return;
    }
    for (int index = manifold.getNumContacts() - 1; index >= 0; --index) {
        const btManifoldPoint& contact = manifold.getContactPoint(index);
        const bool isRound = Fixture::Of(*manifold.getBody0(), contact.m_index0).GetSolid()->Form().getMargin() > 0;
        if (isRound && Fixture::Of(form)->GetSolid()->IsSeam(contact.getPositionWorldOnB(), contact.m_normalWorldOnB)) {
            manifold.removeContactPoint(index);
        }
    }
}

}  // namespace

void Dynamics::SteppedWorld::performDiscreteCollisionDetection() {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    for (int index = 0; index < getDispatcher()->getNumManifolds(); ++index) {
        DropSeamContacts(*getDispatcher()->getManifoldByIndexInternal(index));
    }
}

Dynamics::Dynamics()
    : m_dispatcher(&m_configuration), m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_configuration) {
    m_world.setForceUpdateAllAabbs(false);
}

std::unique_ptr<btCollisionObject> Dynamics::AddObstacle(btCollisionShape& form, const btTransform& pose) {
    auto obstacle = std::make_unique<btCollisionObject>();
    obstacle->setCollisionShape(&form);
    obstacle->setWorldTransform(pose);
    obstacle->setFriction(kFriction);
    obstacle->setActivationState(ISLAND_SLEEPING);
    m_world.addCollisionObject(obstacle.get());
    WakeAround(*obstacle);
    return obstacle;
}

void Dynamics::AddBody(btRigidBody& body) {
    body.setFriction(kFriction);
    m_world.addRigidBody(&body);
    WakeAround(body);
}

void Dynamics::Remove(btCollisionObject& object) {
    WakeAround(object);
    m_world.removeCollisionObject(&object);
}

void Dynamics::Teleport(btCollisionObject& object, const btTransform& pose) {
    if (pose == object.getWorldTransform()) {
        return;
    }
    WakeAround(object);
    object.setWorldTransform(pose);
    m_world.updateSingleAabb(&object);
    WakeAround(object);
}

std::span<btPersistentManifold* const> Dynamics::Manifolds() {
    return {m_dispatcher.getInternalManifoldPointer(), static_cast<size_t>(m_dispatcher.getNumManifolds())};
}

void Dynamics::WakeAround(const btCollisionObject& object) {
    if (m_world.getNonStaticRigidBodies().size() > 0) {
        Waker waker;
        m_broadphase.aabbTest(object.getBroadphaseHandle()->m_aabbMin, object.getBroadphaseHandle()->m_aabbMax, waker);
    }
}

}  // namespace engine::physics
