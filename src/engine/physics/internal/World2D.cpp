/*
 * Mirrors 2D colliders and bodies into a Box2D world and reports their touches to listeners.
 * Changes to a collider only mark its state as stale; the forms are rebuilt, and moved transforms
 * read, when the world catches up before a step, a query or the use of a body. An advance then
 * steps Box2D, writes the poses back to the transforms and collects the contacts. These are told
 * at the next report or advance, by comparison with the set reported before.
 */
#include "engine/physics/internal/World2D.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/base/Error.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::physics {
namespace {

/// A longer advance is cut into equal steps, as in 3D.
constexpr float kLongestStep = 0.025f;
// Beyond 1 second, 40 * 0.025, the steps grow longer rather than more numerous.
constexpr int kMostSteps = 40;
// How often Box2D's solver goes over the contacts in a step, first for velocities and then for
// positions. More passes cost time and leave less error.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
/// A transform that has moved less than this since the body left it was not written by anyone.
constexpr float kUnmoved = 1e-5f;

b2Vec2 ToBox(const Vector2& v) {
    return {v.x, v.y};
}

Vector2 FromBox(const b2Vec2& v) {
    return {v.x, v.y};
}

Vector2 PlanePosition(const Transform& transform) {
    const Vector3 position = transform.Position();
    return {position.x, position.y};
}

/// The turn about z, in radians.
float PlaneAngle(const Transform& transform) {
    const Vector3 right = transform.Rotation() * Vector3::Right();
    return std::atan2(right.y, right.x);
}

// Undoes the packing of the id that Build stores in the fixture: the low 32 bits come first, then
// the high ones, so 0x0000000200000007 gives 7 and 2. The callers check for null.
Collider2D* ColliderOf(b2Fixture& fixture) {
    const uint64_t bits = fixture.GetUserData().pointer;
    return Handle<Collider2D>(ObjectId{static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)}).Get();
}

template <class Listener>
void CollectListeners(const GameObject& object, std::vector<Handle<Component>>& listeners) {
    for (Component* component : object.Components()) {
        if (component->Is<Listener>()) {
            listeners.emplace_back(component);
        }
    }
}

template <class Listener, class Argument>
void Call(Handle<Collider2D> collider, void (Listener::*method)(Argument&), const char* name, Argument& argument) {
    if (!collider) {
        return;
    }
    // A contact costs no allocation once the list has grown: a call from within a callback gets a list of its own.
    thread_local std::vector<Handle<Component>> t_spare;
    // t_spare is left empty while callbacks run, so a nested call cannot disturb this list.
    std::vector<Handle<Component>> listeners = std::exchange(t_spare, {});
    listeners.clear();
    CollectListeners<Listener>(*collider->GetGameObject(), listeners);
    // Listeners on the body's object are told as well. If that is the collider's own object they
    // are already listed, and would otherwise be called twice.
    if (const Handle<Rigidbody2D> body = collider->AttachedRigidbody();
        body && body->GetGameObject() != collider->GetGameObject()) {
        CollectListeners<Listener>(*body->GetGameObject(), listeners);
    }
    // A callback may destroy a later listener or switch its object off, so each is checked just
    // before its turn.
    for (const Handle<Component> listener : listeners) {
        if (listener && listener->GetGameObject()->ActiveInHierarchy()) {
            Guarded(name, [&] { (listener->As<Listener>()->*method)(argument); });
        }
    }
    t_spare = std::move(listeners);
}

// The values index the two tables below, whose rows must keep this order.
enum class Stage { Enter, Stay, Exit };

struct TriggerCall {
    void (ITriggerListener2D::*method)(Collider2D&);
    const char* name;
};
struct CollisionCall {
    void (ICollisionListener2D::*method)(const Collision2D&);
    const char* name;
};

constexpr TriggerCall kTriggerCalls[] = {
    {&ITriggerListener2D::OnTriggerEnter2D, "OnTriggerEnter2D"},
    {&ITriggerListener2D::OnTriggerStay2D, "OnTriggerStay2D"},
    {&ITriggerListener2D::OnTriggerExit2D, "OnTriggerExit2D"},
};
constexpr CollisionCall kCollisionCalls[] = {
    {&ICollisionListener2D::OnCollisionEnter2D, "OnCollisionEnter2D"},
    {&ICollisionListener2D::OnCollisionStay2D, "OnCollisionStay2D"},
    {&ICollisionListener2D::OnCollisionExit2D, "OnCollisionExit2D"},
};

}  // namespace

