/*
 * Keeps the pairs of fixtures that touched before and those added since, and turns the difference
 * into listener calls. Touches are stored under a key of both serials, the lower first, so a pair
 * has one entry whichever side it is added from. Reporting makes the added set the current one,
 * walks it against the previous set, and tells exits before stays and enters. For each side of a
 * touch the listeners on the collider's object, and on its body's object, are gathered first and
 * then called.
 */
#include "engine/physics/internal/Touches.h"

#include <algorithm>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Fixture.h"
#include "engine/scene/FrameLoop.h"

namespace engine::physics {
namespace {

// Argument carries its own const, so one template serves both the trigger methods, which take a
// Collider&, and the collision methods, which take a const Collision&.
template <class Listener, class Argument>
struct Callback {
    void (Listener::*method)(Argument&);
    const char* name;
};

// By stage.
constexpr Callback<ITriggerListener, Collider> kTriggerCallbacks[] = {
    {&ITriggerListener::OnTriggerEnter, "OnTriggerEnter"},
    {&ITriggerListener::OnTriggerStay, "OnTriggerStay"},
    {&ITriggerListener::OnTriggerExit, "OnTriggerExit"},
};
// Indexed by Stage, so the rows must stay in the order Enter, Stay, Exit.
constexpr Callback<ICollisionListener, const Collision> kCollisionCallbacks[] = {
    {&ICollisionListener::OnCollisionEnter, "OnCollisionEnter"},
    {&ICollisionListener::OnCollisionStay, "OnCollisionStay"},
    {&ICollisionListener::OnCollisionExit, "OnCollisionExit"},
};

/// The `Listener` part of `component`, or null. Whether a class has that part, and where it lies, is the same for all
/// its objects, so each class is looked up once: a trigger holding many colliders asks every step.
template <class Listener>
Listener* ListenerOf(Component& component) {
    // There is one table for each Listener type. A class without that part is kept as an empty
    // optional, which remembers its absence and stays distinct from an offset of 0.
    static std::unordered_map<const std::type_info*, std::optional<std::ptrdiff_t>> s_offsets;
    char* const start = reinterpret_cast<char*>(&component);
    auto found = s_offsets.find(&typeid(component));
    if (found == s_offsets.end()) {
        std::optional<std::ptrdiff_t> offset;
        if (Listener* listener = component.As<Listener>()) {
            offset = reinterpret_cast<char*>(listener) - start;
        }
        found = s_offsets.emplace(&typeid(component), offset).first;
    }
    return found->second ? reinterpret_cast<Listener*>(start + *found->second) : nullptr;
}

template <class Listener>
void CollectListeners(const GameObject& object, std::vector<Handle<Component>>& listeners) {
    for (Component* component : object.Components()) {
        if (ListenerOf<Listener>(*component)) {
            listeners.emplace_back(component);
        }
    }
}

template <class Listener, class Argument>
void Call(Handle<Collider> collider, const Callback<Listener, Argument>& callback, Argument& argument) {
    if (!collider) {
        return;
    }
    // A contact costs no allocation once the list has grown: a call from within a callback gets a list of its own.
    thread_local std::vector<Handle<Component>> t_spare;
    // Leaves t_spare empty while callbacks run, so a nested call cannot clear the list that is
    // being walked here.
    std::vector<Handle<Component>> listeners = std::exchange(t_spare, {});
    listeners.clear();
    CollectListeners<Listener>(*collider->GetGameObject(), listeners);
    if (const Handle<Rigidbody> body = collider->AttachedRigidbody();
        body && body->GetGameObject() != collider->GetGameObject()) {
        CollectListeners<Listener>(*body->GetGameObject(), listeners);
    }
    // These are handles because a callback may destroy a later listener or switch its object off;
    // such a listener is passed over.
    for (const Handle<Component> listener : listeners) {
        if (listener && listener->GetGameObject()->ActiveInHierarchy()) {
            Guarded(callback.name, [&] { (ListenerOf<Listener>(*listener)->*callback.method)(argument); });
        }
    }
    t_spare = std::move(listeners);
}

bool IsStillOn(Handle<Collider> collider, uint64_t serial) {
    const Fixture* fixture = collider ? Fixture::Of(*collider) : nullptr;
    return fixture && fixture->Serial() == serial;
}

ContactPoint FromOtherSide(const ContactPoint& contact) {
    return {contact.point, -contact.normal, contact.separation, contact.otherCollider, contact.thisCollider};
}

}  // namespace

// The pair is put in serial order, so (7, 3) and (3, 7) both end up under {3, 7, true}. Adding it
// again changes nothing, as try_emplace keeps the entry it finds.
void Touches::AddOverlap(const Fixture& a, const Fixture& b) {
    if (a.Serial() > b.Serial()) {
        AddOverlap(b, a);
        return;
    }
    m_added.try_emplace({a.Serial(), b.Serial(), true}, &a.GetCollider(), &b.GetCollider());
}

void Touches::AddContact(const Fixture& a, const Fixture& b, const ContactPoint& point,
                         const Vector3& relativeVelocity) {
    // Swapping the sides means mirroring the values: a normal of (0, 1, 0) becomes (0, -1, 0), and
    // a velocity of (0, 5, 0) becomes (0, -5, 0).
    if (a.Serial() > b.Serial()) {
        AddContact(b, a, FromOtherSide(point), -relativeVelocity);
        return;
    }
    const auto entry =
        m_added.try_emplace({a.Serial(), b.Serial(), false}, &a.GetCollider(), &b.GetCollider(), relativeVelocity);
    entry.first->second.contacts.push_back(point);
}

// If {1, 2} and {1, 3} touched before and {1, 3} and {2, 3} do now, this tells an exit for {1, 2},
// then a stay for {1, 3} and an enter for {2, 3}. The walk goes over m_reported while listeners
// run, so Report must not be entered again from one.
void Touches::Report() {
    std::map<Key, Touch> before = std::exchange(m_reported, std::exchange(m_added, {}));
    // Both are in key order, so one walk through each tells which touches are old, new or gone.
    auto now = m_reported.begin();
    for (auto& [key, touch] : before) {
        while (now != m_reported.end() && now->first < key) {
            ++now;
        }
        if (now == m_reported.end() || key < now->first) {
            // The points date from when the pair last touched and no longer hold. The velocity is
            // passed on as it was.
            touch.contacts.clear();
            Tell(key, touch, Stage::Exit);
        }
    }
    auto then = before.begin();
    for (const auto& [key, touch] : m_reported) {
        while (then != before.end() && then->first < key) {
            ++then;
        }
        Tell(key, touch, then != before.end() && then->first == key ? Stage::Stay : Stage::Enter);
    }
}

// Both colliders must still have the fixture whose serial is in the key. If either has none, or
// another one, neither side hears of the touch, not even of its exit.
void Touches::Tell(const Key& key, const Touch& touch, Stage stage) {
    if (!IsStillOn(touch.first, key.first) || !IsStillOn(touch.second, key.second)) {
        return;
    }
    if (key.isOverlap) {
        // Taken now, since the first side's listeners may destroy either.
        Collider& first = *touch.first;
        Collider& second = *touch.second;
        const auto& callback = kTriggerCallbacks[static_cast<int>(stage)];
        Call(touch.first, callback, second);
        Call(touch.second, callback, first);
        return;
    }
    Collision collision = {touch.second, touch.relativeVelocity, touch.contacts};
    const auto& callback = kCollisionCallbacks[static_cast<int>(stage)];
    Call(touch.first, callback, std::as_const(collision));

    collision.collider = touch.first;
    collision.relativeVelocity = -touch.relativeVelocity;
    // The points are overwritten in place, which needs collision.contacts to be as long as
    // touch.contacts, from which it was filled.
    std::ranges::transform(touch.contacts, collision.contacts.begin(), FromOtherSide);
    Call(touch.second, callback, std::as_const(collision));
}

}  // namespace engine::physics
