#pragma once

namespace brask::ui {

void RegisterListTypes();

}  // namespace brask::ui
