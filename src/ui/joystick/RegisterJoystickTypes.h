#pragma once

namespace brask::ui {

void RegisterJoystickTypes();

}  // namespace brask::ui
