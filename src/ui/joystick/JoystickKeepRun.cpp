/*
 * Describes the zone's type without any saved or scripted member.
 */
#include "ui/joystick/JoystickKeepRun.h"

void JoystickKeepRun::Describe(engine::ClassBuilder<JoystickKeepRun>& /*type*/) {}
