#pragma once

namespace brask::graphics {

void RegisterTypes();

}  // namespace brask::graphics
