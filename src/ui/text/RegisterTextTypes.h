#pragma once

namespace brask::ui {

void RegisterTextTypes();

}  // namespace brask::ui
