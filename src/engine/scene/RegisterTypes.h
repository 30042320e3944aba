#pragma once

namespace brask::scene {

void RegisterTypes();

}  // namespace brask::scene
