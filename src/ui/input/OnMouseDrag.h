#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
}

/// Lets a panel be dragged by its own background, and brings it back inside the UI root when it is let go. Both are
/// measured once, when it wakes.
class OnMouseDrag : public engine::Behaviour,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
    BRASK_CLASS(OnMouseDrag, engine::Behaviour)

public:
    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override { Follow(event); }
    void OnEndDrag(engine::PointerEventData& event) override;

protected:
    void Awake() override;

private:
    /// The pointer on the panel's plane. None for a drag that began on a child.
    std::optional<engine::Vector3> GrabPoint(const engine::PointerEventData& event) const;
    bool Follow(const engine::PointerEventData& event);

    engine::Handle<engine::RectTransform> parentR;  ///< The UI root.
    float SceenHeigh = 0;
    float SceenWidth = 0;
    engine::Handle<engine::RectTransform> rt;
    float rtW = 0;
    float rtH = 0;
    engine::Vector3 deltaPos;  ///< From the pointer to the panel.
    engine::Handle<engine::GameObject> beginDragEnterObj;
};
