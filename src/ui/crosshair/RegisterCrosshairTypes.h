#pragma once

namespace brask::ui {

void RegisterCrosshairTypes();

}  // namespace brask::ui
