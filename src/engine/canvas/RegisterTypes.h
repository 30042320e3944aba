#pragma once

namespace brask::canvas {

void RegisterTypes();

}  // namespace brask::canvas
