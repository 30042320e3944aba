#pragma once

namespace brask::ui {

void RegisterHudTypes();

}  // namespace brask::ui
