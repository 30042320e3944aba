#pragma once

namespace brask::device {

void RegisterTypes();

}  // namespace brask::device
