#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"

#include <type_traits>

/// Delivers UI events. A kind of event is named by its handler's method:
/// `EventDispatch::Send(target, &IPointerClickHandler::OnPointerClick, event)`.
/// Only active and enabled components count. What one throws is logged, and the others still get the event.
/// Handlers may dispatch in turn, and a null target is ignored.
namespace engine::EventDispatch {

template <class Handler>
bool IsHandler(const Component* component) {
    return component->IsActiveAndEnabled() && component->Is<Handler>();
}

/// The object or its nearest ancestor with such a handler.
template <class Handler>
Handle<GameObject> FindHandler(const GameObject* target) {
    for (const Transform* level = target ? target->GetTransform() : nullptr; level; level = level->Parent()) {
        for (const Component* component : level->GetGameObject()->Components()) {
            if (IsHandler<Handler>(component)) {
                return level->GetGameObject();
            }
        }
    }
    return nullptr;
}

/// To all handlers on that object, in component order. False when it has none.
template <class Handler, class Data>
bool Send(const GameObject* target, void (Handler::*method)(Data&), std::type_identity_t<Data>& event) {
    if (!target) {
        return false;
    }
    std::vector<Component*> handlers;
    for (Component* component : target->Components()) {
        if (IsHandler<Handler>(component)) {
            handlers.push_back(component);
        }
    }
    for (Component* handler : handlers) {
        if (handler->IsAlive()) {
            Guarded("a UI event", [&] { (handler->As<Handler>()->*method)(event); });
        }
    }
    return !handlers.empty();
}

/// To the object that `FindHandler` gives, which it returns.
template <class Handler, class Data>
Handle<GameObject> SendUpwards(const GameObject* target, void (Handler::*method)(Data&),
                               std::type_identity_t<Data>& event) {
    const Handle<GameObject> receiver = FindHandler<Handler>(target);
    Send(receiver, method, event);
    return receiver;
}

}  // namespace engine::EventDispatch
