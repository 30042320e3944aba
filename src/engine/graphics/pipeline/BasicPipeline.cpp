/*
 * Renders the cameras one after another, in the order given and between begin and end callbacks.
 * For each it culls, clears the target, then draws opaque objects, the skybox and transparent
 * objects. The command buffer and the culling results are members that each camera fills anew.
 */
#include "engine/graphics/pipeline/BasicPipeline.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/pipeline/RenderContext.h"

namespace engine {

void BasicPipeline::Render(RenderContext& context, std::span<Handle<Camera>> cameras) {
    beginFrameRendering(cameras);
    for (const Handle<Camera> camera : cameras) {
        beginCameraRendering(camera);
        if (camera) {
            RenderCamera(context, *camera);
            endCameraRendering(camera);
        }
    }
}

void BasicPipeline::RenderCamera(RenderContext& context, Camera& camera) {
    static const ShaderName kTags[] = {Shader::kDefaultPassTag};
    std::optional<CullingParameters> parameters = CullingParameters::Of(camera);
    if (!parameters) {
        return;
    }
    // No lights are handed to the draws below, so culling need not look for them.
    parameters->findLights = false;
    m_results.Cull(*parameters);
    context.SetupCameraProperties(camera);

    const CameraClearFlags flags = camera.ClearFlags();
    m_commands.Clear();
    // Anything but Nothing clears the depth, while the colour stays unless the flags ask for a
    // skybox or a solid colour, so a camera can draw over the picture of an earlier one.
    m_commands.ClearRenderTarget(flags != CameraClearFlags::Nothing,
                                 flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor,
                                 camera.BackgroundColor().Linear());
    context.ExecuteCommandBuffer(m_commands);

    DrawSettings settings = {.passTags = kTags, .sorting = SortFlags::CommonOpaque, .instancing = true};
    context.DrawRenderers(m_results, settings, FilterSettings::Opaque());
    // After the opaque objects the sky need only fill the pixels they left open; transparent
    // objects must come later to blend with it.
    if (flags == CameraClearFlags::Skybox) {
        context.DrawSkybox(camera);
    }
    settings.sorting = SortFlags::CommonTransparent;
    context.DrawRenderers(m_results, settings, FilterSettings::Transparent());
}

}  // namespace engine