World2D& World2D::Get() {
    static World2D& s_world = *new World2D;
    return s_world;
}

// Box2D will ask ShouldCollide of this object in place of its default filter.
World2D::World2D() : m_world({0, -9.81f}) {
    m_world.SetContactFilter(this);
}

Vector2 World2D::Gravity() const {
    return FromBox(m_world.GetGravity());
}

// Bodies that sleep would ignore the new value, so they are woken. A value that is not finite is
// refused before anything changes.
void World2D::SetGravity(const Vector2& gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
        throw Error("2D gravity must be finite, not ({}, {}).", gravity.x, gravity.y);
    }
    m_world.SetGravity(ToBox(gravity));
    for (const auto& state : m_bodies) {
        if (state->body) {
            state->body->SetAwake(true);
        }
    }
}

// Compares addresses in a linear search, and gives null for a collider that was never added or has
// been removed. The states are allocated one by one, so the pointer stays valid while the list
// grows.
World2D::ColliderState* World2D::StateOf(const Collider2D& collider) {
    const auto found =
        std::ranges::find_if(m_colliders, [&](const auto& state) { return state->collider == &collider; });
    return found == m_colliders.end() ? nullptr : found->get();
}

World2D::BodyState* World2D::StateOf(const Rigidbody2D& body) {
    const auto found = std::ranges::find_if(m_bodies, [&](const auto& state) { return state->owner == &body; });
    return found == m_bodies.end() ? nullptr : found->get();
}

void World2D::AddCollider(Collider2D& collider) {
    if (!StateOf(collider)) {
        auto state = std::make_unique<ColliderState>();
        state->collider = &collider;
        m_colliders.push_back(std::move(state));
    }
}

void World2D::RemoveCollider(const Collider2D& collider) {
    const auto found =
        std::ranges::find_if(m_colliders, [&](const auto& state) { return state->collider == &collider; });
    if (found != m_colliders.end()) {
        // The state only points to its Box2D objects, so they must be destroyed before it is
        // erased.
        Drop(**found);
        m_colliders.erase(found);
    }
}

// Only marks the state. Several changes in a row thus cost one build, at the next CatchUp.
void World2D::Rebuild(const Collider2D& collider) {
    if (ColliderState* state = StateOf(collider)) {
        state->isStale = true;
    }
}

void World2D::AddBody(Rigidbody2D& owner) {
    if (StateOf(owner)) {
        return;
    }
    auto state = std::make_unique<BodyState>();
    state->owner = &owner;
    b2BodyDef definition;
    definition.position = ToBox(PlanePosition(*owner.GetTransform()));
    definition.angle = PlaneAngle(*owner.GetTransform());
    state->body = m_world.CreateBody(&definition);
    // Noting the pose here keeps ReadTransform from taking the starting place for a move.
    state->writtenPosition = definition.position;
    state->writtenAngle = definition.angle;
    m_bodies.push_back(std::move(state));
    // The colliders below it change owners.
    for (const auto& collider : m_colliders) {
        collider->isStale = true;
    }
    // The state has been moved into the list, so it is reached through there. The definition
    // leaves the body static, and this call gives it its real type and mass.
    ApplySettings(*m_bodies.back());
}

void World2D::RemoveBody(const Rigidbody2D& owner) {
    const auto found = std::ranges::find_if(m_bodies, [&](const auto& state) { return state->owner == &owner; });
    if (found == m_bodies.end()) {
        return;
    }
    // Destroying a Box2D body also frees its fixtures, so each collider on it has to let go of its
    // fixture first. All colliders are marked stale, since those that belonged to this body need
    // another home.
    for (const auto& collider : m_colliders) {
        if (collider->fixture && collider->fixture->GetBody() == (*found)->body) {
            Drop(*collider);
        }
        collider->isStale = true;
    }
    m_world.DestroyBody((*found)->body);
    m_bodies.erase(found);
}

// Gives the Box2D body with forms, pose and settings up to date, or null if the owner was never
// added.
b2Body* World2D::Prepared(const Rigidbody2D& owner) {
    BodyState* state = StateOf(owner);
    if (!state) {
        return nullptr;
    }
    CatchUp();
    ApplySettings(*state);
    return state->body;
}

