#pragma once

#include "engine/canvas/events/EventDispatch.h"

/// Hands a pointer event on to what lies behind an object.
namespace EventPassing {

/// The first object under the pointer that lies behind `front` and is none of its descendants. When `front` itself is
/// not under the pointer, all objects count as behind it.
engine::Handle<engine::GameObject> FindBehind(const engine::Component& front, const engine::PointerEventData& event);
/// The same, beginning `depth` hits behind `front`. When that is not under the pointer, the nearest hit stands for it.
engine::Handle<engine::GameObject> FindBehind(const engine::Component& front, const engine::PointerEventData& event,
                                              int depth);

/// Marks a component as passing an event, for a scope. Two that lie behind each other's children would otherwise hand
/// it to and fro for ever.
class Relay {
public:
    explicit Relay(const engine::Component& sender);
    ~Relay();
    Relay(const Relay&) = delete;

    /// The event has come back to the sender.
    bool IsEcho() const;
};

/// To the target, or to its nearest ancestor that handles this kind of event.
template <class Handler>
void PassTo(const engine::Component& sender, engine::Handle<engine::GameObject> target,
            void (Handler::*method)(engine::PointerEventData&), engine::PointerEventData& event) {
    if (const Relay relay(sender); !relay.IsEcho()) {
        engine::EventDispatch::SendUpwards(target, method, event);
    }
}

template <class Handler>
void PassBehind(const engine::Component& front, void (Handler::*method)(engine::PointerEventData&),
                engine::PointerEventData& event) {
    PassTo(front, FindBehind(front, event), method, event);
}

}  // namespace EventPassing
