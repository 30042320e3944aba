#pragma once

#include "render/pipeline/HVRendererSetup.h"
#include "render/pipeline/ScriptableRenderPass.h"
#include "render/pipeline/passes/SetupForwardRenderingPass.h"

#include <string_view>

namespace Halvar::SRP {

/// Draws the depth of the opaque objects that the second light's camera sees into its target, through the
/// extra-shadow-map material.
class ExtraShadowMapPass : public ScriptableRenderPass {
public:
    static constexpr std::string_view k_ShadowMapPrepassTag = "ExtraShadowMap Prepass";

    ExtraShadowMapPass();

    void Setup(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorAttachmentHandle,
               RenderTargetHandle depthAttachmentHandle, ClearFlag clearFlag, const engine::Color& clearColor);
    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;

    const engine::FilterSettings& opaqueFilterSettings() const { return m_opaqueFilterSettings; }

private:
    engine::FilterSettings m_opaqueFilterSettings = engine::FilterSettings::Opaque();
};

/// The passes of the second light's camera. All the second-light components share one.
class ExtraShadowRendererSetup : public IRendererSetup {
public:
    void Setup(ScriptableRenderer& renderer, RenderingData& renderingData) override;

private:
    SetupForwardRenderingPass m_SetupForwardRenderingPass;
    ExtraShadowMapPass m_ShadowMapPass;
};

}  // namespace Halvar::SRP
