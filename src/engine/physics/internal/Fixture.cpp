/*
 * Keeps a collider's solid and its role in the simulation in step with the scene. Transform moves
 * only mark the fixture stale; `CatchUp` later moves the solid if its form still fits, or rebuilds
 * it. An obstacle or a body works with the solid's own form, so the role is given up before that
 * form is destroyed.
 */
#include "engine/physics/internal/Fixture.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Body.h"
#include "engine/physics/internal/World.h"

namespace engine::physics {
namespace {

uint64_t g_lastSerial = 0;

bool LacksTriangles(const Shape& shape) {
    const bool needsMesh = shape.kind == Shape::Kind::Triangles || shape.kind == Shape::Kind::Hull;
    return needsMesh && (!shape.mesh || shape.mesh->Triangles().empty());
}

}  // namespace

Fixture::Fixture(Collider& collider) : m_collider(collider), m_serial(++g_lastSerial) {
    collider.GetTransform()->AddListener(*this);
    MarkMoved();
}

Fixture::~Fixture() {
    m_collider.GetTransform()->RemoveListener(*this);
    LeaveRole();
    World::Get().Colliders().Remove(*this);
}

// A body's shape is a compound, whose child at `partIndex` leads to the fixture. An obstacle
// carries the fixture's form directly, and the index is ignored.
const Fixture& Fixture::Of(const btCollisionObject& object, int partIndex) {
    const btCollisionShape* form = object.getCollisionShape();
    return *Of(form->isCompound() ? *static_cast<const btCompoundShape*>(form)->getChildShape(partIndex) : *form);
}

void Fixture::MarkMoved() {
    World::Get().Colliders().MarkStale(*this);
}

void Fixture::ResetRole() {
    LeaveRole();
    MarkMoved();
}

void Fixture::CatchUp() {
    const Shape shape = m_collider.WorldShape();
    // `HasFormOf` compares kind, mesh and size but not the place, so a centre that is not finite
    // has to be caught here. `Rebuild` then drops the solid.
    if (m_solid && shape.IsFinite() && m_solid->HasFormOf(shape)) {
        m_solid->MoveTo(shape);
    } else {
        Rebuild(shape);
    }
    // `Rebuild` has given up the role, so a new solid takes one afresh, as does a solid kept
    // through `ResetRole`. Without a solid there is no role.
    if (m_hasRole) {
        FollowMove();
    } else if (m_solid) {
        TakeRole();
    }
}

void Fixture::Rebuild(const Shape& shape) {
    LeaveRole();
    m_solid.reset();
    if (LacksTriangles(shape)) {
        return;
    }
    if (!shape.IsFinite() || (shape.mesh && !std::ranges::all_of(shape.mesh->Vertices(), &Vector3::IsFinite))) {
        Log::Warning(fmt::format("The collider of \"{}\" is left out: its place, size or mesh is not finite.",
                                 m_collider.Name()));
        return;
    }
    m_solid.emplace(shape).Form().setUserPointer(this);
}

void Fixture::TakeRole() {
    m_hasRole = true;
    m_layer = m_collider.GetGameObject()->Layer();
    m_isTrigger = m_collider.IsTrigger();
    m_isMover = m_collider.IsMover();
    if (m_isMover) {
        World::Get().AddMover(*this);
    }
    // A trigger may be a mover, but `m_body` and `m_obstacle` stay null, which leaves `FollowMove`
    // nothing to do.
    if (m_isTrigger) {
        return;
    }
    const Handle<Rigidbody> rigidbody = m_collider.AttachedRigidbody();
    m_body = rigidbody ? rigidbody->GetBody() : nullptr;
    if (m_body) {
        m_body->AddPart(*this);
    } else {
        m_obstacle = World::Get().GetDynamics().AddObstacle(m_solid->Form(), m_solid->Pose());
    }
}

void Fixture::LeaveRole() {
    // Clearing the flag first makes a second call do nothing, as when the destructor follows
    // `ResetRole`.
    if (!std::exchange(m_hasRole, false)) {
        return;
    }
    m_isMover = false;
    World::Get().RemoveMover(*this);
    if (m_body) {
        std::exchange(m_body, nullptr)->RemovePart(*this);
    } else if (m_obstacle) {
        World::Get().GetDynamics().Remove(*m_obstacle);
        m_obstacle.reset();
    }
}

void Fixture::FollowMove() {
    if (m_body) {
        m_body->OnPartMoved(*this);
    } else if (m_obstacle) {
        World::Get().GetDynamics().Teleport(*m_obstacle, m_solid->Pose());
    }
}

}  // namespace engine::physics
