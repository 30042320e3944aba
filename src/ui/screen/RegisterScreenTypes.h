#pragma once

namespace brask::ui {

void RegisterScreenTypes();

}  // namespace brask::ui
