/*
 * Finds the object behind a component by casting at the pointer and skipping the component's
 * descendants, and keeps a stack of the components now passing an event, which lets a relay detect
 * a loop.
 */
#include "ui/input/EventPassing.h"

#include <algorithm>

#include "engine/canvas/events/EventSystem.h"

namespace EventPassing {

using namespace engine;

namespace {

using Hits = std::vector<RaycastResult>;

std::vector<const Component*> g_senders;

Hits HitsOf(const PointerEventData& event) {
    const Handle<EventSystem> system = EventSystem::Current();
    return system ? system->RaycastAll(event.position) : Hits();
}

std::optional<size_t> PlaceOf(const Component& front, const Hits& hits) {
    const auto own = std::ranges::find(hits, Handle(front.GetGameObject()), &RaycastResult::gameObject);
    return own != hits.end() ? std::optional<size_t>(own - hits.begin()) : std::nullopt;
}

Handle<GameObject> FirstStranger(const Component& front, const Hits& hits, size_t from) {
    // A start past the last hit is allowed and gives null.
    for (size_t index = from; index < hits.size(); ++index) {
        if (!hits[index].gameObject->GetTransform()->IsChildOf(front.GetTransform())) {
            return hits[index].gameObject;
        }
    }
    return nullptr;
}

}  // namespace

Handle<GameObject> FindBehind(const Component& front, const PointerEventData& event) {
    const Hits hits = HitsOf(event);
    const std::optional<size_t> place = PlaceOf(front, hits);
    return FirstStranger(front, hits, place ? *place + 1 : 0);
}

Handle<GameObject> FindBehind(const Component& front, const PointerEventData& event, int depth) {
    const Hits hits = HitsOf(event);
    // With `front` at hit 1 and a depth of 2, the search starts at hit 3; when it is not hit, at
    // hit 2.
    return FirstStranger(front, hits, PlaceOf(front, hits).value_or(0) + depth);
}

Relay::Relay(const Component& sender) {
    g_senders.push_back(&sender);
}

Relay::~Relay() {
    // Pops the newest entry, so relays must end in the reverse order of their creation, as scopes
    // do.
    g_senders.pop_back();
}

bool Relay::IsEcho() const {
    // If A passes to B and B back to A, the stack is A, B, A; A counts twice, and the chain stops.
    return std::ranges::count(g_senders, g_senders.back()) > 1;
}

}  // namespace EventPassing
