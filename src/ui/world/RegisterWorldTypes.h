#pragma once

namespace brask::ui {

void RegisterWorldTypes();

}  // namespace brask::ui
