#pragma once

namespace brask::boot {

void RegisterTypes();

}  // namespace brask::boot
