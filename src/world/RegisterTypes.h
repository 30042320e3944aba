#pragma once

namespace brask::world {

void RegisterTypes();

}  // namespace brask::world
