/*
 * Funnels the seventeen kinds of UI event into one virtual call, so that a subclass handles them
 * in one place and tells them apart by number. Each handler method passes its event on by
 * reference, so what `Execute` changes in it is seen by the sender.
 */
#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/scene/Behaviour.h"

namespace engine {

/// The kinds of UI event. Content stores these numbers.
enum class EventTriggerType {
    // Numbers follow position, from 0. A kind inserted before `Drag`, which is 5, would make
    // stored numbers from 5 up mean their neighbours.
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    Move,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
    Submit,
    // This is 16; a new kind goes after it, so that the stored numbers keep their meaning.
    Cancel,
};

/// Takes every kind of UI event, so none passes on to its object's ancestors, and hands each to `Execute`.
class EventRelay : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IDragHandler,
                   public IDropHandler,
                   public IScrollHandler,
                   public IUpdateSelectedHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IEndDragHandler,
                   public ISubmitHandler,
                   public ICancelHandler {
    BRASK_CLASS(EventRelay, Behaviour)

public:
    // The type behind `event` follows from `id`: `AxisEventData` for Move, `BaseEventData` for
    // UpdateSelected, Select, Deselect, Submit and Cancel, and `PointerEventData` for the rest.
    // Check `id` before casting down.
    virtual void Execute(EventTriggerType id, BaseEventData& event) = 0;

    void OnPointerEnter(PointerEventData& event) override { Execute(EventTriggerType::PointerEnter, event); }
    void OnPointerExit(PointerEventData& event) override { Execute(EventTriggerType::PointerExit, event); }
    void OnPointerDown(PointerEventData& event) override { Execute(EventTriggerType::PointerDown, event); }
    void OnPointerUp(PointerEventData& event) override { Execute(EventTriggerType::PointerUp, event); }
    void OnPointerClick(PointerEventData& event) override { Execute(EventTriggerType::PointerClick, event); }
    // Implementing `IDragHandler` is enough for `FindHandler` to stop at this object when it looks
    // for a drag's receiver from here or from a descendant without such a handler in between, even
    // if `Execute` ignores Drag.
    void OnDrag(PointerEventData& event) override { Execute(EventTriggerType::Drag, event); }
    void OnDrop(PointerEventData& event) override { Execute(EventTriggerType::Drop, event); }
    void OnScroll(PointerEventData& event) override { Execute(EventTriggerType::Scroll, event); }
    // If `Execute` sets `used` here, `EventSystem` hides the selection from the input module for
    // that frame.
    void OnUpdateSelected(BaseEventData& event) override { Execute(EventTriggerType::UpdateSelected, event); }
    void OnSelect(BaseEventData& event) override { Execute(EventTriggerType::Select, event); }
    void OnDeselect(BaseEventData& event) override { Execute(EventTriggerType::Deselect, event); }
    void OnMove(AxisEventData& event) override { Execute(EventTriggerType::Move, event); }
    void OnInitializePotentialDrag(PointerEventData& event) override {
        Execute(EventTriggerType::InitializePotentialDrag, event);
    }
    void OnBeginDrag(PointerEventData& event) override { Execute(EventTriggerType::BeginDrag, event); }
    void OnEndDrag(PointerEventData& event) override { Execute(EventTriggerType::EndDrag, event); }
    void OnSubmit(BaseEventData& event) override { Execute(EventTriggerType::Submit, event); }
    void OnCancel(BaseEventData& event) override { Execute(EventTriggerType::Cancel, event); }
};

}  // namespace engine
