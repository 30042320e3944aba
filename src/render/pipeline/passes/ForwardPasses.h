#pragma once

#include "render/pipeline/passes/HVForwardPass.h"

namespace Halvar::SRP {

// The passes take their layers by name when they are made.

/// All that is opaque, except the far-view items.
class RenderOpaqueForwardPass : public HVForwardPass {
public:
    RenderOpaqueForwardPass();

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;

    engine::FilterSettings opaqueFilterSettings;
};

/// The transparent queues that are drawn before the scene's picture is copied for grab effects.
class RenderTransparentForwardPass : public HVForwardPass {
public:
    RenderTransparentForwardPass();

    using HVForwardPass::Setup;
    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle attachmentHandle,
               ClearFlag clearFlag, const engine::Color& clearColor, engine::PerObjectData configuration,
               bool dynamicbatching, bool hasScreenShadow, bool dontClear);
    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorAttachmentHandle,
               RenderTargetHandle depthAttachmentHandle, ClearFlag clearFlag, const engine::Color& clearColor,
               engine::PerObjectData configuration, bool dynamicbatching, bool hasScreenShadow, bool dontClear);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;

    engine::FilterSettings transparentWithShadowFilterSettings;
    engine::FilterSettings transparentWithoutShadowFilterSettings;
    /// Without a shadow map and a depth texture, the layer "ScreenShadowReceiver" has nothing to show.
    bool m_HasScreenShadow = true;
};

/// The queues from 3099 to 3200, which may read that copy. Later queues are not drawn at all.
class RenderPostTransparentForwardPass : public HVForwardPass {
public:
    RenderPostTransparentForwardPass();

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;

    engine::FilterSettings transparentFilterSettings;
};

enum class Render3DUIPolicy { Precise, Almost, None };

/// The layer "UIScene", drawn after the post effects so that they leave it alone.
class Render3DUIPass : public HVForwardPass {
public:
    Render3DUIPass();

    static Render3DUIPolicy DecidePolicy(const engine::Camera& renderCamera,
                                         const engine::RenderTextureDescriptor& descriptor);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;

    engine::FilterSettings filterSettings;
};

/// Without `Setup` it draws into whatever is bound.
class DrawSkyboxPass : public ScriptableRenderPass {
public:
    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorAttachmentHandle,
               RenderTargetHandle depthAttachmentHandle);

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
};

}  // namespace Halvar::SRP
