#pragma once

#include "render/pipeline/ScriptableRenderPass.h"

#include <string_view>

namespace Halvar::SRP {

/// The base of the passes that draw renderers by their forward shader passes.
class HVForwardPass : public ScriptableRenderPass {
public:
    HVForwardPass();

    /// With the colour target's own depth.
    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle attachmentHandle,
               ClearFlag clearFlag, const engine::Color& clearColor, engine::PerObjectData configuration,
               bool dynamicbatching, bool dontClear);
    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorAttachmentHandle,
               RenderTargetHandle depthAttachmentHandle, ClearFlag clearFlag, const engine::Color& clearColor,
               engine::PerObjectData configuration, bool dynamicbatching);

    /// For finding content that was not made for this pipeline: draws it with the error material.
    static void RenderObjectsWithError(const ScriptableRenderer& renderer, engine::RenderContext& context,
                                       const engine::CullResults& cullResults,
                                       const engine::FilterSettings& filterSettings, engine::SortFlags sortFlags);

    /// Makes the settings draw with the camera's replacement shader, when it has one.
    static void UseReplacementShader(engine::DrawSettings& settings, const engine::Camera& camera);

protected:
    engine::PerObjectData rendererConfiguration = engine::PerObjectData::None;
    bool dynamicBatching = false;
};

/// Draws the renderers inside a profiling sample named `tag`.
void DrawSampled(engine::RenderContext& context, std::string_view tag, const engine::CullResults& cullResults,
                 const engine::DrawSettings& settings, const engine::FilterSettings& filter);

/// Opaque objects go without reflections at the lowest scene quality.
engine::PerObjectData ForSceneQuality(engine::PerObjectData configuration);

}  // namespace Halvar::SRP
