#pragma once

namespace brask::gui {

void RegisterTypes();

}  // namespace brask::gui
