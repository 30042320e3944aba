/*
 * Scales the event system's drag threshold by screen density once, on waking, and does nothing
 * when no event system is found.
 */
#include "ui/input/DynamicPixelDragThreshold.h"

#include "core/Debugger.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/device/Screen.h"

using namespace engine;

namespace {

constexpr float kReferenceDpi = 160;

}  // namespace

void DynamicPixelDragThreshold::Awake() {
    if (!CurrentEventSystem) {
        CurrentEventSystem = GetComponent<EventSystem>();
    }
    if (!CurrentEventSystem) {
        return;
    }
    const int authored = CurrentEventSystem->PixelDragThreshold();
    // The authored value is the lower limit: 10 becomes 20 at 320 dpi, but stays 10 at 80 dpi,
    // where scaling alone would give 5.
    const int threshold = Mathf::Max(authored, Mathf::ToInt(Screen::Dpi() * authored / kReferenceDpi));
    CurrentEventSystem->SetPixelDragThreshold(threshold);
    Debugger::Log(Concat("EventSystem.pixelDragThreshold : ", threshold));
}

void DynamicPixelDragThreshold::Describe(ClassBuilder<DynamicPixelDragThreshold>& type) {
    type.Field("CurrentEventSystem", &DynamicPixelDragThreshold::CurrentEventSystem, Saved);
}
