/*
 * Registers the pipeline's enums and then its classes with the engine's type system, in one call.
 * The constants are listed by hand, so one added to an enum must be added here as well.
 */
#include "render/pipeline/RegisterPipelineTypes.h"

#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipelineAsset.h"
#include "render/pipeline/RemoteInspectorHelper.h"
#include "render/pipeline/ScriptableRenderer.h"
#include "render/pipeline/passes/FarViewItem.h"
#include "render/pipeline/setups/HVUIRendererSetup.h"
#include "render/pipeline/setups/UIPainterRendererSetup.h"

using namespace Halvar::SRP;

void brask::render::RegisterPipelineTypes() {
    // The full name is set by hand to put the enum under `Grade`, as for the next one; the other
    // enums keep what the macro gives them.
    BRASK_ENUM(eGradeSettingLevel, Low, Medium, High, Supreme).fullName = "Grade.eGradeSettingLevel";
    BRASK_ENUM(eGradeLevelOffset, None, One, Two).fullName = "Grade.eGradeLevelOffset";
    BRASK_ENUM(eGraphicsQuality, Low, Medium, High);
    BRASK_ENUM(Downsampling, None, _2xBilinear, _4xBox, _4xBilinear);
    // Listed in declaration order, which is not value order here: PerVertex is 2 and PerPixel 1.
    BRASK_ENUM(LightRenderingMode, Disabled, PerVertex, PerPixel);
    BRASK_ENUM(ShadowCascades, NO_CASCADES, TWO_CASCADES, FOUR_CASCADES);
    BRASK_ENUM(ShadowResolution, _256, _512, _1024, _2048, _4096);
    BRASK_ENUM(MaterialHandles, Error, DepthCopy, Sampling, Blit, ScreenSpaceShadow, GammaToLinear, DepthSimpleReplace,
               UIPainterFinalBlit, UI3D, SeparableSubsurfaceScatter, ExtraShadowMap, Count);

    engine::Register<CustomGraphicsSettings, HVPipelineAsset, HVPipelineResources, HVPipelineEditorResources,
                     HVRendererSetup, HVUIRendererSetup, UIPainterRendererSetup, FarViewItemCompnent>();
    engine::Register<BraskEngine::RemoteInspectorHelper>();
}
