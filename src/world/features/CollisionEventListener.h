#pragma once

#include <mutex>

#include "engine/physics/Collision.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Behaviour.h"

/// Republishes the contacts of its object, in 3D and in 2D, as twelve events that each carry the other party's
/// object, so that a script or another component can hear them without a component of its own. A trigger event
/// carries the other collider's own object, not its root. Handlers may be added and removed from any thread; the
/// events fire on the main thread, reaching the handlers in the order they were added.
class CollisionEventListener : public engine::Behaviour,
                               public engine::ICollisionListener,
                               public engine::ITriggerListener,
                               public engine::ICollisionListener2D,
                               public engine::ITriggerListener2D {
    BRASK_CLASS(CollisionEventListener, engine::Behaviour)

public:
    using ContactEvent = engine::Event<engine::Handle<engine::GameObject>>;

    /// A handler added twice is called twice; a removal takes out one of them.
    void Add(ContactEvent& event, const ContactEvent::Listener& handler);
    void Remove(ContactEvent& event, const ContactEvent::Listener& handler);

    ContactEvent onCollisionEnter;
    ContactEvent onCollisionStay;
    ContactEvent onCollisionExit;
    ContactEvent onTriggerEnter;
    ContactEvent onTriggerStay;
    ContactEvent onTriggerExit;
    ContactEvent onCollisionEnter2D;
    ContactEvent onCollisionStay2D;
    ContactEvent onCollisionExit2D;
    ContactEvent onTriggerEnter2D;
    ContactEvent onTriggerStay2D;
    ContactEvent onTriggerExit2D;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    /// Whether the event has handlers: a contact that nobody hears does not look for the other object.
    bool Hears(const ContactEvent& event);
    void Fire(const ContactEvent& event, engine::Handle<engine::GameObject> other);

    std::mutex m_handlersLock;
};
