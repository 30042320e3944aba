#pragma once

namespace brask::audio {

void RegisterTypes();

}  // namespace brask::audio
