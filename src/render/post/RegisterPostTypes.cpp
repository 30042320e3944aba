/*
 * Tells the engine's type registry about the post stack's enumerations, settings, volumes and
 * timeline classes, then declares the effects, each as a settings class paired with its renderer.
 * Declare registers the settings class itself and appends an entry to one static list, so the
 * order of the calls below is the order of that list. Run it once: a second run would append every
 * effect again.
 */
#include "render/post/RegisterPostTypes.h"

#include "render/post/core/PostProcessLayer.h"
#include "render/post/core/PostProcessProfile.h"
#include "render/post/core/PostProcessResources.h"
#include "render/post/core/PostProcessVolume.h"
#include "render/post/core/RuntimeUtilities.h"
#include "render/post/drivers/MWBulletTime.h"
#include "render/post/drivers/MWDepthForCamera.h"
#include "render/post/drivers/MWPostProcessTrack.h"
#include "render/post/drivers/PostProcessForPlotCamera.h"
#include "render/post/drivers/TimelineControl.h"
#include "render/post/effects/MWBlackScreen.h"
#include "render/post/effects/MWBloom.h"
#include "render/post/effects/MWColorGrading.h"
#include "render/post/effects/MWDepthOfField.h"
#include "render/post/effects/MWDizzyEffect.h"
#include "render/post/effects/MWFishEyeLens.h"
#include "render/post/effects/MWFreeze.h"
#include "render/post/effects/MWGlitchEffect.h"
#include "render/post/effects/MWHeightFog.h"
#include "render/post/effects/MWLightShaft.h"
#include "render/post/effects/MWMotionBlur.h"
#include "render/post/effects/MWRadialBlur.h"
#include "render/post/effects/MWStroke.h"
#include "render/post/effects/MWToneMapping.h"
#include "render/post/effects/MWVignette.h"
#include "render/post/effects/MWWaterEffect.h"
#include "render/post/filters/PhotoFilters.h"
#include "render/post/skin/SSSSKernelResources.h"
#include "render/post/skin/SSSSManager.h"

using namespace PostProcessing;

