/*
 * Draws scene objects through special shader passes to fill depth or stencil rather than the
 * picture. Each constructor registers the shader pass name that selects what is drawn, `Setup`
 * stores the targets and options, and `Execute` turns them into draw settings and draws from the
 * camera's cull results. `Setup` must therefore come before `Execute` for each use.
 */
#include "render/pipeline/passes/DepthPasses.h"

#include "render/pipeline/ScriptableRenderer.h"
#include "render/pipeline/passes/HVForwardPass.h"

using namespace engine;

namespace Halvar::SRP {
namespace {

constexpr std::string_view k_DepthPrepassTag = "Depth Prepass";

}  // namespace

DepthOnlyPass::DepthOnlyPass() {
    RegisterShaderPassName("DepthOnly");
}

void DepthOnlyPass::Setup(const RenderTextureDescriptor& baseDescriptor, RenderTargetHandle depthAttachmentHandle) {
    descriptor = baseDescriptor;
    // The depth texture stands in for the colour target too, as this pass has no colour to write.
    ConfigureTarget(depthAttachmentHandle.Identifier(), depthAttachmentHandle.Identifier());
    // Only depth is cleared, so the black is a mere filler for the parameter.
    ConfigureClear(ClearFlag::Depth, Color::Black());
}

void DepthOnlyPass::Execute(ScriptableRenderer& renderer, RenderContext& context, CullResults& cullResults,
                            RenderingData& renderingData) {
    static const ShaderName kSimplePasses[] = {"DepthOnlySimple"};
    const ProfilingSample sample(context, k_DepthPrepassTag);
    DrawSettings settings =
        CreateDrawRendererSettings(SortFlags::CommonOpaque, PerObjectData::None, renderingData.supportDynamicBatching);
    context.DrawRenderers(cullResults, settings, opaqueFilterSettings);

    // The second draw reuses the sorting and filter but picks shaders by another pass name and
    // draws them all with one replacement material. A shader that has both passes would be drawn
    // twice.
    settings.passTags = kSimplePasses;
    settings.overrideMaterial = renderer.GetMaterial(MaterialHandles::DepthSimpleReplace);
    context.DrawRenderers(cullResults, settings, opaqueFilterSettings);
}

DepthOnlyPostPass::DepthOnlyPostPass() {
    RegisterShaderPassName(PASS_NAME);
}

void DepthOnlyPostPass::Setup(const RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
                              RenderTargetHandle depthHandle, ClearFlag clearFlag, const Color& clearColor,
                              PerObjectData configuration, bool dynamicbatching) {
    ConfigureTarget(colorHandle.Identifier(), depthHandle.Identifier());
    ConfigureClear(clearFlag, clearColor);
    descriptor = baseDescriptor;
    rendererConfiguration = configuration;
    dynamicBatching = dynamicbatching;
}

void DepthOnlyPostPass::SetupPass(const RenderTextureDescriptor& baseDescriptor, RenderTargetHandle colorHandle,
                                  RenderTargetHandle depthHandle) {
    // Clears nothing, because the depth already in the target must survive for this pass to add to
    // it.
    Setup(baseDescriptor, colorHandle, depthHandle, ClearFlag::None, Color::Black(), PerObjectData::None, true);
}

void DepthOnlyPostPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults& cullResults, RenderingData&) {
    const DrawSettings settings =
        CreateDrawRendererSettings(SortFlags::CommonOpaque, rendererConfiguration, dynamicBatching);
    DrawSampled(context, TAG, cullResults, settings, FILTER_SETTING);
}

PPExcludeStencilPass::PPExcludeStencilPass() {
    RegisterShaderPassName(PASSNAME);
}

void PPExcludeStencilPass::Setup(RenderTargetHandle sourceHandle, RenderTargetHandle depthHandle,
                                 PerObjectData configuration, bool dynamicbatching) {
    source = sourceHandle;
    depth = depthHandle;
    rendererConfiguration = configuration;
    dynamicBatching = dynamicbatching;
}

void PPExcludeStencilPass::Configure(CommandBuffer&, const RenderTextureDescriptor&) {
    // The target is set here and not in `Setup`, so the handles must have been stored before the
    // renderer configures the pass.
    ConfigureTarget(source.Identifier(), depth.Identifier());
}

void PPExcludeStencilPass::Execute(ScriptableRenderer&, RenderContext& context, CullResults& cullResults,
                                   RenderingData&) {
    const DrawSettings settings =
        CreateDrawRendererSettings(SortFlags::CommonOpaque, ForSceneQuality(rendererConfiguration), dynamicBatching);
    DrawSampled(context, TAG, cullResults, settings, opaqueFilterSettings);
}

}  // namespace Halvar::SRP