// Can be called any number of times with the same result. It must run again whenever fixtures
// change, because Box2D then works out the mass anew from their densities.
void World2D::ApplySettings(BodyState& state) {
    const Rigidbody2D& owner = *state.owner;
    constexpr b2BodyType kTypes[] = {b2_dynamicBody, b2_kinematicBody, b2_staticBody};
    b2Body& body = *state.body;
    const b2BodyType type = kTypes[static_cast<int>(owner.BodyType())];
    // Setting the type makes Box2D reset the mass and drop the contacts, so it is done only on a
    // real change.
    if (body.GetType() != type) {
        body.SetType(type);
    }
    body.SetGravityScale(owner.GravityScale());
    body.SetFixedRotation(owner.FreezesRotation());
    if (type == b2_dynamicBody) {
        // With density 1, a 2 by 1 box has mass 2 and inertia 0.833. For an owner's mass of 6 the
        // inertia becomes 0.833 * 6 / 2 = 2.5. On the next call the mass read is 6, the factor is
        // 1 and nothing changes.
        b2MassData mass;
        body.GetMassData(&mass);
        const float area = mass.mass;
        mass.mass = owner.Mass();
        // The inertia scales with the mass over the same forms; a body without forms gets that of a unit disc.
        mass.I = area > 0 ? mass.I * owner.Mass() / area : 0.5f * owner.Mass();
        body.SetMassData(&mass);
    }
}

// Leaves the state without a form and stale, so it can be called on one that was never built. The
// fixture goes first, because it may sit on the lone body that is destroyed next.
void World2D::Drop(ColliderState& state) {
    if (state.fixture) {
        state.fixture->GetBody()->DestroyFixture(state.fixture);
        state.fixture = nullptr;
    }
    if (state.lone) {
        m_world.DestroyBody(state.lone->body);
        state.lone.reset();
    }
    state.owner = {};
    state.isStale = true;
}

void World2D::Build(ColliderState& state) {
    Drop(state);
    Collider2D& collider = *state.collider;
    const Transform& transform = *collider.GetTransform();
    const Handle<Rigidbody2D> owner = collider.AttachedRigidbody();
    BodyState* home = owner ? StateOf(*owner) : nullptr;
    // A collider without a body of its own gets a static one at its transform, held by its state
    // and destroyed with it in Drop.
    if (!home) {
        state.lone = std::make_unique<BodyState>();
        b2BodyDef definition;
        definition.type = b2_staticBody;
        definition.position = ToBox(PlanePosition(transform));
        definition.angle = PlaneAngle(transform);
        state.lone->body = m_world.CreateBody(&definition);
        state.lone->writtenPosition = definition.position;
        state.lone->writtenAngle = definition.angle;
        home = state.lone.get();
    }
    b2Body& body = *home->body;

    // The form in the body's space.
    const Vector3 offset = transform.TransformPoint({collider.Offset().x, collider.Offset().y, 0});
    // Forms are given relative to the body: with an unturned body at (5, 0) and the collider's
    // centre at (7, 1) in the world, this is (2, 1). The angle is likewise the difference between
    // the two.
    const b2Vec2 centre = body.GetLocalPoint({offset.x, offset.y});
    const float angle = PlaneAngle(transform) - body.GetAngle();
    // A mirrored object has a negative scale, which must not turn the extents negative.
    const Vector3 scale = Vector3::Abs(transform.LossyScale());

    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef definition;
    if (const auto* boxCollider = collider.As<BoxCollider2D>()) {
        // A size of (2, 1) at scale (3, 2) gives half extents of (3, 1). Each is held to at least
        // b2_linearSlop, so a box scaled to nothing still has an area.
        const Vector2 half = Vector2::Scale(boxCollider->Size(), {scale.x, scale.y}) * 0.5f;
        box.SetAsBox(std::max(half.x, b2_linearSlop), std::max(half.y, b2_linearSlop), centre, angle);
        definition.shape = &box;
    } else if (const auto* circleCollider = collider.As<CircleCollider2D>()) {
        // A circle cannot be stretched, so the larger scale counts: radius 0.5 at scale (2, 3)
        // becomes 1.5.
        circle.m_p = centre;
        circle.m_radius = std::max(circleCollider->Radius() * std::max(scale.x, scale.y), b2_linearSlop);
        definition.shape = &circle;
    } else {
        return;
    }
    definition.isSensor = collider.IsTrigger();
    // The density only sets how the inertia is shared out among the forms; ApplySettings then
    // scales the total to the owner's mass.
    definition.density = 1;
    definition.friction = 0.4f;
    definition.userData.pointer = collider.Id().Bits();
    state.fixture = body.CreateFixture(&definition);
    state.owner = home->owner;
    state.isStale = false;
    // Adding the fixture made Box2D compute the mass from density, so the owner's mass has to be
    // put back.
    if (home->owner) {
        ApplySettings(*home);
    }
}

