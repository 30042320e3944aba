/*
 * Runs the current pipeline, either over all cameras once a frame or for one camera on demand.
 * Both ways open a `RenderingScope` first, which refuses to nest, and then fetch the pipeline,
 * which is created on first use and again after it was marked stale. `RenderFrame` also prepares
 * the window beforehand and drops the one-frame draws afterwards; `EndFrame` releases per-frame
 * resources and presents.
 */
#include "engine/graphics/pipeline/FrameRendering.h"

#include "engine/base/Error.h"
#include "engine/graphics/BackBuffer.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/culling/CullingGroup.h"
#include "engine/graphics/culling/LODGroup.h"
#include "engine/graphics/internal/draw/ActiveView.h"
#include "engine/graphics/internal/draw/Commands.h"
#include "engine/graphics/internal/draw/SceneDrawer.h"
#include "engine/graphics/internal/scene/Geometry.h"
#include "engine/graphics/internal/scene/MeshDraws.h"
#include "engine/graphics/internal/scene/RendererList.h"
#include "engine/graphics/internal/target/ActiveTarget.h"
#include "engine/graphics/internal/target/Temporaries.h"
#include "engine/graphics/pipeline/BasicPipeline.h"
#include "engine/graphics/pipeline/RenderContext.h"
#include "engine/scene/FrameLoop.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

bool s_isPipelineStale = true;
bool s_isRendering = false;

/// Marks the time in which the pipeline runs, and afterwards takes back what it left bound.
class RenderingScope {
public:
    RenderingScope() {
        // A throwing constructor skips the destructor, so a refused inner call leaves the outer
        // scope's mark in place.
        if (std::exchange(s_isRendering, true)) {
            throw Error("A camera cannot be rendered while the pipeline is drawing. Use the render context there.");
        }
    }
    // Also runs when the pipeline throws; otherwise each later render would be refused.
    ~RenderingScope() {
        s_isRendering = false;
        command::CloseSamples();
        ActiveView::SetCamera(nullptr);
    }
};

RenderPipeline& CurrentPipeline() {
    // The last is never destroyed: at exit, what its destructor calls may be gone.
    static auto& pipeline = *new std::unique_ptr<RenderPipeline>();
    // The mark is cleared before the attempt, so an asset that yields no pipeline is not asked
    // again each frame; the basic one stands in until the next invalidation.
    if (std::exchange(s_isPipelineStale, false)) {
        pipeline.reset();
        if (const Handle<RenderPipelineAsset> asset = GraphicsSettings::PipelineAsset()) {
            Guarded("RenderPipelineAsset.CreatePipeline", [&] { pipeline = asset->CreatePipeline(); });
        }
        if (!pipeline) {
            pipeline = std::make_unique<BasicPipeline>();
        }
    }
    return *pipeline;
}

// Lower depth draws first. The instance id decides between equal depths, so their order stays the
// same from frame to frame.
bool DrawsBefore(Handle<Camera> a, Handle<Camera> b) {
    return std::tuple(SortableBits(a->Depth()), a->InstanceId()) <
           std::tuple(SortableBits(b->Depth()), b->InstanceId());
}

/// Depth and stencil never outlast a frame, also where the cameras only blit to the window. Without a camera on it, the
/// window would show its last picture too, and overlays would pile up there.
void PrepareWindow(std::span<const Handle<Camera>> cameras) {
    const auto drawsOnWindow = [](Handle<Camera> camera) { return !camera->TargetTexture(); };
    if (BackBuffer::GetTexture().IsCreated()) {
        ActiveTarget::BindWindow();
        ActiveTarget::Clear(true, std::none_of(cameras.begin(), cameras.end(), drawsOnWindow), Color::Black());
    }
}

}  // namespace

void FrameRendering::InvalidatePipeline() {
    // Only marks it: a pipeline that asks for this while drawing is not destroyed under its own
    // call.
    s_isPipelineStale = true;
}

void FrameRendering::Render(std::span<Handle<Camera>> cameras) {
    // Opened before the pipeline is fetched, since fetching could replace the one that is running.
    const RenderingScope scope;
    RenderPipeline& pipeline = CurrentPipeline();
    ActiveView::PublishTime();
    if (!cameras.empty()) {
        RenderSettings::Active().SetShaderGlobals();
        RenderContext context;
        pipeline.Render(context, cameras);
    }
}

void FrameRendering::RenderFrame() {
    static std::vector<Handle<Camera>> cameras;
    cameras.assign(Camera::AllCameras().begin(), Camera::AllCameras().end());
    std::sort(cameras.begin(), cameras.end(), DrawsBefore);
    PrepareWindow(cameras);
    LODGroup::UpdateAll();
    Guarded("RenderPipeline.Render", [] { Render(cameras); });
    // Cull results hold these draws by index, so the list must last until the pipeline is done.
    // `RenderCamera` does not clear it, which keeps the draws for the frame itself.
    MeshDraws::Instance().Clear();
    RendererList::Instance().EndFrame();
    CullingGroup::CullAll();
}

void FrameRendering::RenderCamera(Camera& camera) {
    const Handle<RenderTexture> active = RenderTexture::Active();
    {
        const RenderingScope scope;
        RenderPipeline& pipeline = CurrentPipeline();
        ActiveView::PublishTime();
        RenderSettings::Active().SetShaderGlobals();
        RenderContext context;
        pipeline.RenderOnDemand(context, camera);
    }
    // Restored after the scope has closed, so that this is the last thing to choose a target.
    RenderTexture::SetActive(active);
}

void FrameRendering::EndFrame() {
    Temporaries::Instance().EndFrame();
    SceneDrawer::EndFrame();
    BackBuffer::Present();
}

}  // namespace engine
