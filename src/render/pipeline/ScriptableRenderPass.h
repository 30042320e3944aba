#pragma once

#include "render/pipeline/CommandBufferPool.h"
#include "render/pipeline/CoreUtils.h"
#include "render/pipeline/RenderTargetHandle.h"
#include "render/pipeline/RenderingData.h"

#include <vector>

namespace Halvar::SRP {

class ScriptableRenderer;

/// One step in drawing a camera. A setup owns it and queues it again every frame. The renderer calls `Configure`, binds
/// the pass's targets if it has any, calls `Execute`, and after the camera's last pass `FrameCleanup`.
class ScriptableRenderPass {
public:
    virtual ~ScriptableRenderPass() = default;

    virtual void FrameCleanup(engine::CommandBuffer& /*cmd*/) {}
    virtual void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                         RenderingData& renderingData) = 0;
    /// What it records is executed only if the pass has targets afterwards.
    virtual void Configure(engine::CommandBuffer& /*cmd*/,
                           const engine::RenderTextureDescriptor& /*cameraTextureDescriptor*/) {}

    /// Gives the pass targets of its own.
    void ConfigureTarget(engine::RenderTarget colorAttachment,
                         engine::RenderTarget depthAttachment = engine::RenderTarget::CameraTarget());
    /// Counts only when the pass's targets are not the ones bound last.
    void ConfigureClear(ClearFlag clearFlag, const engine::Color& clearColor);

    engine::RenderTarget colorAttachment() const { return m_ColorAttachment; }
    engine::RenderTarget depthAttachment() const { return m_DepthAttachment; }
    ClearFlag clearFlag() const { return m_ClearFlag; }
    const engine::Color& clearColor() const { return m_ClearColor; }

    engine::RenderTextureDescriptor descriptor;
    bool overrideCameraTarget = false;   ///< It draws into its own attachments, not the renderer's camera targets.
    bool hasCameraTarget = false;        ///< Without this it draws into whatever is bound.
    bool dontClearCameraTarget = false;  ///< As the camera target's first pass, it neither binds nor clears.

protected:
    void RegisterShaderPassName(engine::ShaderName passName) { m_ShaderPassNames.push_back(passName); }
    /// For the registered shader passes, with instancing.
    engine::DrawSettings CreateDrawRendererSettings(engine::SortFlags sortFlags,
                                                    engine::PerObjectData rendererConfiguration,
                                                    bool supportsDynamicBatching) const;
    /// Binds and clears `destination` as the pass is configured to, and copies into it.
    void Blit(engine::CommandBuffer& cmd, engine::RenderTarget source, engine::RenderTarget destination,
              engine::Handle<engine::Material> material = {}, int passIndex = 0) const;

private:
    engine::RenderTarget m_ColorAttachment = engine::RenderTarget::CameraTarget();
    engine::RenderTarget m_DepthAttachment = engine::RenderTarget::CameraTarget();
    ClearFlag m_ClearFlag = ClearFlag::None;
    engine::Color m_ClearColor = engine::Color::Black();
    std::vector<engine::ShaderName> m_ShaderPassNames;
};

/// A pass that can be injected into the default setup (`HVPipeline::AddRenderEventPass`).
class ScriptableRenderEventPass : public ScriptableRenderPass {
public:
    void Execute(ScriptableRenderer&, engine::RenderContext&, engine::CullResults&, RenderingData&) override {}

    /// Tells it the camera's targets, just before it is queued.
    virtual void SetupPass(const engine::RenderTextureDescriptor& /*baseDescriptor*/,
                           RenderTargetHandle /*colorHandle*/, RenderTargetHandle /*depthHandle*/) {}
};

}  // namespace Halvar::SRP
