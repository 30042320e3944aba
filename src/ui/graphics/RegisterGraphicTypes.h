#pragma once

namespace brask::ui {

void RegisterGraphicTypes();

}  // namespace brask::ui
