#pragma once

#include "render/pipeline/HVRendererSetup.h"
#include "render/pipeline/passes/HVForwardPass.h"
#include "render/pipeline/passes/SetupForwardRenderingPass.h"

#include <memory>
#include <string_view>

namespace Halvar::SRP {

/// Draws what a shadow projector's light camera sees, with a replacement material, into "_ShadowProjectorMap", which
/// lasts until the end of the frame. It publishes the light's clip-space transform as "_WorldToProjector".
class MWShadowProjectorPass : public HVForwardPass {
public:
    static constexpr std::string_view k_RenderOpaquesShadowTag = "Render Opaques Project Shadow";

    MWShadowProjectorPass();

    /// The size is the descriptor's.
    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorAttachmentHandle,
               ClearFlag clearFlag, int shadowAtlasWidth, int shadowAtlasHeight,
               engine::Handle<engine::Material> replacer);
    void Configure(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& cameraTextureDescriptor) override;
    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;

    /// From the world to the light camera's clip space.
    static engine::Matrix4x4 GetShadowTransform(const engine::Matrix4x4& projection, const engine::Matrix4x4& view);

    const engine::RenderTextureDescriptor& shadowDescriptor() const { return m_descriptor; }
    engine::FilterSettings shadowFilterSettings = {0, engine::RenderQueue::kLast, -1};
    engine::Handle<engine::Material> shadowReplacer;

private:
    engine::RenderTextureDescriptor m_descriptor;
    RenderTargetHandle m_colorHandle;
};

/// The passes of a shadow projector's light camera.
class MWShadowProjectorRendererSetup : public HVRendererSetup {
    BRASK_CLASS(MWShadowProjectorRendererSetup, HVRendererSetup)

public:
    void Init();
    void Setup(ScriptableRenderer& renderer, RenderingData& renderingData) override;

    int shadowAtlasWidth = 0;
    int shadowAtlasHeight = 0;
    engine::Handle<engine::Material> shadowReplacer;

private:
    std::unique_ptr<SetupForwardRenderingPass> m_SetupForwardRenderingPass;
    std::unique_ptr<MWShadowProjectorPass> m_ShadowProjectorPass;
    RenderTargetHandle m_ShadowProjector;
    bool m_Initialized = false;
};

}  // namespace Halvar::SRP
