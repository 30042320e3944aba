/*
 * Registers the stick's view, its keep-run zone and its special button with the engine.
 */
#include "ui/joystick/RegisterJoystickTypes.h"

#include "ui/joystick/JoystickKeepRun.h"
#include "ui/joystick/JoystickSpecialBtn.h"
#include "ui/joystick/JoystickView.h"

void brask::ui::RegisterJoystickTypes() {
    engine::Register<JoystickView, JoystickKeepRun, JoystickSpecialBtn>();
}
