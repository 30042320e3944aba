#pragma once

#include "engine/object/Handle.h"

#include <span>

namespace engine {

class Camera;

/// The engine's side of drawing a frame: it keeps the pipeline, hands it the cameras, and tidies up after it.
class FrameRendering {
public:
    /// For the frame loop.
    static void RenderFrame();
    static void EndFrame();

    /// Leaves the active render texture as it was.
    static void RenderCamera(Camera& camera);

    /// Has the pipeline made anew before it is next needed.
    static void InvalidatePipeline();

private:
    static void Render(std::span<Handle<Camera>> cameras);
};

}  // namespace engine
