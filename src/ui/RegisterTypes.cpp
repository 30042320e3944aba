/*
 * Registers the UI's classes by calling the register function of each UI area in a fixed sequence.
 */
#include "ui/RegisterTypes.h"

#include "ui/anim/RegisterAnimTypes.h"
#include "ui/controls/RegisterControlTypes.h"
#include "ui/crosshair/RegisterCrosshairTypes.h"
#include "ui/effects/RegisterEffectTypes.h"
#include "ui/graphics/RegisterGraphicTypes.h"
#include "ui/guide/RegisterGuideTypes.h"
#include "ui/hud/RegisterHudTypes.h"
#include "ui/input/RegisterInputTypes.h"
#include "ui/joystick/RegisterJoystickTypes.h"
#include "ui/masks/RegisterMaskTypes.h"
#include "ui/screen/RegisterScreenTypes.h"
#include "ui/text/RegisterTextTypes.h"
#include "ui/tweens/RegisterTweenTypes.h"
#include "ui/widgets/RegisterWidgetTypes.h"
#include "ui/widgets/lists/RegisterListTypes.h"
#include "ui/world/RegisterWorldTypes.h"

// Classes become known area by area: `RegisterAnimTypes`, for example, registers the animation
// classes and also adds a method to `PerfTuner`. An area added later needs both its include and
// its call here, or this function passes it over.
void brask::ui::RegisterTypes() {
    RegisterEffectTypes();
    RegisterGraphicTypes();
    RegisterMaskTypes();
    RegisterInputTypes();
    RegisterJoystickTypes();
    RegisterTextTypes();
    RegisterControlTypes();
    RegisterScreenTypes();
    RegisterWidgetTypes();
    RegisterAnimTypes();
    RegisterListTypes();
    RegisterTweenTypes();
    RegisterHudTypes();
    RegisterWorldTypes();
    RegisterCrosshairTypes();
    RegisterGuideTypes();
}
