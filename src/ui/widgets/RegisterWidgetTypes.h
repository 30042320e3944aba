#pragma once

namespace brask::ui {

void RegisterWidgetTypes();

}  // namespace brask::ui
