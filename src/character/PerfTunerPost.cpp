/*
 * Reads and writes effect settings in a post-process volume's profile, either at once or as a
 * tween. The methods that take a volume find their effect through EffectOf and do nothing when the
 * volume, profile or effect is absent, so callers need no checks of their own. TweenValue drives
 * the timed changes and holds the effect by handle, since the effect may be gone before the tween
 * ends. Only ChangePostProcess switches an effect's active flag; the others change parameter
 * values and leave that flag as it is.
 */
#include "character/PerfTuner.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "render/pipeline/HVPipeline.h"
#include "render/post/core/PostProcessLayer.h"
#include "render/post/core/PostProcessManager.h"
#include "render/post/core/PostProcessProfile.h"
#include "render/post/core/PostProcessVolume.h"
#include "render/post/drivers/MWDepthForCamera.h"
#include "render/post/effects/MWBloom.h"
#include "render/post/effects/MWColorGrading.h"
#include "render/post/effects/MWDepthOfField.h"
#include "render/post/effects/MWHeightFog.h"
#include "render/post/effects/MWRadialBlur.h"
#include "render/post/filters/PhotoFilters.h"

using namespace engine;
using namespace PostProcessing;
using BraskEngine::MWDepthForCamera;

namespace {

// The one type number that ChangePostProcess acts on; other numbers are ignored.
constexpr int kRadialBlur = 1;

/// The effect of that type in the volume's profile, or none.
template <class T>
Handle<T> EffectOf(Handle<PostProcessVolume> volume) {
    if (!volume) {
        return nullptr;
    }
    const Handle<PostProcessProfile> profile = volume->profile();
    T* settings = nullptr;
    // The profile is tested before it is asked, and settings is used only when the lookup reports
    // success.
    return profile && profile->TryGetSettings(settings) ? Handle<T>(settings) : nullptr;
}

/// Tweens one float value of an effect from `from` to `to`; it stops with the effect.
template <class T>
TweenPtr TweenValue(Handle<T> effect, FloatParameter T::* parameter, float from, float to, float seconds) {
    // The handle is captured by value and tested on each step, so a step that comes after the
    // effect has died writes nothing.
    return Tweens::Between<float>(from, to, seconds, [effect, parameter](float value) {
        if (effect) {
            ((*effect).*parameter).value = value;
        }
    });
}

}  // namespace

// The meaning of sec depends on enable: with true it is the blur offset, with false the fade time.
// Calling with (1, true, 0.3) sets the offset to 0.3 at once; a later (1, false, 2) takes it from
// 0.3 to 0 over 2 seconds.
void PerfTuner::ChangePostProcess(Handle<PostProcessVolume> volume, int type, bool enable, float sec) {
    if (type != kRadialBlur) {
        return;
    }
    const Handle<MWRadialBlur> blur = EffectOf<MWRadialBlur>(volume);
    if (!blur) {
        return;
    }
    if (enable) {
        blur->active = true;
        // Here the fourth argument is the offset itself.
        blur->m_RadialBlurOffset.value = sec;
        return;
    }
    // The effect stays active during the fade, or the shrinking blur would not show; it is
    // switched off only on completion. The fade starts from the current offset, which avoids a
    // jump.
    TweenValue(blur, &MWRadialBlur::m_RadialBlurOffset, blur->m_RadialBlurOffset.value, 0, sec)->OnComplete([blur] {
        // Completion can also come after the effect is gone, hence the second test.
        if (blur) {
            blur->active = false;
        }
    });
}

void PerfTuner::SetPostProcessMWDepthOfFieldFocusDistance(Handle<PostProcessVolume> volume, float value) {
    if (const Handle<MWDepthOfField> depth = EffectOf<MWDepthOfField>(volume)) {
        depth->focusDistance.value = value;
    }
}

void PerfTuner::SetPostProcessMWDepthOfFieldBokehRadius(Handle<PostProcessVolume> volume, float value) {
    if (const Handle<MWDepthOfField> depth = EffectOf<MWDepthOfField>(volume)) {
        depth->bokehRadius.value = value;
    }
}

void PerfTuner::SetPostProcessMWColorGradingPostExposure(Handle<PostProcessVolume> volume, float value) {
    if (const Handle<MWColorGrading> grading = EffectOf<MWColorGrading>(volume)) {
        grading->postExposure.value = value;
    }
}

// Reads the exposure from the single highest-priority volume for the main camera's layer, not a
// blend of several. A result of 0 can mean a real exposure of 0 or that the layer, volume or
// effect is missing; callers cannot tell these apart.
float PerfTuner::GetPostProcessExposureValue() {
    const Handle<PostProcessLayer> layer = Halvar::SRP::HVPipeline::GetPostProcessLayer(Camera::Main());
    // The layer is dereferenced for the volume lookup below, so a missing one has to end here.
    if (!layer) {
        return 0;
    }
    PostProcessVolume* volume = PostProcessManager::instance().GetHighestPriorityVolume(*layer);
    // A null volume needs no test of its own: EffectOf turns it into an empty handle.
    const Handle<MWColorGrading> grading = EffectOf<MWColorGrading>(volume);
    return grading ? grading->postExposure.value : 0;
}

