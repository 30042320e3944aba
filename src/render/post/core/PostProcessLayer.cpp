/*
 * Draws one camera's post effects into a command buffer, after blending the volumes' settings into
 * bundles that the layer owns. Both render entry points fill the context first, then blend, then
 * draw; a flag lets the blend run once and is raised again at the end of Render. The picture
 * travels through context.source and context.destination, so a step that redirects the destination
 * to a temporary target puts the final one back afterwards. The built-in effects run in a fixed
 * order against one shared uber sheet, which ComposeUber finally draws with. Temporary targets are
 * released only after the last draw that reads them.
 */
#include "render/post/core/PostProcessLayer.h"

#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"
#include "render/pipeline/RenderingData.h"
#include "render/post/core/PostProcessManager.h"
#include "render/post/core/RuntimeUtilities.h"
#include "render/post/core/TextureLerper.h"
#include "render/post/effects/MWBlackScreen.h"
#include "render/post/effects/MWBloom.h"
#include "render/post/effects/MWColorGrading.h"
#include "render/post/effects/MWDepthOfField.h"
#include "render/post/effects/MWDizzyEffect.h"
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

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;
using Halvar::SRP::eGraphicsQuality;
using Halvar::SRP::HVPipeline;

namespace PostProcessing {
namespace {

const ShaderName kHdr = "_HDR";
const ShaderName kNoHdr = "_NO_HDR";
const ShaderName kRenderViewportScaleFactor = "_RenderViewportScaleFactor";
const ShaderName kHalfSizeSource = "_PostHalfSizeSource";
const ShaderName kStopNaN = "_StopNaN";

// Any one of these settings is enough: with bloom off and a quality other than High, a running cut
// scene still asks for the copy.
bool NeedsHalfSizeCopy() {
    return CustomGraphicsSettings::enablePPBloom || CustomGraphicsSettings::ppQuality == eGraphicsQuality::High ||
           CustomGraphicsSettings::isCutSceneOn || CustomGraphicsSettings::m_IsDofOn;
}

// An effect that did not run leaves its id at kNoBuffer, so callers can pass an id without testing
// it first.
void Release(CommandBuffer& cmd, int id) {
    if (id != PostProcessRenderContext::kNoBuffer) {
        cmd.ReleaseTemporaryRT(ShaderName(id));
    }
}

}  // namespace

// The bundles may already exist, from PrepareBundles or from an earlier enable with InitBundleOnce
// set, and are then kept with their state. The sheet factory and the target pool are made anew
// each time. The layer joins the pipeline last, when all that drawing needs is in place.
void PostProcessLayer::OnEnable() {
    if (!haveBundlesBeenInited) {
        InitBundles();
    }
    m_PropertySheetFactory = std::make_unique<PropertySheetFactory>();
    m_TargetPool = std::make_unique<TargetPool>();
    m_SettingsUpdateNeeded = true;
    HVPipeline::AddPostProcessLayer(*this);
}

// Bundles go away here unless InitBundleOnce asks to keep them for the next enable; OnDestroy
// drops them in either case.
void PostProcessLayer::OnDisable() {
    HVPipeline::RemovePostProcessLayer(*this);
    if (!InitBundleOnce) {
        ReleaseBundles();
    }
    if (m_PropertySheetFactory) {
        m_PropertySheetFactory->Release();
    }
    TextureLerper::instance().Clear();
}

void PostProcessLayer::OnDestroy() {
    ReleaseBundles();
}

// m_SortedBundles holds raw pointers to bundles that m_Bundles owns, so it has to be emptied
// together with it. Lowering the flag makes the next user, such as GetBundle or OnEnable, build
// everything again.
void PostProcessLayer::ReleaseBundles() {
    m_Bundles.clear();
    m_OverrideBundles.clear();
    m_SortedBundles.clear();
    haveBundlesBeenInited = false;
}

// Makes two bundles for each effect class the manager knows: one that the volumes are blended
// into, and one for GetOverrideBundle that the blend never touches. The lists of the injection
// points are rebuilt afterwards, because they point at the bundles made here.
void PostProcessLayer::InitBundles() {
    PostProcessManager& manager = PostProcessManager::instance();
    for (const auto& [type, attribute] : manager.settingsTypes) {
        const Handle<PostProcessEffectSettings> settings = PostProcessEffectSettings::Create(*type);
        m_Bundles.insert_or_assign(type, std::make_unique<PostProcessBundle>(settings, attribute));

        const Handle<PostProcessEffectSettings> overrides = PostProcessEffectSettings::Create(*type);
        overrides->SetAllOverridesTo(false, false);
        m_OverrideBundles.insert_or_assign(type, std::make_unique<PostProcessBundle>(overrides, attribute));
    }
    // The scene's lists name the effects of each injection point; the built-in effects have their own places.
    const auto rebuild = [this](PostProcessEvent evt, std::vector<SerializedBundleRef>& serialized) {
        std::vector<SerializedBundleRef>& sorted = sortedBundles(evt);
        sorted.clear();
        for (SerializedBundleRef& ref : serialized) {
            // A pointer from an earlier build may still be here; clearing it first means that a
            // name without a match ends as null.
            ref.bundle = nullptr;
            for (auto& [type, bundle] : m_Bundles) {
                if (type->FullName() == ref.assemblyQualifiedName && !bundle->attribute.builtinEffect &&
                    bundle->attribute.eventType == evt) {
                    ref.bundle = bundle.get();
                    // The entry is copied, so the pointer has to be set before this line. Drawing
                    // reads the sorted copies, not the saved lists, and keeps the order in which
                    // the scene names the effects.
                    sorted.push_back(ref);
                }
            }
        }
    };
    rebuild(PostProcessEvent::BeforeTransparent, m_BeforeTransparentBundles);
    rebuild(PostProcessEvent::BeforeStack, m_BeforeStackBundles);
    rebuild(PostProcessEvent::AfterStack, m_AfterStackBundles);
    haveBundlesBeenInited = true;
}

std::vector<SerializedBundleRef>& PostProcessLayer::sortedBundles(PostProcessEvent evt) {
    return m_SortedBundles[evt];
}

// Builds the bundles on demand, so it also works before the layer is enabled. The reference holds
// only until the bundles are released or built again, so don't keep it across a disable.
PostProcessBundle& PostProcessLayer::GetBundle(const Class& settingsType) {
    if (!haveBundlesBeenInited) {
        InitBundles();
    }
    std::unique_ptr<PostProcessBundle>* bundle = m_Bundles.TryGet(&settingsType);
    if (!bundle) {
        throw Error("The post layer has no bundle of {}.", settingsType.FullName());
    }
    return **bundle;
}

// These settings stay apart from the frame's blend: ReplaceData and OverrideSettings write to
// m_Bundles alone.
PostProcessBundle& PostProcessLayer::GetOverrideBundle(const Class& settingsType) {
    if (!haveBundlesBeenInited) {
        InitBundles();
    }
    std::unique_ptr<PostProcessBundle>* bundle = m_OverrideBundles.TryGet(&settingsType);
    if (!bundle) {
        throw Error("The post layer has no bundle of {}.", settingsType.FullName());
    }
    return **bundle;
}

void PostProcessLayer::ResetOverrideBundle() {
    for (auto& entry : m_OverrideBundles) {
        entry.second->settings->SetAllOverridesTo(false, false);
    }
}

void PostProcessLayer::ResetHistory() {
    for (auto& entry : m_Bundles) {
        entry.second->ResetHistory();
    }
}

bool PostProcessLayer::HasOpaqueOnlyEffects(PostProcessRenderContext& context) {
    return HasActiveEffects(PostProcessEvent::BeforeTransparent, context);
}

bool PostProcessLayer::HasActiveEffects(PostProcessEvent evt, PostProcessRenderContext& context) {
    for (const SerializedBundleRef& ref : sortedBundles(evt)) {
        if (ref.bundle && ref.bundle->settings->IsEnabledAndSupported(context)) {
            return true;
        }
    }
    return false;
}

// Must run before the blend and before any effect is asked whether it is enabled and supported,
// since both work with the context filled here.
void PostProcessLayer::SetupContext(PostProcessRenderContext& context) {
    const Handle<Camera> camera = context.camera();
    m_IsRenderingInSceneView = camera && camera->GetCameraType() == CameraType::SceneView;
    context.isSceneView = m_IsRenderingInSceneView;
    context.resources = m_Resources;
    context.propertySheets = m_PropertySheetFactory.get();
    context.antialiasing = antialiasingMode;
    context.physicalCamera = false;
    if (camera) {
        // Flags are only added to what the camera already asks for, so a mode set by other code
        // survives. For example, a mode of 1 and an enabled effect that needs 4 give 5.
        int mode = static_cast<int>(camera->GetDepthTextureMode());
        for (auto& entry : m_Bundles) {
            if (entry.second->settings->IsEnabled()) {
                mode |= static_cast<int>(entry.second->renderer().GetCameraFlags());
            }
        }
        camera->SetDepthTextureMode(static_cast<DepthTextureMode>(mode));
    }
    m_CurrentContext = &context;
    if (!context.resources) {
        Debugger::LogError("PP Layer Log : PostProcess render context.resources is null !!!!!!!!!!!");
    } else {
        TextureLerper::instance().SetShader(context.resources->shaders.texture2dLerp);
    }
}

void PostProcessLayer::UpdateSettings(PostProcessRenderContext& context) {
    if (!haveBundlesBeenInited) {
        InitBundles();
    }
    UpdateSettingsIfNeeded(context);
}

// Blends at most once between two calls of Render: if RenderOpaqueOnly has done it, the Render
// that follows reuses the result. ReplaceData has to come first, as it puts the defaults back.
// Without it the blend would start from last frame's result: a linear value with default 0, pulled
// halfway to 10, would be 5 in one frame and 7.5 in the next.
void PostProcessLayer::UpdateSettingsIfNeeded(PostProcessRenderContext& context) {
    if (!m_SettingsUpdateNeeded) {
        return;
    }
    // The context may come without a command buffer. The same test guards EndSample, so the two
    // stay paired.
    if (context.command) {
        context.command->BeginSample("VolumeBlending");
    }
    PostProcessManager& manager = PostProcessManager::instance();
    manager.ReplaceData(*this);
    if (const Handle<Camera> camera = context.camera()) {
        manager.UpdateSettings(*this, *camera);
    }
    if (context.command) {
        context.command->EndSample();
    }
    // The pool is made in OnEnable, while UpdateSettings can be called on a layer that has not
    // been enabled.
    if (m_TargetPool) {
        m_TargetPool->Reset();
    }
    Shader::Globals().SetFloat(kRenderViewportScaleFactor, 1);
    m_SettingsUpdateNeeded = false;
}

// Lays the settings of one volume over the layer's bundles. Parameters that the volume does not
// override keep what the defaults or earlier volumes gave them. The manager calls this from the
// lowest priority to the highest, so later calls have the last word. Parameters are paired by
// index, which works because both lists belong to the same settings class.
void PostProcessLayer::OverrideSettings(const std::vector<Handle<PostProcessEffectSettings>>& baseSettings,
                                        float interpFactor) {
    for (const Handle<PostProcessEffectSettings>& settings : baseSettings) {
        if (!settings || !settings->active) {
            continue;
        }
        // This asks the effect's settings, not the volume, whose own isGlobal is a separate
        // matter. One active effect of this kind is enough to send ComposeUber down the photo
        // filter path for the frame.
        const bool isGlobal = settings->IsGlobal();
        if (isGlobal) {
            m_HasFilter = true;
        }
        std::unique_ptr<PostProcessBundle>* bundle = m_Bundles.TryGet(&settings->GetClass());
        if (!bundle) {
            continue;
        }
        const std::vector<ParameterOverride*>& target = (*bundle)->settings->parameters();
        const std::vector<ParameterOverride*>& source = settings->parameters();
        for (size_t i = 0; i < source.size() && i < target.size(); ++i) {
            if (!source[i]->overrideState) {
                continue;
            }
            // Taking over the value first makes both ends of the interpolation equal, so the
            // factor no longer matters. With a current value of 2, a source of 10 and a factor of
            // 0.25, a linear parameter ends at 4, but at 10 for a global effect.
            if (isGlobal) {
                target[i]->SetValue(*source[i]);
            }
            // The target is both the start and the result, so each volume builds on what the ones
            // before it left.
            target[i]->Interp(*target[i], *source[i], interpFactor);
            target[i]->overrideState = true;
        }
    }
}

// Leaves m_SettingsUpdateNeeded down, so that a Render later in the frame draws with the same
// blended settings.
void PostProcessLayer::RenderOpaqueOnly(PostProcessRenderContext& context) {
    SetupContext(context);
    TextureLerper::instance().BeginFrame();
    UpdateSettingsIfNeeded(context);
    RenderList(sortedBundles(PostProcessEvent::BeforeTransparent), context, "OpaqueOnly");
}

void PostProcessLayer::Render(PostProcessRenderContext& context) {
    SetupContext(context);
    TextureLerper::instance().BeginFrame();
    UpdateSettingsIfNeeded(context);

    // An empty name means that no effect ran before the stack, and RenderBuiltins then has nothing
    // to release for it.
    ShaderName lastTarget;
    if (HasActiveEffects(PostProcessEvent::BeforeStack, context)) {
        lastTarget = RenderInjectionPoint(PostProcessEvent::BeforeStack, context, "BeforeStack");
    }
    RenderBuiltins(context, lastTarget);
    if (!breakBeforeColorGrading && HasActiveEffects(PostProcessEvent::AfterStack, context)) {
        const ShaderName afterTarget = RenderInjectionPoint(PostProcessEvent::AfterStack, context, "AfterStack");
        context.command->ReleaseTemporaryRT(afterTarget);
    }

    TextureLerper::instance().EndFrame();
    // Both flags belong to one frame. The next blend sets m_HasFilter again if a volume still
    // carries such an effect; left standing, it would keep the filter path on after that volume is
    // gone.
    m_HasFilter = false;
    m_SettingsUpdateNeeded = true;
}

// Draws the list into a temporary target and makes that target the source of the next step. The
// target is still in use on return, so the caller has to release it, itself or by handing it to
// RenderBuiltins.
ShaderName PostProcessLayer::RenderInjectionPoint(PostProcessEvent evt, PostProcessRenderContext& context,
                                                  std::string_view marker, ShaderName releaseTargetAfterUse) {
    const ShaderName tempTarget = m_TargetPool->Get();
    const RenderTarget finalDestination = context.destination;
    context.GetScreenSpaceTemporaryRT(tempTarget, 0, context.sourceFormat);
    context.destination = tempTarget;
    RenderList(sortedBundles(evt), context, marker);
    context.source = tempTarget;
    context.destination = finalDestination;
    if (releaseTargetAfterUse != ShaderName()) {
        context.command->ReleaseTemporaryRT(releaseTargetAfterUse);
    }
    return tempTarget;
}

void PostProcessLayer::RenderList(std::vector<SerializedBundleRef>& list, PostProcessRenderContext& context,
                                  std::string_view marker) {
    CommandBuffer& cmd = *context.command;
    cmd.BeginSample(marker);
    // The active effects are gathered first, because an effect has to know before it draws whether
    // it is the last. With three of them, the first draws source into T1, the second T1 into T2,
    // and the third T2 into the final destination. Each temporary is released once the effect that
    // reads it has recorded its draw.
    std::vector<PostProcessBundle*> active;
    for (const SerializedBundleRef& ref : list) {
        if (ref.bundle && ref.bundle->settings->IsEnabledAndSupported(context) &&
            (!context.isSceneView || ref.bundle->attribute.allowInSceneView)) {
            active.push_back(ref.bundle);
        }
    }
    // Each effect but the last draws into a temporary that the next one reads.
    const RenderTarget finalDestination = context.destination;
    ShaderName previous;
    for (size_t i = 0; i < active.size(); ++i) {
        const bool isLast = i + 1 == active.size();
        ShaderName temporary;
        if (!isLast) {
            temporary = m_TargetPool->Get();
            context.GetScreenSpaceTemporaryRT(temporary, 0, context.sourceFormat);
            context.destination = temporary;
        } else {
            context.destination = finalDestination;
        }
        active[i]->renderer().Render(context);
        if (previous != ShaderName()) {
            cmd.ReleaseTemporaryRT(previous);
        }
        if (!isLast) {
            context.source = temporary;
            previous = temporary;
        }
    }
    cmd.EndSample();
}

// Returns an id only when the effect drew into a temporary target, which the caller then has to
// release. kNoBuffer means either that the effect did not run or that it ran without such a
// target, so it does not tell whether the effect is on.
template <class T>
int PostProcessLayer::RenderEffect(PostProcessRenderContext& context, bool useTempTarget) {
    PostProcessBundle& effect = GetBundle<T>();
    if (!effect.settings->IsEnabledAndSupported(context)) {
        return PostProcessRenderContext::kNoBuffer;
    }
    if (m_IsRenderingInSceneView && !effect.attribute.allowInSceneView) {
        return PostProcessRenderContext::kNoBuffer;
    }
    if (!useTempTarget) {
        effect.renderer().Render(context);
        return PostProcessRenderContext::kNoBuffer;
    }
    const RenderTarget finalDestination = context.destination;
    const ShaderName tempTarget = m_TargetPool->Get();
    context.GetScreenSpaceTemporaryRT(tempTarget, 0, context.sourceFormat, FilterMode::Bilinear);
    context.destination = tempTarget;
    effect.renderer().Render(context);
    // Later effects now read this effect's output, while the destination is again the one the
    // caller set. The target must therefore live until the last of those reads.
    context.source = tempTarget;
    context.destination = finalDestination;
    return tempTarget.Id();
}

// Prepares the shared sheet and the context, runs the built-in effects, composes the picture and
// then frees the buffers. It takes over releaseTargetAfterUse and releases it on both paths. The
// result is kNoBuffer either way.
int PostProcessLayer::RenderBuiltins(PostProcessRenderContext& context, ShaderName releaseTargetAfterUse) {
    CommandBuffer& cmd = *context.command;
    if (!context.resources || !context.resources->shaders.uber) {
        // Nothing can compose the picture: it goes through as it is.
        cmd.Blit(context.source, context.destination);
        // The blit above still reads this target, so it can go only now.
        if (releaseTargetAfterUse != ShaderName()) {
            cmd.ReleaseTemporaryRT(releaseTargetAfterUse);
        }
        return PostProcessRenderContext::kNoBuffer;
    }
    PropertySheet& uberSheet = context.propertySheets->Get(context.resources->shaders.uber);
    const Handle<Camera> camera = context.camera();
    // A camera that draws into a texture gets 0; one without a target texture, or no camera at
    // all, gets 1. The value sits on the material, where ComposeUber can read it back after
    // covering it in the property block for a single pass.
    uberSheet.material->SetInt(LINEAR_TO_GAMMA, camera && camera->TargetTexture() ? 0 : 1);
    uberSheet.material->SetFloat(kStopNaN, stopNaNPropagation ? 1 : 0);
    // The factory's sheet outlives the frame. Keywords and properties from last time would
    // otherwise stay in force after the effect that set them is turned off.
    uberSheet.ClearKeywords();
    uberSheet.properties.Clear();
    context.uberSheet = &uberSheet;
    context.autoExposureTexture = &RuntimeUtilities::whiteTexture();
    context.bloomBufferNameIDs.clear();
    context.strokeBlurBufferNameIDs.clear();
    // An effect that does not run leaves its id at this value, and the releases at the end pass
    // over it.
    context.radialBlurBufferNameID = PostProcessRenderContext::kNoBuffer;
    context.heightFogBufferNameID = PostProcessRenderContext::kNoBuffer;
    context.freezeBufferNameID = PostProcessRenderContext::kNoBuffer;
    context.lightShaftBufferNameID = PostProcessRenderContext::kNoBuffer;
    context.depthOfFieldBufferNameID = PostProcessRenderContext::kNoBuffer;
    // Both are taken before motion blur runs, since that can replace context.source with a
    // temporary target.
    const RenderTarget finalDestination = context.destination;
    const RenderTarget cameraColor = context.source;
    cmd.BeginSample("BuiltinStack");

    const bool hdr = camera && camera->AllowHDR();
    // Keywords set through a command buffer are global and outlast this camera. Each branch
    // therefore turns one of the pair on and the other off, so that nothing remains from a camera
    // with the other setting.
    if (hdr) {
        cmd.EnableShaderKeyword(kHdr);
        cmd.DisableShaderKeyword(kNoHdr);
    } else {
        cmd.EnableShaderKeyword(kNoHdr);
        cmd.DisableShaderKeyword(kHdr);
    }

    // The only built-in effect that gets a target of its own. It runs first, so that the half-size
    // copy, the later effects and the composition all read the blurred picture through
    // context.source.
    const int motionBlurTarget = RenderEffect<MWMotionBlur>(context, true);

    const Handle<Material> copyStd = RuntimeUtilities::CopyStdMaterialForPPLayer(context);
    if (!copyStd) {
        Debugger::LogError("PP Layer Log : CopyStdMaterial ForPPLayer is null !!!!!!!!!!!");
    }
    bool madeHalfSize = false;
    // Without the copy material the frame goes on with no half-size picture. Sizes are halved by
    // integer division and kept at 1 or more: 1921 by 1 gives 960 by 1.
    if (NeedsHalfSizeCopy() && copyStd) {
        cmd.GetTemporaryRT(kHalfSizeSource, std::max(1, context.width / 2), std::max(1, context.height / 2), 0,
                           FilterMode::Bilinear, context.sourceFormat);
        cmd.Blit(context.source, kHalfSizeSource, copyStd, 1);
        context.optimalSource = kHalfSizeSource;
        context.hasOptimalSource = true;
        madeHalfSize = true;
    } else {
        // optimalSource keeps what it held before, so this flag alone tells an effect whether it
        // may be read.
        context.hasOptimalSource = false;
    }

    // These calls ask for no temporary target, so RenderEffect leaves source and destination as
    // they are and the order matters only for what the effects leave in the context and the uber
    // sheet.
    RenderEffect<MWDepthOfField>(context);
    RenderEffect<MWHeightFog>(context);
    RenderEffect<MWWaterEffect>(context);
    RenderEffect<MWBloom>(context);
    RenderEffect<MWStroke>(context);
    RenderEffect<MWLightShaft>(context);
    RenderEffect<MWRadialBlur>(context);
    RenderEffect<MWFreeze>(context);
    RenderEffect<MWVignette>(context);
    RenderEffect<MWGlitchEffect>(context);
    RenderEffect<MWDizzyEffect>(context);
    // The switch leaves out colour grading here and the after-stack effects in Render; tone
    // mapping and the black screen still run.
    if (!breakBeforeColorGrading) {
        RenderEffect<MWColorGrading>(context);
    }
    RenderEffect<MWToneMapping>(context);
    RenderEffect<MWBlackScreen>(context);

    const bool excludes = context.cameraData && context.cameraData->requiresPPExclude;
    // Stays empty unless the picture needs a pass in between, for a filter or for excluded
    // objects. ComposeUber takes an empty name as the sign to draw straight to the destination.
    ShaderName fullSize;
    if (m_HasFilter || excludes) {
        fullSize = m_TargetPool->Get();
        context.GetScreenSpaceTemporaryRT(fullSize, 0, context.sourceFormat, FilterMode::Bilinear);
    }
    ComposeUber(context, fullSize, cameraColor);

    context.source = context.destination;
    context.destination = finalDestination;

    // All releases wait until here, because the composition may read any of these buffers.
    if (releaseTargetAfterUse != ShaderName()) {
        cmd.ReleaseTemporaryRT(releaseTargetAfterUse);
    }
    for (const int id : context.bloomBufferNameIDs) {
        Release(cmd, id);
    }
    Release(cmd, context.radialBlurBufferNameID);
    Release(cmd, context.freezeBufferNameID);
    Release(cmd, context.waterEffectBufferNameID);
    Release(cmd, context.lightShaftBufferNameID);
    Release(cmd, context.heightFogBufferNameID);
    Release(cmd, motionBlurTarget);
    Release(cmd, context.depthOfFieldBufferNameID);
    if (madeHalfSize) {
        cmd.ReleaseTemporaryRT(kHalfSizeSource);
    }
    if (fullSize != ShaderName()) {
        cmd.ReleaseTemporaryRT(fullSize);
    }
    for (const int id : context.strokeBlurBufferNameIDs) {
        Release(cmd, id);
    }
    cmd.EndSample();
    return PostProcessRenderContext::kNoBuffer;
}

// Draws the finished picture in one of three ways: through the photo filters, around excluded
// objects, or directly. Filters win when both of the first two apply. If a filter is wanted but
// its shader is missing, the direct way is taken, since the second test also requires that no
// filter is set. ApplyFlip gets true only for the draw that ends in context.destination.
void PostProcessLayer::ComposeUber(PostProcessRenderContext& context, ShaderName fullSize, RenderTarget cameraColor) {
    CommandBuffer& cmd = *context.command;
    PropertySheet& uberSheet = *context.uberSheet;
    if (m_HasFilter && context.resources->shaders.uberPhotoFilter) {
        RuntimeUtilities::ApplyFlip(context, uberSheet.properties);
        // The filters work on the finished picture, so the uber pass goes to fullSize first and
        // the filter pass reads it from there.
        RuntimeUtilities::BlitFullscreenTriangle(cmd, context.source, fullSize, uberSheet, 0, true);
        PropertySheet& filterSheet = context.propertySheets->Get(context.resources->shaders.uberPhotoFilter);
        // The six filters share this sheet, so it is emptied and put in the context before the
        // first of them runs.
        filterSheet.ClearKeywords();
        filterSheet.properties.Clear();
        context.uberSheetFilter = &filterSheet;
        cmd.BeginSample("PPFilter");
        RenderEffect<ToneGrayscale>(context);
        RenderEffect<FilmicGrayscale>(context);
        RenderEffect<PencilSketch>(context);
        RenderEffect<FilmicFilter>(context);
        RenderEffect<WarmToneFilter>(context);
        RenderEffect<CoolToneFilter>(context);
        RuntimeUtilities::ApplyFlip(context, filterSheet.properties, true);
        RuntimeUtilities::BlitFullscreenTriangle(cmd, fullSize, context.destination, filterSheet, 0, true);
        cmd.EndSample();
        return;
    }
    if (fullSize != ShaderName() && !m_HasFilter) {
        // The picture comes back into the scene's own colour target, whose stencil marks the excluded objects; they
        // keep their colour. It is encoded only on its way to the destination.
        const Handle<Material> copyStd = RuntimeUtilities::CopyStdMaterialForPPLayer(context);
        // The next pass writes to cameraColor, which may be the very target that context.source
        // names. The copy keeps that pass from reading the target it draws into.
        cmd.Blit(context.source, fullSize, copyStd, 0);
        RuntimeUtilities::ApplyFlip(context, uberSheet.properties);
        // A value in the property block hides the material's for this draw and leaves the material
        // unchanged. With 1 on the material, the uber pass runs with 0 and the copy pass below
        // with 1, so the conversion happens once and not twice.
        uberSheet.properties.SetInt(LINEAR_TO_GAMMA, 0);
        RuntimeUtilities::BlitFullscreenTriangle(cmd, fullSize, cameraColor, context.depth, uberSheet, 0, false);
        PropertySheet& copySheet = context.propertySheets->Get(context.resources->shaders.copy);
        copySheet.properties.Clear();
        copySheet.properties.SetInt(LINEAR_TO_GAMMA, uberSheet.material->GetInt(LINEAR_TO_GAMMA));
        RuntimeUtilities::ApplyFlip(context, copySheet.properties, true);
        RuntimeUtilities::BlitFullscreenTriangle(cmd, cameraColor, context.destination, copySheet, 0, false);
        return;
    }
    RuntimeUtilities::ApplyFlip(context, uberSheet.properties, true);
    RuntimeUtilities::BlitFullscreenTriangle(cmd, context.source, context.destination, uberSheet, 0, true);
}

// Only the name is saved; InitBundles finds the pointer again on each build.
void SerializedBundleRef::Describe(ClassBuilder<SerializedBundleRef>& type) {
    type.Field("assemblyQualifiedName", &SerializedBundleRef::assemblyQualifiedName, Saved);
}

// Run-time state such as m_SortedBundles and haveBundlesBeenInited is not described, because
// InitBundles makes it anew.
void PostProcessLayer::Describe(ClassBuilder<PostProcessLayer>& type) {
    type.Requires<Camera>()
        .Field("volumeTrigger", &PostProcessLayer::volumeTrigger, Saved | Scripted)
        .Field("volumeLayer", &PostProcessLayer::volumeLayer, Saved | Scripted)
        .Field("stopNaNPropagation", &PostProcessLayer::stopNaNPropagation, Saved | Scripted)
        .Field("isPPExcludeRequired", &PostProcessLayer::isPPExcludeRequired, Saved | Scripted)
        .Field("antialiasingMode", &PostProcessLayer::antialiasingMode, Saved | Scripted)
        .Field("m_Resources", &PostProcessLayer::m_Resources, Saved)
        .Field("breakBeforeColorGrading", &PostProcessLayer::breakBeforeColorGrading, Saved | Scripted)
        .Field("m_BeforeTransparentBundles", &PostProcessLayer::m_BeforeTransparentBundles, Saved)
        .Field("m_BeforeStackBundles", &PostProcessLayer::m_BeforeStackBundles, Saved)
        .Field("m_AfterStackBundles", &PostProcessLayer::m_AfterStackBundles, Saved)
        .Field("InitBundleOnce", &PostProcessLayer::InitBundleOnce, Saved | Scripted)
        .Method("ResetHistory", &PostProcessLayer::ResetHistory, Scripted)
        .Method("ResetOverrideBundle", &PostProcessLayer::ResetOverrideBundle, Scripted);
}

}  // namespace PostProcessing
