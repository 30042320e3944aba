#pragma once

namespace brask::lua {

void RegisterTypes();

}  // namespace brask::lua
