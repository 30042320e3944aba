#pragma once

namespace engine {

/// Draws the frame's `DebugLines`, a pixel wide, over what the main camera shows in the window, while they are shown.
void DrawDebugLines();

}  // namespace engine
