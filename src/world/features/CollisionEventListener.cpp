/*
 * Turns the engine's contact callbacks into events that other code can subscribe to. Each callback
 * asks Hears whether anyone listens, fetches the other party's object only then, and hands it to
 * Fire. One mutex serves all the events; it is held while a handler list is tested, changed or
 * copied, but not while handlers run.
 */
#include "world/features/CollisionEventListener.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"

using namespace engine;

// The event is one of this object's own public members. Code on other threads must come through
// here and not change the event directly, as only this path takes the lock.
void CollisionEventListener::Add(ContactEvent& event, const ContactEvent::Listener& handler) {
    const std::scoped_lock lock(m_handlersLock);
    event.Add(handler);
}

// A handler removed while Fire is already running on its copy can still be called for that
// contact.
void CollisionEventListener::Remove(ContactEvent& event, const ContactEvent::Listener& handler) {
    const std::scoped_lock lock(m_handlersLock);
    event.Remove(handler);
}

// The answer can be out of date as soon as the lock is released, so Fire tests the event again.
bool CollisionEventListener::Hears(const ContactEvent& event) {
    const std::scoped_lock lock(m_handlersLock);
    return static_cast<bool>(event);
}

void CollisionEventListener::Fire(const ContactEvent& event, Handle<GameObject> other) {
    ContactEvent handlers;
    {
        // A copy shares the list, so that a handler added meanwhile, on another thread, waits for the next contact.
        const std::scoped_lock lock(m_handlersLock);
        // The last handler may have been removed since Hears answered.
        if (!event) {
            return;
        }
        handlers = event;
    }
    // Called with the lock released: a handler may itself call Add or Remove, and locking a
    // std::mutex twice on one thread is undefined behaviour.
    handlers(other);
}

// Without handlers a contact costs one short lock; with them it costs two, in Hears and in Fire.
// The other callbacks follow the same pattern.
void CollisionEventListener::OnCollisionEnter(const Collision& collision) {
    if (Hears(onCollisionEnter)) {
        Fire(onCollisionEnter, collision.GetGameObject());
    }
}

void CollisionEventListener::OnCollisionStay(const Collision& collision) {
    if (Hears(onCollisionStay)) {
        Fire(onCollisionStay, collision.GetGameObject());
    }
}

void CollisionEventListener::OnCollisionExit(const Collision& collision) {
    if (Hears(onCollisionExit)) {
        Fire(onCollisionExit, collision.GetGameObject());
    }
}

void CollisionEventListener::OnTriggerEnter(Collider& other) {
    if (Hears(onTriggerEnter)) {
        Fire(onTriggerEnter, other.GetGameObject());
    }
}

void CollisionEventListener::OnTriggerStay(Collider& other) {
    if (Hears(onTriggerStay)) {
        Fire(onTriggerStay, other.GetGameObject());
    }
}

void CollisionEventListener::OnTriggerExit(Collider& other) {
    if (Hears(onTriggerExit)) {
        Fire(onTriggerExit, other.GetGameObject());
    }
}

// The 2D callbacks feed events of their own, so a handler on onCollisionEnter hears nothing from
// here.
void CollisionEventListener::OnCollisionEnter2D(const Collision2D& collision) {
    if (Hears(onCollisionEnter2D)) {
        Fire(onCollisionEnter2D, collision.GetGameObject());
    }
}

void CollisionEventListener::OnCollisionStay2D(const Collision2D& collision) {
    if (Hears(onCollisionStay2D)) {
        Fire(onCollisionStay2D, collision.GetGameObject());
    }
}

void CollisionEventListener::OnCollisionExit2D(const Collision2D& collision) {
    if (Hears(onCollisionExit2D)) {
        Fire(onCollisionExit2D, collision.GetGameObject());
    }
}

void CollisionEventListener::OnTriggerEnter2D(Collider2D& other) {
    if (Hears(onTriggerEnter2D)) {
        Fire(onTriggerEnter2D, other.GetGameObject());
    }
}

void CollisionEventListener::OnTriggerStay2D(Collider2D& other) {
    if (Hears(onTriggerStay2D)) {
        Fire(onTriggerStay2D, other.GetGameObject());
    }
}

void CollisionEventListener::OnTriggerExit2D(Collider2D& other) {
    if (Hears(onTriggerExit2D)) {
        Fire(onTriggerExit2D, other.GetGameObject());
    }
}

void CollisionEventListener::Describe(ClassBuilder<CollisionEventListener>& type) {
    using Self = CollisionEventListener;
    // The events are open to scripts but, unlike isEnabled in BaseCollectionFeature, not marked
    // Saved.
    type.Field("onCollisionEnter", &Self::onCollisionEnter, Scripted)
        .Field("onCollisionStay", &Self::onCollisionStay, Scripted)
        .Field("onCollisionExit", &Self::onCollisionExit, Scripted)
        .Field("onTriggerEnter", &Self::onTriggerEnter, Scripted)
        .Field("onTriggerStay", &Self::onTriggerStay, Scripted)
        .Field("onTriggerExit", &Self::onTriggerExit, Scripted)
        .Field("onCollisionEnter2D", &Self::onCollisionEnter2D, Scripted)
        .Field("onCollisionStay2D", &Self::onCollisionStay2D, Scripted)
        .Field("onCollisionExit2D", &Self::onCollisionExit2D, Scripted)
        .Field("onTriggerEnter2D", &Self::onTriggerEnter2D, Scripted)
        .Field("onTriggerStay2D", &Self::onTriggerStay2D, Scripted)
        .Field("onTriggerExit2D", &Self::onTriggerExit2D, Scripted);
}
