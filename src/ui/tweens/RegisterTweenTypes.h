#pragma once

namespace brask::ui {

void RegisterTweenTypes();

}  // namespace brask::ui
