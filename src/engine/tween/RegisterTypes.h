#pragma once

namespace brask::tween {

void RegisterTypes();

}  // namespace brask::tween
