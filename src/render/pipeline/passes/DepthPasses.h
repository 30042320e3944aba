/*
 * Declares passes that write depth or stencil ahead of, or in support of, other passes. Two of
 * them draw opaque objects and one draws transparent ones. `DepthOnlyPostPass` is also an event
 * pass, so it can be set up through `SetupPass` with nothing but a descriptor and targets.
 */
#pragma once

#include "render/pipeline/ScriptableRenderPass.h"

namespace Halvar::SRP {

/// Draws the depth of all that is opaque, ahead of the colour.
class DepthOnlyPass : public ScriptableRenderPass {
public:
    DepthOnlyPass();

    // The pass will clear this depth before drawing, so depth that must be kept cannot be in it
    // yet.
    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle depthAttachmentHandle);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;

    // Applies to both draws of `Execute`; an owner that narrows it narrows both.
    engine::FilterSettings opaqueFilterSettings = engine::FilterSettings::Opaque();
};

/// Adds the depth of transparent surfaces that the post effects should treat as solid.
class DepthOnlyPostPass : public ScriptableRenderEventPass {
public:
    DepthOnlyPostPass();

    // `clearFlag` must leave depth out when the new depth is to join what the target already
    // holds.
    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
               RenderTargetHandle depthHandle, ClearFlag clearFlag, const engine::Color& clearColor,
               engine::PerObjectData configuration, bool dynamicbatching);
    // Calls `Setup` with fixed choices: no clearing, no per-object data, dynamic batching on.
    void SetupPass(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
                   RenderTargetHandle depthHandle) override;

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;

private:
    static constexpr std::string_view TAG = "TA : Depth Only Post Pass";
    // Only shaders that have a pass of this name are drawn, whatever the filter lets through.
    static constexpr std::string_view PASS_NAME = "DepthOnlyPost";
    static constexpr engine::FilterSettings FILTER_SETTING = engine::FilterSettings::Transparent();

    engine::PerObjectData rendererConfiguration = engine::PerObjectData::None;
    bool dynamicBatching = false;
};

/// Marks in the stencil what the post effects must leave alone.
class PPExcludeStencilPass : public ScriptableRenderPass {
public:
    PPExcludeStencilPass();

    // Only stores its arguments; the target itself is set in `Configure`.
    void Setup(RenderTargetHandle sourceHandle, RenderTargetHandle depthHandle, engine::PerObjectData configuration,
               bool dynamicbatching);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
    // Reads the handles stored by `Setup` and ignores both parameters.
    void Configure(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& cameraTextureDescriptor) override;

    engine::FilterSettings opaqueFilterSettings = engine::FilterSettings::Opaque();

private:
    static constexpr std::string_view TAG = "PP Exclude Write Stencil Pass";
    // A shader opts in to being marked by having a pass of this name.
    static constexpr std::string_view PASSNAME = "PPExclude";

    // Despite its name this is drawn to, not read: it becomes the colour target.
    RenderTargetHandle source;
    RenderTargetHandle depth;
    engine::PerObjectData rendererConfiguration = engine::PerObjectData::None;
    bool dynamicBatching = false;
};

}  // namespace Halvar::SRP
