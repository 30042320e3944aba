/*
 * Registers the script-facing controls and their companion types with the engine in a single call;
 * a control type to be registered here needs its header above and a place in the list.
 */
#include "ui/controls/RegisterControlTypes.h"

#include "ui/controls/ControlCompanions.h"
#include "ui/controls/EventTriggerListener.h"
#include "ui/controls/LuaButton.h"
#include "ui/controls/LuaButton2.h"
#include "ui/controls/LuaScrollRect.h"
#include "ui/controls/LuaSlider.h"
#include "ui/controls/LuaToggle.h"
#include "ui/controls/LuaToggleGroup.h"

void brask::ui::RegisterControlTypes() {
    using namespace BraskEngine;
    engine::Register<EventTriggerListener, LuaButton, LuaButton2, LuaScrollRect, LuaSlider, LuaToggle, LuaToggleGroup,
                     ShowSliderValue, ShowUpdate, ToggleAutoGroup, ToggleSprite>();
}