void brask::render::RegisterPostTypes() {
    // Goes first, so that the parameter classes are known before the settings whose fields use
    // them, such as `enabled`, a BoolParameter.
    RegisterParameterTypes();
    // Enumerators are listed by hand, so one added to the enum has to be added here as well.
    BRASK_ENUM(PostProcessEvent, BeforeTransparent, BeforeStack, AfterStack);
    BRASK_ENUM(Antialiasing, None, FastApproximateAntialiasing, SubpixelMorphologicalAntialiasing,
               TemporalAntialiasing);
    // MWStrokeRenderer is registered here and is also handed to Declare below. The other renderers
    // given to Declare are in none of these Register lists.
    engine::Register<PostProcessEffectSettings, PhotoFilterSettings, PostProcessProfile, PostProcessVolume,
                     PostProcessLayer, PostProcessResources, RuntimeUtilities, MWStrokeRenderer, SSSSKernelResources,
                     KernelCalculate, SSSSManager>();
    // Qualified by namespace, because the using directive above covers PostProcessing only.
    engine::Register<BraskEngine::MWDepthForCamera, BraskEngine::PostProcessForPlotCamera>();
    // Being in this list does not make something an effect of the stack. MWBloomS is registered
    // here, but it is the Declare of MWBloom below that adds the list entry.
    engine::Register<MWBlackScreenS, MWBloomS, MWColorGradingS, MWDepthOfFiledS, ToneGrascaleS, FilmicGrayscaleS,
                     MWFishEyelensS, MWFreezeS, MWHeightFogS, MWLightShaftS, MWMotionBlurS, MWRadialBlurS,
                     MWWaterEffectS, MWGlitchEffectS, MWDizzyEffectS, MWToneMappingS, MWVignetteS, TimelineControl>();
    engine::Register<MWBulletTimeTrack, MWBulletTimeClipAsset, MWBulletTimePlayable, MWTimelineBulletTime>();
    engine::Register<MWPostProcessBlendInfo, MWPostProcessBlends, MWPostProcessTrack, MWPostProcessClipAsset,
                     MWPostProcessPlayable, MWTimelinePostProcess>();

    // Declare has no default for the event, so each call passes this one; no effect here runs at
    // BeforeTransparent or BeforeStack.
    constexpr PostProcessEvent kAfterStack = PostProcessEvent::AfterStack;
    // For allowInSceneView, which is true unless given. Depth of field and motion blur are the two
    // that pass it.
    constexpr bool kNotInSceneView = false;
    // No renderer is made here. The entry keeps a function that makes an MWBlackScreenRenderer,
    // and a bundle calls it on first use. The two classes of a pair must belong together, since a
    // renderer casts the bundle's settings to its own settings type.
    PostProcessAttribute::Declare<MWBlackScreen, MWBlackScreenRenderer>(kAfterStack, "Morwen/BlackScreen");
    PostProcessAttribute::Declare<MWBloom, MWBloomRenderer>(kAfterStack, "Morwen/Bloom");
    PostProcessAttribute::Declare<MWColorGrading, MWColorGradingRenderer>(kAfterStack, "Morwen/Color Grading");
    PostProcessAttribute::Declare<MWDepthOfField, DepthOfFieldRenderer>(kAfterStack, "Morwen/Depth of Field",
                                                                        kNotInSceneView);
    PostProcessAttribute::Declare<MWDizzyEffect, MWDizzyEffectRenderer>(kAfterStack, "Morwen/DizzyEffect");
    PostProcessAttribute::Declare<MWFishEyeLens, MWFishEyeLensRenderer>(kAfterStack, "Morwen/FishEyeLens");
    PostProcessAttribute::Declare<MWFreeze, MWFreezeRenderer>(kAfterStack, "Morwen/Freeze");
    PostProcessAttribute::Declare<MWGlitchEffect, MWGlitchEffectRenderer>(kAfterStack, "Morwen/GlitchEffect");
    PostProcessAttribute::Declare<MWHeightFog, MWHeightFogRenderer>(kAfterStack, "Morwen/HeightFog");
    PostProcessAttribute::Declare<MWLightShaft, MWLightShaftRenderer>(kAfterStack, "Morwen/LightShaft");
    PostProcessAttribute::Declare<MWMotionBlur, MWMotionBlurRenderer>(kAfterStack, "Morwen/MotionBlur",
                                                                      kNotInSceneView);
    PostProcessAttribute::Declare<MWRadialBlur, MWRadialBlurRenderer>(kAfterStack, "Morwen/RadialBlur");
    PostProcessAttribute::Declare<MWStroke, MWStrokeRenderer>(kAfterStack, "Morwen/Stroke");
    PostProcessAttribute::Declare<MWToneMapping, MWToneMappingRenderer>(kAfterStack, "Morwen/ToneMapping");
    PostProcessAttribute::Declare<MWVignette, MWVignetteRenderer>(kAfterStack, "Morwen/Vignette");
    PostProcessAttribute::Declare<MWWaterEffect, MWWaterEffectRenderer>(kAfterStack, "Morwen/WaterEffect");
    // The PhotoFilters prefix is menu text and no more to Declare, which stores it as given. An
    // effect snaps to a volume's values because its settings class answers true to IsGlobal, not
    // because of this path.
    PostProcessAttribute::Declare<ToneGrayscale, ToneGrayscaleRenderer>(kAfterStack, "PhotoFilters/ToneGrayscale");
    PostProcessAttribute::Declare<FilmicGrayscale, FilmicGrayscaleRenderer>(kAfterStack,
                                                                            "PhotoFilters/FilmicGrayscale");
    PostProcessAttribute::Declare<PencilSketch, PencilSketchRenderer>(kAfterStack, "PhotoFilters/PencilSketch");
    PostProcessAttribute::Declare<FilmicFilter, FilmicFilterRenderer>(kAfterStack, "PhotoFilters/FilmicFilter");
    PostProcessAttribute::Declare<WarmToneFilter, WarmToneFilterRenderer>(kAfterStack, "PhotoFilters/WarmToneFilter");
    PostProcessAttribute::Declare<CoolToneFilter, CoolToneFilterRenderer>(kAfterStack, "PhotoFilters/CoolToneFilter");
}
