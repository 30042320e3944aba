#pragma once

namespace brask::character {

void RegisterTypes();

}  // namespace brask::character
