#pragma once

namespace brask::video {

void RegisterTypes();

}  // namespace brask::video
