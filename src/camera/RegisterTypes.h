#pragma once

namespace brask::camera {

void RegisterTypes();

}  // namespace brask::camera
