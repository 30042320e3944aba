/*
 * Draws the water renderers with the transparent filter and the common transparent sort order.
 * Setup stores the targets, clear settings and draw options, and Execute turns the options into
 * draw settings, so Setup must come first. Both water passes share this code and differ in the
 * shader pass name that their constructors register.
 */
#include "render/pipeline/passes/WaterPasses.h"

#include "render/pipeline/passes/HVForwardPass.h"

using namespace engine;

namespace Halvar::SRP {

void SuperWaterOnlyPass::Setup(const RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorAttachmentHandle,
                               RenderTargetHandle depthAttachmentHandle, ClearFlag clearFlag, const Color& clearColor,
                               PerObjectData configuration, bool dynamicbatching, bool dontClear) {
    ConfigureTarget(colorAttachmentHandle.Identifier(), depthAttachmentHandle.Identifier());
    ConfigureClear(clearFlag, clearColor);
    descriptor = baseDescriptor;
    rendererConfiguration = configuration;
    dynamicBatching = dynamicbatching;
    dontClearCameraTarget = dontClear;
}

void SuperWaterOnlyPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults& cullResults,
                                 RenderingData&) {
    const DrawSettings settings =
        CreateDrawRendererSettings(SortFlags::CommonTransparent, rendererConfiguration, dynamicBatching);
    DrawSampled(context, TAG, cullResults, settings, FILTER_SETTING);
}

}  // namespace Halvar::SRP
