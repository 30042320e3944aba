#pragma once

namespace brask::sound {

void RegisterTypes();

}  // namespace brask::sound