// Moves the Box2D body to its transform if someone has written to that since the pose was last
// noted. Without this check each step would reset the body to a rounded copy of its own pose.
void World2D::ReadTransform(BodyState& state, bool force) {
    b2Fixture* part = state.body->GetFixtureList();
    // A lone body has no owner, so its transform is found through the collider of its fixture. If
    // it has none there is nothing to follow.
    const Collider2D* lone = part ? ColliderOf(*part) : nullptr;
    if (!state.owner && !lone) {
        return;
    }
    const Transform& transform = state.owner ? *state.owner->GetTransform() : *lone->GetTransform();
    const Vector2 position = PlanePosition(transform);
    const float angle = PlaneAngle(transform);
    // Angles are compared modulo a full turn: 3.14 against -3.14 differs by 6.28, which remainder
    // reduces to about -0.003.
    const bool moved = (FromBox(state.writtenPosition) - position).Magnitude() > kUnmoved ||
                       std::abs(std::remainder(state.writtenAngle - angle, 2 * Mathf::kPi)) > kUnmoved;
    if (force || moved) {
        state.body->SetTransform(ToBox(position), angle);
        // A sleeping body would otherwise stay asleep in its new place, even with nothing beneath
        // it.
        state.body->SetAwake(true);
        state.writtenPosition = ToBox(position);
        state.writtenAngle = angle;
    }
}

// Static bodies are not moved by the simulation, so their transforms are left alone. Depth along z
// is kept, as Box2D knows nothing of it.
void World2D::WriteTransform(BodyState& state) {
    b2Body& body = *state.body;
    if (body.GetType() != b2_dynamicBody && body.GetType() != b2_kinematicBody) {
        return;
    }
    Transform& transform = *state.owner->GetTransform();
    const b2Vec2 position = body.GetPosition();
    const float angle = body.GetAngle();
    const Vector3 old = transform.Position();
    // Only the difference is applied, about the world's z axis, so a tilt about the other axes
    // survives. A body at 1.5708 over a transform at 0 turns it by 90 degrees.
    const float turn = (angle - PlaneAngle(transform)) * Mathf::kRad2Deg;
    transform.SetPositionAndRotation({position.x, position.y, old.z},
                                     Quaternion::AngleAxis(turn, Vector3::Forward()) * transform.Rotation());
    state.writtenPosition = position;
    // Read back from the transform rather than taken from the body, so that the next ReadTransform
    // compares against the same rounding.
    state.writtenAngle = PlaneAngle(transform);
}

// Brings Box2D in line with the scene: first the forms that are stale or whose body has changed,
// then the poses of the bodies, then those of the lone ones. Colliders that are up to date keep
// their fixtures, and with them their contacts.
void World2D::CatchUp() {
    for (const auto& state : m_colliders) {
        const Handle<Rigidbody2D> owner = state->collider->AttachedRigidbody();
        if (state->isStale || owner != state->owner) {
            Build(*state);
        }
    }
    for (const auto& state : m_bodies) {
        ReadTransform(*state, false);
    }
    for (const auto& state : m_colliders) {
        if (state->lone && state->fixture) {
            ReadTransform(*state->lone, false);
        }
    }
}

// Refused from inside a callback, because the touches are being walked at that time. Reporting
// first empties m_added for the touches of this advance.
void World2D::Advance(float seconds) {
    if (m_isReporting) {
        throw Error("2D physics cannot be simulated from inside a collision or trigger callback.");
    }
    ReportTouches();
    CatchUp();
    // An owner's settings may have been changed since, and fixtures may have been dropped, which
    // resets the mass.
    for (const auto& state : m_bodies) {
        ApplySettings(*state);
    }
    // An advance of 0 makes no step but still collects touches. One of 0.06 gives 2.4, rounded up
    // to 3 steps of 0.02.
    if (seconds > 0) {
        const int steps = Mathf::Clamp(Mathf::CeilToInt(seconds / kLongestStep), 1, kMostSteps);
        for (int step = 0; step < steps; ++step) {
            m_world.Step(seconds / static_cast<float>(steps), kVelocityIterations, kPositionIterations);
        }
        for (const auto& state : m_bodies) {
            WriteTransform(*state);
        }
    }
    // Contacts are looked at once, after the last step, and not after each.
    CollectTouches();
    m_hasUnreportedStep = true;
}

