#pragma once

namespace brask::ui {

void RegisterAnimTypes();

}  // namespace brask::ui
