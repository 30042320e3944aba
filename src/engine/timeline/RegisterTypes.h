#pragma once

namespace brask::timeline {

void RegisterTypes();

}  // namespace brask::timeline
