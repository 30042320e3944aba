#pragma once

namespace brask::ui {

void RegisterTypes();

}  // namespace brask::ui