// Box2D asks this before it creates a contact, so layers that ignore each other never get one. A
// fixture whose collider is gone collides with nothing.
bool World2D::ShouldCollide(b2Fixture* fixture, b2Fixture* other) {
    const Collider2D* a = ColliderOf(*fixture);
    const Collider2D* b = ColliderOf(*other);
    return a && b && !Physics::GetIgnoreLayerCollision(a->GetGameObject()->Layer(), b->GetGameObject()->Layer());
}

void World2D::CollectTouches() {
    for (b2Contact* contact = m_world.GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled()) {
            continue;
        }
        Handle<Collider2D> first = ColliderOf(*contact->GetFixtureA());
        Handle<Collider2D> second = ColliderOf(*contact->GetFixtureB());
        b2Body* firstBody = contact->GetFixtureA()->GetBody();
        b2Body* secondBody = contact->GetFixtureB()->GetBody();
        if (!first || !second) {
            continue;
        }
        // Box2D may list either fixture first. Ordering by handle gives a pair the same key in
        // each advance, and the bodies are swapped along with it so that the velocity below keeps
        // its sign.
        if (second < first) {
            std::swap(first, second);
            std::swap(firstBody, secondBody);
        }
        const bool isOverlap = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        // The velocity of the second as seen from the first, after the steps. The report negates
        // it for the second side.
        const Vector2 relative = FromBox(secondBody->GetLinearVelocity() - firstBody->GetLinearVelocity());
        m_added.try_emplace({first, second}, Touch{first, second, isOverlap, relative});
    }
}

// Called from inside a callback it does nothing. The flag is cleared before the listeners run, so
// a step is reported once.
void World2D::ReportTouches() {
    if (!m_hasUnreportedStep || m_isReporting) {
        return;
    }
    m_hasUnreportedStep = false;
    m_isReporting = true;
    // What was added becomes the reported set, the set reported last time moves to before, and
    // m_added is left empty.
    std::map<Pair, Touch> before = std::exchange(m_reported, std::exchange(m_added, {}));
    const auto tell = [this](const Touch& touch, Stage stage) {
        // A collider that is off, or was built again on another body, tells nothing.
        if (!touch.first || !touch.second || !StateOf(*touch.first) || !StateOf(*touch.second)) {
            return;
        }
        const int index = static_cast<int>(stage);
        if (touch.isOverlap) {
            Collider2D& first = *touch.first;
            Collider2D& second = *touch.second;
            Call(touch.first, kTriggerCalls[index].method, kTriggerCalls[index].name, second);
            Call(touch.second, kTriggerCalls[index].method, kTriggerCalls[index].name, first);
            return;
        }
        // Each side gets its own view: the other collider first, then itself, with the velocity
        // turned round for the second.
        const Collision2D forFirst = {touch.second, touch.first, touch.relativeVelocity};
        Call(touch.first, kCollisionCalls[index].method, kCollisionCalls[index].name, forFirst);
        const Collision2D forSecond = {touch.first, touch.second, -touch.relativeVelocity};
        Call(touch.second, kCollisionCalls[index].method, kCollisionCalls[index].name, forSecond);
    };
    // Exits are told first. Both sets are keyed by pair, so one found in both is a stay, one only
    // in the new set an enter, and one only in the old an exit.
    try {
        for (const auto& [pair, touch] : before) {
            if (!m_reported.contains(pair)) {
                tell(touch, Stage::Exit);
            }
        }
        for (const auto& [pair, touch] : m_reported) {
            tell(touch, before.contains(pair) ? Stage::Stay : Stage::Enter);
        }
    } catch (...) {
        // Left set, the flag would make every later advance throw.
        m_isReporting = false;
        throw;
    }
    m_isReporting = false;
}

// Transforms moved since the last step count, because the world catches up first. A collider that
// was not added, or has no form, contains nothing.
bool World2D::Contains(const Collider2D& collider, const Vector2& point) {
    CatchUp();
    const ColliderState* state = StateOf(collider);
    return state && state->fixture && state->fixture->TestPoint(ToBox(point));
}

// Tests each collider in turn, so the result is in the order in which they were added. Triggers
// are found too, as their fixtures are tested like the others.
std::vector<Handle<Collider2D>> World2D::Overlapping(const Vector2& point, int layerMask) {
    CatchUp();
    std::vector<Handle<Collider2D>> found;
    for (const auto& state : m_colliders) {
        if (state->fixture && (layerMask & Layers::Bit(state->collider->GetGameObject()->Layer())) != 0 &&
            state->fixture->TestPoint(ToBox(point))) {
            found.push_back(state->collider);
        }
    }
    return found;
}

}  // namespace engine::physics