void PerfTuner::ChangeToneGrayscalePostProcess(Handle<PostProcessVolume> volume, bool open, float sec) {
    if (const Handle<ToneGrayscale> tone = EffectOf<ToneGrayscale>(volume)) {
        // The tween starts from a fixed end, not from the current strength: opening runs 0 to 1,
        // closing 1 to 0. Closing an effect that stands at 0.4 therefore begins at 1.
        TweenValue(tone, &ToneGrayscale::strength, open ? 0.0f : 1.0f, open ? 1.0f : 0.0f, sec);
    }
}

// The arguments come as four start values, then four end values, in the same order: threshold,
// intensity, soft knee, offset.
void PerfTuner::setMWBloomPostProcess(Handle<PostProcessVolume> volume, float sec, float fromThreshold,
                                      float fromIntensity, float fromSoftKnee, float fromOffset, float toThreshold,
                                      float toIntensity, float toSoftKnee, float toOffset) {
    const Handle<MWBloom> bloom = EffectOf<MWBloom>(volume);
    if (!bloom) {
        return;
    }
    // Writing the start values here makes them count at once, whatever the time of the first tween
    // step.
    bloom->m_BloomThreshold.value = fromThreshold;
    bloom->m_BloomIntensity.value = fromIntensity;
    bloom->m_BloomSoftKnee.value = fromSoftKnee;
    bloom->m_BloomOffset.value = fromOffset;
    // Four separate tweens with the same duration, one for each parameter, so the values move
    // together.
    TweenValue(bloom, &MWBloom::m_BloomThreshold, fromThreshold, toThreshold, sec);
    TweenValue(bloom, &MWBloom::m_BloomIntensity, fromIntensity, toIntensity, sec);
    TweenValue(bloom, &MWBloom::m_BloomSoftKnee, fromSoftKnee, toSoftKnee, sec);
    TweenValue(bloom, &MWBloom::m_BloomOffset, fromOffset, toOffset, sec);
}

// Sets the values immediately. A bloom tween still running on the same effect goes on writing
// threshold, intensity, soft knee and offset over them; iterator and colour are not tweened.
void PerfTuner::setMWBloomPP(Handle<PostProcessVolume> volume, float threshold, float intensity, float softKnee,
                             float offset, int iterator, const Color& color) {
    if (const Handle<MWBloom> bloom = EffectOf<MWBloom>(volume)) {
        bloom->m_BloomThreshold.value = threshold;
        bloom->m_BloomIntensity.value = intensity;
        bloom->m_BloomSoftKnee.value = softKnee;
        bloom->m_BloomOffset.value = offset;
        bloom->m_BloomIterator.value = iterator;
        bloom->m_BloomColor.value = color;
    }
}

void PerfTuner::setMWFogPP(Handle<PostProcessVolume> volume, float height, float density, float fallOff,
                           float maxOpacity, float startDistance, float cutoffDistance, const Color& color) {
    if (const Handle<MWHeightFog> fog = EffectOf<MWHeightFog>(volume)) {
        fog->m_FogHeight.value = height;
        fog->m_FogDensity.value = density;
        fog->m_FogHeightFallOff.value = fallOff;
        fog->m_FogMaxOpacity.value = maxOpacity;
        fog->m_FogStartDistance.value = startDistance;
        fog->m_FogCutoffDistance.value = cutoffDistance;
        fog->m_FogColor.value = color;
    }
}

void PerfTuner::setMWColorGradingPP(Handle<PostProcessVolume> volume, float toeStrength, float toeLength,
                                    float shoulderStrength, float shoulderLength, float shoulderAngle, float gamma) {
    if (const Handle<MWColorGrading> grading = EffectOf<MWColorGrading>(volume)) {
        grading->toneCurveToeStrength.value = toeStrength;
        grading->toneCurveToeLength.value = toeLength;
        grading->toneCurveShoulderStrength.value = shoulderStrength;
        grading->toneCurveShoulderLength.value = shoulderLength;
        grading->toneCurveShoulderAngle.value = shoulderAngle;
        grading->toneCurveGamma.value = gamma;
    }
}

void PerfTuner::setMWToneGrayscalePP(Handle<PostProcessVolume> volume, bool open, float sec, const Color& darkTone,
                                     const Color& brightTone, float brightness) {
    if (const Handle<ToneGrayscale> tone = EffectOf<ToneGrayscale>(volume)) {
        // Tones and brightness go in before the fade starts, so the strength tween blends towards
        // the new look from its first step.
        tone->lowkeyToneColor.value = darkTone;
        tone->highkeyToneColor.value = brightTone;
        tone->brightness.value = brightness;
        // Passes the volume, not the effect, so the effect is looked up a second time there.
        ChangeToneGrayscalePostProcess(volume, open, sec);
    }
}

void PerfTuner::PostProcessLayerInitBundles(Handle<GameObject> go) {
    // The conditional covers a null object, and the if covers an object without the component;
    // both end quietly.
    if (const Handle<PostProcessLayer> layer = go ? go->GetComponent<PostProcessLayer>() : nullptr) {
        layer->PrepareBundles();
    }
}

void PerfTuner::PreheatMWDepthForCamera(Handle<GameObject> go) {
    // Same two-stage test as in PostProcessLayerInitBundles, for a different component.
    if (const Handle<MWDepthForCamera> depth = go ? go->GetComponent<MWDepthForCamera>() : nullptr) {
        depth->Preheat();
    }
}
