#include "ui/controls/RegisterControlTypes.h"

#include "ui/controls/EventTriggerListener.h"
#include "ui/controls/LuaButton.h"
#include "ui/controls/LuaButton2.h"

void brask::ui::RegisterControlTypes() {
    using namespace BraskEngine;
    engine::Register<EventTriggerListener, LuaButton, LuaButton2>();
}
