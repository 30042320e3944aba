#pragma once

namespace brask::navigation {

void RegisterTypes();

}  // namespace brask::navigation
