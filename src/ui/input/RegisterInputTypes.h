#pragma once

namespace brask::ui {

void RegisterInputTypes();

}  // namespace brask::ui
