#pragma once

namespace brask::core {

void RegisterTypes();

}  // namespace brask::core
