#pragma once

namespace brask::particles {

void RegisterTypes();

}  // namespace brask::particles
