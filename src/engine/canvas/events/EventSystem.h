#pragma once

#include "engine/canvas/events/EventData.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Pointers;

/// Turns input into UI events, before any other `Update`, through one of the input modules on its object
/// (InputModules.h), and keeps the selection. Of several, only the first that was enabled works.
class EventSystem : public Behaviour {
    BRASK_CLASS(EventSystem, Behaviour)

public:
    EventSystem();
    ~EventSystem() override;

    static Handle<EventSystem> Current();

    /// Replaces `results` with all graphics at the event's position, nearest first. Handlers may call it.
    void RaycastAll(const PointerEventData& event, std::vector<RaycastResult>& results) const;
    std::vector<RaycastResult> RaycastAll(Vector2 position) const;

    /// Whether that pointer, or without an id any, is over a graphic.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;

    Handle<GameObject> CurrentSelectedGameObject() const { return m_selected; }
    /// Sends the deselect and the select inside the call. A change asked for by their handlers follows them.
    void SetSelectedGameObject(Handle<GameObject> selected);

    /// How far a pressed pointer moves before it drags.
    int PixelDragThreshold() const { return m_pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { m_pixelDragThreshold = pixels; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int m_pixelDragThreshold = 10;
    Handle<GameObject> m_selected;
    Handle<GameObject> m_wanted;
    bool m_isSelecting = false;
    /// Kept here, so that a press outlasts a change of module.
    std::unique_ptr<Pointers> m_pointers;
};

}  // namespace engine
