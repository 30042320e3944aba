#pragma once

#include "engine/scene/Behaviour.h"
#include "render/pipeline/HVPassEvents.h"
#include "render/pipeline/ScriptableRenderPass.h"

#include <memory>
#include <span>
#include <vector>

namespace Halvar::SRP {

/// Draws the opaque renderers of the layer "FarViewItem", however far beyond the camera's far plane they lie.
class FarViewItemPass : public ScriptableRenderEventPass {
public:
    static constexpr std::string_view FAR_VIEW_ITEM_LAYER = "FarViewItem";

    FarViewItemPass();

    /// For one frame.
    void SetCamera(engine::Handle<engine::Camera> camera) { m_Camera = camera; }
    void SetupPass(const engine::RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
                   RenderTargetHandle depthHandle) override;

    void Execute(ScriptableRenderer& renderer, engine::RenderContext& context, engine::CullResults& cullResults,
                 RenderingData& renderingData) override;
    void FrameCleanup(engine::CommandBuffer&) override { m_Camera = nullptr; }

private:
    static constexpr std::string_view FAR_VIEW_ITEM_TAG = "Render Far View Item";
    static constexpr float FAR_PLANE = 999999;

    std::optional<engine::CullingParameters> FarView() const;

    engine::Handle<engine::Camera> m_Camera;
    engine::FilterSettings m_FarViewItemPassFilterRendererSettings;
    engine::CullResults m_cullResults;
};

/// While one is enabled anywhere, every camera that sees the far-view layer gets a `FarViewItemPass`.
class FarViewItemCompnent : public engine::Behaviour {
    BRASK_CLASS(FarViewItemCompnent, engine::Behaviour)

public:
    /// One that has not been handed out since `ResetPass`.
    const std::shared_ptr<FarViewItemPass>& GetPass();
    void ResetPass() { m_CurrentPassCount = 0; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static constexpr RenderPassEvent RENDER_PASS_EVENT = RenderPassEvent::AfterRenderingOpaques;

    void OnBeginFrameRendering(std::span<const engine::Handle<engine::Camera>> cameras);
    static void OnEndFrameRendering(engine::Handle<FarViewItemCompnent> injector);
    static bool HasFarViewPass(engine::Handle<engine::Camera> camera);

    static inline bool m_HasSetPass = false;  ///< By any of them, in this frame.

    int m_FarViewItemLayerMask = 0;
    size_t m_CurrentPassCount = 0;
    std::vector<std::shared_ptr<FarViewItemPass>> m_Passes;
    engine::Action<> m_onEndFrameRendering;
};

}  // namespace Halvar::SRP
