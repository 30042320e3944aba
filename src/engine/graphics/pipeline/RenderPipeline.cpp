/*
 * Keeps the one handle to the current pipeline asset. Both scripts and LoadPipelineAsset change it
 * through SetPipelineAsset, which also invalidates the pipeline that FrameRendering holds. The
 * default on-demand render is an ordinary Render with a single camera.
 */
#include "engine/graphics/pipeline/RenderPipeline.h"

#include "engine/content/Resources.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/pipeline/FrameRendering.h"

namespace engine {
namespace {

Handle<RenderPipelineAsset> s_asset;

}  // namespace

Handle<RenderPipelineAsset> GraphicsSettings::PipelineAsset() {
    return s_asset;
}

void GraphicsSettings::SetPipelineAsset(Handle<RenderPipelineAsset> asset) {
    s_asset = asset;
    FrameRendering::InvalidatePipeline();
}

void GraphicsSettings::LoadPipelineAsset() {
    SetPipelineAsset(Resources::Load<RenderPipelineAsset>("RenderPipeline"));
}

void RenderPipeline::RenderOnDemand(RenderContext& context, Camera& camera) {
    // The span that Render receives points at this local array, so it must not be kept past the
    // call.
    Handle<Camera> cameras[] = {&camera};
    Render(context, cameras);
}

void RenderPipelineAsset::Describe(ClassBuilder<RenderPipelineAsset>&) {}

void GraphicsSettings::Describe(ClassBuilder<GraphicsSettings>& type) {
    type.Property("renderPipelineAsset", &PipelineAsset, &SetPipelineAsset, Scripted)
        .Field("lightsUseLinearIntensity", &lightsUseLinearIntensity, Scripted);
}

}  // namespace engine
