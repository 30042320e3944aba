#pragma once

namespace brask::animation {

void RegisterTypes();

}  // namespace brask::animation
