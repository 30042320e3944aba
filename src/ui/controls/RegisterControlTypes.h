#pragma once

namespace brask::ui {

void RegisterControlTypes();

}  // namespace brask::ui
