#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class ScrollRect;
}

namespace UI::UIList {

/// Sits on a scroll rect inside another: drags across its own axis go to the outer one.
class UINestedScrollRect : public engine::Behaviour,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
    BRASK_CLASS(UINestedScrollRect, engine::Behaviour)

public:
    enum class ScrollDirectionEnum { Vertical, Horizontal };

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

    /// Found at start-up when the template leaves it empty; without an outer scroll rect nothing is handed on.
    engine::Handle<engine::ScrollRect> parentScrollRect;
    ScrollDirectionEnum childScrollDirection = ScrollDirectionEnum::Horizontal;
    engine::Handle<engine::ScrollRect> childScrollRect;

protected:
    void Awake() override;

private:
    static constexpr float kSidewaysFrom = 45;
    static constexpr float kSidewaysTo = 135;
};

}  // namespace UI::UIList
