#pragma once

#include <memory>
#include <span>

#include "engine/physics/internal/Bullet.h"

namespace engine::physics {

/// The library's simulation of bodies and obstacles. It leaves the choice of steps to its caller, and wakes the bodies
/// round anything that comes, goes or is teleported, which the library would leave hanging in the air.
class Dynamics {
public:
    Dynamics();

    /// `form` must outlive the obstacle, which must be removed before it is destroyed.
    std::unique_ptr<btCollisionObject> AddObstacle(btCollisionShape& form, const btTransform& pose);
    void AddBody(btRigidBody& body);
    void Remove(btCollisionObject& object);
    void Teleport(btCollisionObject& object, const btTransform& pose);
    /// The two bodies of a constraint do not collide with each other.
    void AddConstraint(btTypedConstraint& constraint) { m_world.addConstraint(&constraint, true); }
    void RemoveConstraint(btTypedConstraint& constraint) { m_world.removeConstraint(&constraint); }

    /// Forces act in every step between these two calls.
    void BeginSteps() { m_world.applyGravity(); }
    void Step(double seconds) { m_world.internalSingleStepSimulation(seconds); }
    void EndSteps() { m_world.clearForces(); }

    /// The contacts that the last step worked with.
    std::span<btPersistentManifold* const> Manifolds();

private:
    struct SteppedWorld : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        using btDiscreteDynamicsWorld::internalSingleStepSimulation;

        void performDiscreteCollisionDetection() override;
    };

    void WakeAround(const btCollisionObject& object);

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    SteppedWorld m_world;
};

}  // namespace engine::physics
