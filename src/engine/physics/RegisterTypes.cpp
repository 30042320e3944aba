/*
 * Registers the physics classes and ties physics to the rest of the engine through callbacks.
 * Particles get a test for points inside a collider, and the frame loop gets two steps: one
 * advances the 3D and then the 2D world, the other reports the touches of both.
 */
#include "engine/physics/RegisterTypes.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/World.h"
#include "engine/physics/internal/World2D.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"

namespace brask::physics {

using namespace engine;

namespace {

/// Squared metres: a point this near its closest point on a collider lies inside it.
constexpr float kInsideTolerance = 1e-8f;

}  // namespace

void RegisterTypes() {
    Register<BoxCollider, SphereCollider, CapsuleCollider, CharacterController, MeshCollider, Rigidbody,
             CharacterJoint>();
    Register<RaycastHit, ContactPoint, Collision, Physics>();
    Register<BoxCollider2D, CircleCollider2D, Rigidbody2D, Collision2D, Physics2D>();
    // Counts a point as inside when the closest point of the collider is practically the point
    // itself. The limit is a squared length, so 1e-8 means 0.0001 metres: a gap of 0.00005 squares
    // to 2.5e-9 and passes, one of 0.001 squares to 1e-6 and fails.
    ParticleSystem::s_colliderContains = [](const Component& component, const Vector3& point) {
        const Collider* collider = component.As<Collider>();
        // A collider that is off has no shape, and gives back any point as its own.
        return collider && collider->IsActiveAndEnabled() && point.IsFinite() &&
               (collider->ClosestPoint(point) - point).SqrMagnitude() < kInsideTolerance;
    };

    using engine::physics::World;
    using engine::physics::World2D;
    // Each world obeys its own flag, so one can be stepped by hand while the other runs by itself.
    FrameLoop::AddStep(Phase::Physics, [] {
        if (Physics::AutoSimulation()) {
            World::Get().Advance(Time::FixedDeltaTime());
        }
        if (Physics2D::AutoSimulation()) {
            World2D::Get().Advance(Time::FixedDeltaTime());
        }
    });
    // Reporting does not look at the flags.
    FrameLoop::AddStep(Phase::Contacts, [] {
        World::Get().ReportTouches();
        World2D::Get().ReportTouches();
    });
}

}  // namespace brask::physics
