#pragma once

namespace brask::text {

void RegisterTypes();

}  // namespace brask::text
