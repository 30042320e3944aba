#pragma once

namespace brask::quality {

void RegisterTypes();

}  // namespace brask::quality
