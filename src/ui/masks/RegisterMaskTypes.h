#pragma once

namespace brask::ui {

void RegisterMaskTypes();

}  // namespace brask::ui
