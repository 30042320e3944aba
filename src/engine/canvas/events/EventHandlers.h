#pragma once

#include "engine/canvas/events/EventData.h"

// A component takes a kind of UI event by implementing its interface. `EventDispatch` tells who gets an event.

namespace engine {

/// Also comes to all ancestors of the object under the pointer, as does the exit.
class IPointerEnterHandler {
public:
    virtual void OnPointerEnter(PointerEventData& event) = 0;

protected:
    ~IPointerEnterHandler() = default;
};

class IPointerExitHandler {
public:
    virtual void OnPointerExit(PointerEventData& event) = 0;

protected:
    ~IPointerExitHandler() = default;
};

class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& event) = 0;

protected:
    ~IPointerDownHandler() = default;
};

/// Goes to the object that took the press, wherever the pointer is by then.
class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& event) = 0;

protected:
    ~IPointerUpHandler() = default;
};

/// Pressed and released on the same object. It follows the up, and precedes the end of a drag.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& event) = 0;

protected:
    ~IPointerClickHandler() = default;
};

/// Comes with the press, to the object that would get the drag.
class IInitializePotentialDragHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;

protected:
    ~IInitializePotentialDragHandler() = default;
};

class IBeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& event) = 0;

protected:
    ~IBeginDragHandler() = default;
};

/// Decides which object gets a drag: the begin, the end and the potential drag go to the same one.
class IDragHandler {
public:
    virtual void OnDrag(PointerEventData& event) = 0;

protected:
    ~IDragHandler() = default;
};

class IEndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& event) = 0;

protected:
    ~IEndDragHandler() = default;
};

/// A drag ended over the object.
class IDropHandler {
public:
    virtual void OnDrop(PointerEventData& event) = 0;

protected:
    ~IDropHandler() = default;
};

class IScrollHandler {
public:
    virtual void OnScroll(PointerEventData& event) = 0;

protected:
    ~IScrollHandler() = default;
};

/// Comes every frame while the object is selected.
class IUpdateSelectedHandler {
public:
    virtual void OnUpdateSelected(BaseEventData& event) = 0;

protected:
    ~IUpdateSelectedHandler() = default;
};

class ISelectHandler {
public:
    virtual void OnSelect(BaseEventData& event) = 0;

protected:
    ~ISelectHandler() = default;
};

class IDeselectHandler {
public:
    virtual void OnDeselect(BaseEventData& event) = 0;

protected:
    ~IDeselectHandler() = default;
};

class IMoveHandler {
public:
    virtual void OnMove(AxisEventData& event) = 0;

protected:
    ~IMoveHandler() = default;
};

class ISubmitHandler {
public:
    virtual void OnSubmit(BaseEventData& event) = 0;

protected:
    ~ISubmitHandler() = default;
};

class ICancelHandler {
public:
    virtual void OnCancel(BaseEventData& event) = 0;

protected:
    ~ICancelHandler() = default;
};

}  // namespace engine
