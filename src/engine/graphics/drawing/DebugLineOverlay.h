#pragma once

namespace engine {

/// Draws the frame's `DebugLines`, a pixel wide, over what the main camera shows in the window.
void DrawDebugLines();

}  // namespace engine
