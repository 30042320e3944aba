#pragma once

#include "engine/graphics/pipeline/CullResults.h"
#include "engine/graphics/pipeline/DrawSettings.h"

namespace engine {

class CommandBuffer;

/// What a pipeline draws with. Each call takes effect at once, on the bound target and with the present matrices.
class RenderContext {
public:
    /// Makes it the camera whose target `RenderTarget::CameraTarget` names, binds that target with the camera's
    /// viewport, and sets its matrices and the other globals of shaders/engine/Common.glsl.
    void SetupCameraProperties(Camera& camera);
    void ExecuteCommandBuffer(const CommandBuffer& commands);

    void DrawRenderers(const CullResults& results, const DrawSettings& settings, const FilterSettings& filter = {});
    /// The "ShadowCaster" passes of the light's casters.
    void DrawShadows(const CullResults& results, int lightIndex, const ShadowSplitData& split = {});
    /// The first pass of the scene's sky material, on a cube around the camera and behind everything. Its object-space
    /// position is the direction looked in.
    void DrawSkybox(const Camera& camera);

    /// Hands what has been drawn to the GPU.
    void Submit();
};

}  // namespace engine
