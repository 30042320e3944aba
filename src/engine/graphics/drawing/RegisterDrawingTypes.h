#pragma once

namespace brask::graphics {

/// Registers cameras, lights, renderers and targets, and attaches drawing and presenting to the frame.
void RegisterDrawingTypes();

}  // namespace brask::graphics
