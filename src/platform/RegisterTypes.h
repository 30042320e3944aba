#pragma once

namespace brask::platform {

void RegisterTypes();

}  // namespace brask::platform
