/*
 * Draws the objects of one layer with a far plane pushed far out, so that distance does not cut
 * them off. At the start of a frame the first component to be called adds a pass to the cameras
 * that see the layer, taking the passes from its own pool. Each pass then culls and draws for
 * itself. At the end of the frame the flag shared by all components falls and the pool may be
 * handed out again.
 */
#include "render/pipeline/passes/FarViewItem.h"

#include "engine/scene/Layers.h"
#include "render/pipeline/HVPipeline.h"
#include "render/pipeline/passes/HVForwardPass.h"

#include <algorithm>

using namespace engine;

namespace Halvar::SRP {
namespace {

int FarViewLayerMask() {
    return Layers::Bit(Layers::NameToLayer(FarViewItemPass::FAR_VIEW_ITEM_LAYER));
}

}  // namespace

FarViewItemPass::FarViewItemPass()
    : m_FarViewItemPassFilterRendererSettings(FilterSettings::Opaque(FarViewLayerMask())) {
    RegisterShaderPassName("HVForward");
    RegisterShaderPassName("HVForward1");
}

void FarViewItemPass::SetupPass(const RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
                                RenderTargetHandle depthHandle) {
    descriptor = baseDescriptor;
    ConfigureTarget(colorHandle.Identifier(), depthHandle.Identifier());
}

std::optional<CullingParameters> FarViewItemPass::FarView() const {
    const float farPlane = m_Camera->FarClipPlane();
    // The camera is changed only while the culling parameters are read. The old plane is put back
    // even when there is no result, or the rest of the frame would be culled and drawn with the
    // far one.
    m_Camera->SetFarClipPlane(FAR_PLANE);
    std::optional<CullingParameters> view = CullingParameters::Of(*m_Camera);
    m_Camera->SetFarClipPlane(farPlane);
    return view;
}

void FarViewItemPass::Execute(ScriptableRenderer& renderer, RenderContext& context, CullResults&,
                              RenderingData& renderingData) {
    // The handle is null once `FrameCleanup` has run, so `SetCamera` is needed for each frame.
    const std::optional<CullingParameters> view = m_Camera ? FarView() : std::nullopt;
    if (!view) {
        return;
    }
    // The camera's own cull results, left unnamed in the parameters, lack what lies beyond its
    // normal far plane, so the pass needs its own.
    m_cullResults.Cull(*view);
    // Light indices belong to a set of cull results, so they have to be set up again for this one
    // before drawing.
    renderer.SetupPerObjectLightIndices(m_cullResults, renderingData.lightData);
    const PerObjectData configuration =
        ForSceneQuality(ScriptableRenderer::GetRendererConfiguration(renderingData.lightData.additionalLightsCount));

    const PooledCommands cmd(context, FAR_VIEW_ITEM_TAG);
    // Without the far projection the objects would pass culling and still be clipped at the
    // camera's plane. The flush must precede the draw, which goes to the context directly and
    // would otherwise overtake the command.
    cmd->SetProjectionMatrix(view->projection);
    cmd.Flush();
    DrawSampled(context, FAR_VIEW_ITEM_TAG, m_cullResults,
                CreateDrawRendererSettings(SortFlags::CommonOpaque, configuration, true),
                m_FarViewItemPassFilterRendererSettings);
    // Later passes of this camera expect its normal projection back.
    cmd->SetProjectionMatrix(m_Camera->ProjectionMatrix());
    cmd.Flush();
}

void FarViewItemCompnent::Awake() {
    m_FarViewItemLayerMask = FarViewLayerMask();
    // It has no owner: the shared flag must fall even if this component is destroyed during the frame.
    m_onEndFrameRendering = [self = Handle<FarViewItemCompnent>(this)] { OnEndFrameRendering(self); };
}

void FarViewItemCompnent::OnEnable() {
    RenderPipeline::beginFrameRendering += Bind(this, &FarViewItemCompnent::OnBeginFrameRendering);
}

void FarViewItemCompnent::OnDisable() {
    RenderPipeline::beginFrameRendering -= Bind(this, &FarViewItemCompnent::OnBeginFrameRendering);
}

void FarViewItemCompnent::OnDestroy() {
    // Drops only this component's references; a pass still queued for a camera is kept alive by
    // its `shared_ptr`.
    m_Passes.clear();
}

void FarViewItemCompnent::OnBeginFrameRendering(std::span<const Handle<Camera>> cameras) {
    // Reads and sets the shared flag in one step: the first component serves all the cameras and
    // the others return.
    if (std::exchange(m_HasSetPass, true)) {
        return;
    }
    HVPipeline::EndFrameRendering += m_onEndFrameRendering;
    for (const Handle<Camera> camera : cameras) {
        if (camera && (camera->CullingMask() & m_FarViewItemLayerMask) != 0 && !HasFarViewPass(camera)) {
            const std::shared_ptr<FarViewItemPass>& pass = GetPass();
            pass->SetCamera(camera);
            HVPipeline::AddRenderEventPass(camera, RENDER_PASS_EVENT, pass);
        }
    }
}

void FarViewItemCompnent::OnEndFrameRendering(Handle<FarViewItemCompnent> injector) {
    // Comes before the check so that the flag falls even when the injector is gone. Only the
    // injector handed out passes, so only its count needs resetting.
    m_HasSetPass = false;
    if (injector) {
        injector->ResetPass();
    }
}

bool FarViewItemCompnent::HasFarViewPass(Handle<Camera> camera) {
    const HVPassEvents::PassList* passes = HVPipeline::GetRenderEventPass(camera, RENDER_PASS_EVENT);
    // The list may be null, which counts as having no such pass.
    return passes && std::ranges::any_of(*passes, [](const auto& pass) {
               return dynamic_cast<FarViewItemPass*>(pass.get()) != nullptr;
           });
}

const std::shared_ptr<FarViewItemPass>& FarViewItemCompnent::GetPass() {
    // `OnDestroy` empties the pool but leaves the count: with a count of 2 and no passes, this
    // brings it back to 0 and keeps the index in range.
    m_CurrentPassCount = std::min(m_CurrentPassCount, m_Passes.size());
    if (m_CurrentPassCount == m_Passes.size()) {
        m_Passes.push_back(std::make_shared<FarViewItemPass>());
    }
    // With two passes both handed out, a third is added, index 2 is returned and the count becomes
    // 3. The reference is valid only until the pool next grows or is cleared.
    return m_Passes[m_CurrentPassCount++];
}

void FarViewItemCompnent::Describe(ClassBuilder<FarViewItemCompnent>&) {}

}  // namespace Halvar::SRP
