/*
 * Copies the values keyed by a cut-scene's timeline into live post-processing settings once a
 * frame, and drives the game's speed alongside. Update does the work: it handles the time scale
 * first, then, if a profile is assigned, runs one setter per effect, which pairs a record of the
 * component with a cached handle to the matching settings object. An effect whose settings the
 * profile lacks is skipped, not created. Colour grading is the exception, since its exposure
 * leaves through the static TimelinePostExposure, which enabling and disabling reset. The Describe
 * functions at the end register the fields for saving and scripts.
 */
#include "render/post/drivers/TimelineControl.h"

#include "engine/graphics/Texture.h"
#include "engine/scene/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "render/post/core/PostProcessProfile.h"
#include "render/post/effects/MWBlackScreen.h"
#include "render/post/effects/MWBloom.h"
#include "render/post/effects/MWDepthOfField.h"
#include "render/post/effects/MWDizzyEffect.h"
#include "render/post/effects/MWFishEyeLens.h"
#include "render/post/effects/MWFreeze.h"
#include "render/post/effects/MWGlitchEffect.h"
#include "render/post/effects/MWHeightFog.h"
#include "render/post/effects/MWLightShaft.h"
#include "render/post/effects/MWMotionBlur.h"
#include "render/post/effects/MWRadialBlur.h"
#include "render/post/effects/MWToneMapping.h"
#include "render/post/effects/MWVignette.h"
#include "render/post/effects/MWWaterEffect.h"
#include "render/post/filters/PhotoFilters.h"

#include <algorithm>

using namespace engine;
namespace PP = PostProcessing;

// Shared by all instances because it is static: whichever control ran SetColorGrading last decides
// the value. The start value matches the reset in OnEnable and OnDisable, so a reader sees no
// request before the first cut-scene.
float TimelineControl::TimelinePostExposure = -1;
// Stays null until it is connected, which is why Update tests the pointer before calling through
// it; the game's own time scale is set even without it.
void (*TimelineControl::SetDirectorTimeScale)(Handle<PlayableDirector>, float) = nullptr;

namespace {

/// The profile's first settings of that kind, cached in `cached`; null while the profile has none.
template <class T>
T* Fetch(Handle<T>& cached, PP::PostProcessProfile& profile) {
    // Searches the profile only while the handle tests false, so once a lookup succeeds, later
    // frames cost one test. A failed lookup is repeated on the next call, so settings added to the
    // profile later are still picked up.
    if (!cached) {
        cached = profile.GetSetting<T>();
    }
    return cached.Get();
}

}  // namespace

// Drops any exposure left in the static, so a control that starts with colour grading switched off
// does not show an old value before its first Update.
void TimelineControl::OnEnable() {
    TimelinePostExposure = -1;
}

// Withdraws the exposure request. SetColorGrading is reached only from Update, so once a control's
// updates stop, it has no other way to put the static back to -1.
void TimelineControl::OnDisable() {
    TimelinePostExposure = -1;
}

// Handles the time scale before the profile check, so a control without MWEffects can still change
// the game's speed. The setters that follow share no state with one another: each reads its own
// record and writes its own target, so their order does not affect the result. A new effect needs
// its call added here.
void TimelineControl::Update() {
    if (IsOpenTimeScale) {
        // Written again each frame while the switch is on, so a keyed TimeScale is followed as it
        // changes: keys going from 1 to 0.25 slow the game step by step. With the switch off, this
        // method touches neither the game's speed nor the director's.
        Time::SetTimeScale(TimeScale);
        // A director that has not played yet has no graph to speed up; it takes the speed on the next frame.
        if (mPlayable && mPlayable->GetGraph() && SetDirectorTimeScale) {
            SetDirectorTimeScale(mPlayable, TimeScale);
        }
    }
    // The setters that need the profile dereference MWEffects without a test of their own, so this
    // return is what keeps them from an empty handle.
    if (!MWEffects) {
        return;
    }
    SetBlackScreen();
    SetBloom();
    SetColorGrading();
    SetDepthOfField();
    SetToneGrayscale();
    SetFilmicGrayscale();
    SetFishEyeLens();
    SetFreeze();
    SetHeightFog();
    SetLightShaft();
    SetMotionBlur();
    SetRadialBlur();
    SetWaterEffect();
    SetGlitchEffect();
    SetDizzyEffect();
    SetToneMapping();
    SetVignette();
}

// Shows the pattern of most setters below: fetch the settings, return if the profile has none,
// copy the switch to active, then pass the values on. The values are written even while the switch
// is off, so the settings already hold the current keys on the frame it turns on.
void TimelineControl::SetBlackScreen() {
    // Inside the class, plain MWBlackScreen names the record member, so the settings type of the
    // same name has to be reached through PP::. The same holds for the other effects whose record
    // and settings share a name.
    PP::MWBlackScreen* s = Fetch(m_blackScreen, *MWEffects);
    if (!s) {
        return;
    }
    s->active = MWBlackScreen.IsUseBlackScreen;
    s->m_BlackScreenPercent.Override(MWBlackScreen.m_BlackScreenPercent);
    s->m_BlackScreenColor.Override(MWBlackScreen.m_BlackScreenColor);
}

void TimelineControl::SetBloom() {
    PP::MWBloom* s = Fetch(m_bloom, *MWEffects);
    if (!s) {
        return;
    }
    const MWBloomS& v = MWBloom;
    s->active = v.IsUseBloom;
    s->m_BloomThreshold.Override(v.m_BloomThreshold);
    s->m_BloomIntensity.Override(v.m_BloomIntensity);
    s->m_BloomSoftKnee.Override(v.m_BloomSoftKnee);
    s->m_BloomOffset.Override(v.m_BloomOffset);
    s->m_BloomIterator.Override(v.m_BloomIterator);
    s->m_BloomColor.Override(v.m_BloomColor);
    s->m_BloomVolumnLight.Override(v.m_BloomVolumnLight);
}

// Uses no settings object, as the result goes into the static. With the switch on and postExposure
// at 1.5, the static becomes 1.5; with the switch off it becomes -1, whatever another control
// wrote before. Writing on both paths means that switching the effect off withdraws the request at
// the next Update.
void TimelineControl::SetColorGrading() {
    TimelinePostExposure = MWColorGrading.IsUseColorGrading ? MWColorGrading.postExposure : -1;
}

// Writes the same settings type as PostProcessForPlotCamera::SetMWDepthOfField, plus bokehBlur,
// which that method leaves alone. If a volume uses the profile in MWEffects, values set there last
// only until this control's next Update.
void TimelineControl::SetDepthOfField() {
    PP::MWDepthOfField* s = Fetch(m_depthOfField, *MWEffects);
    if (!s) {
        return;
    }
    const MWDepthOfFiledS& v = MWDepthOfFiled;
    s->active = v.IsUseDepthOfFiled;
    s->focusDistance.Override(v.focusDistance);
    s->focusRange.Override(v.focusRange);
    s->bokehRadius.Override(v.bokehRadius);
    s->nearBlend.Override(v.nearBlend);
    s->bokehBlur.Override(v.bokehBlur);
}

void TimelineControl::SetToneGrayscale() {
    // A settings object found now is written from the next frame on.
    if (!m_toneGrayscale) {
        m_toneGrayscale = MWEffects->GetSetting<PP::ToneGrayscale>();
        return;
    }
    PP::ToneGrayscale& s = *m_toneGrayscale;
    const ToneGrascaleS& v = ToneGrascale;
    s.active = v.IsUseToneGrascale;
    s.lowkeyToneColor.Override(v.LowkeyToneColor);
    s.highkeyToneColor.Override(v.HighkeyToneColor);
    s.strength.Override(v.Strength);
    s.brightness.Override(v.Brightness);
}

void TimelineControl::SetFilmicGrayscale() {
    // Waits a frame in the same way as SetToneGrayscale: with settings first found on frame 10,
    // the record reaches them on frame 11, whereas the setters that use Fetch write on frame 10
    // itself.
    if (!m_filmicGrayscale) {
        m_filmicGrayscale = MWEffects->GetSetting<PP::FilmicGrayscale>();
        return;
    }
    PP::FilmicGrayscale& s = *m_filmicGrayscale;
    const FilmicGrayscaleS& v = FilmicGrayscale;
    s.active = v.IsUseGrayscale;
    s.overOrUnderground.Override(v.overOrUnderground);
    s.noiseWeight.Override(v.noiseWeight);
    // Takes the tiling only if both components are above 0.8: (2, 2) has a minimum of 2 and is
    // written, (2, 0.5) has a minimum of 0.5 and is not. The test is strict, so 0.8 itself is
    // rejected too. A rejected pair leaves the settings with the tiling they had, while the other
    // noise values are still updated.
    if (std::min(v.noiseUVTiling.x, v.noiseUVTiling.y) > 0.8f) {
        s.noiseUVTiling.Override(v.noiseUVTiling);
    }
    s.noiseUVOffset.Override(v.noiseUVOffset);
    s.noiseCutOff.Override(v.noiseCutOff);
    s.noiseInvBlend.Override(v.noiseInvBlend);
    s.noiseEnhance.Override(v.noiseEnhance);
}

// The record is spelled MWFishEyelens and the settings class MWFishEyeLens, so the two names
// differ only in the case of one letter; the one without PP:: is the record.
void TimelineControl::SetFishEyeLens() {
    PP::MWFishEyeLens* s = Fetch(m_fishEyeLens, *MWEffects);
    if (!s) {
        return;
    }
    s->active = MWFishEyelens.IsUseFishEyelens;
    s->m_Distortion.Override(MWFishEyelens.m_Distortion);
    s->m_Lerp.Override(MWFishEyelens.m_Lerp);
}

void TimelineControl::SetFreeze() {
    PP::MWFreeze* s = Fetch(m_freeze, *MWEffects);
    if (!s) {
        return;
    }
    s->active = MWFreeze.IsUseFreeze;
    s->m_freezeIntensity.Override(MWFreeze.m_freezeIntensity);
}

void TimelineControl::SetHeightFog() {
    PP::MWHeightFog* s = Fetch(m_heightFog, *MWEffects);
    if (!s) {
        return;
    }
    const MWHeightFogS& v = MWHeightFog;
    s->active = v.IsUseHeightFog;
    s->m_FogHeight.Override(v.m_FogHeight);
    s->m_FogDensity.Override(v.m_FogDensity);
    s->m_FogHeightFallOff.Override(v.m_FogHeightFallOff);
    s->m_FogMaxOpacity.Override(v.m_FogMaxOpacity);
    s->m_FogStartDistance.Override(v.m_FogStartDistance);
    s->m_FogCutoffDistance.Override(v.m_FogCutoffDistance);
    s->m_FogColor.Override(v.m_FogColor);
    s->m_FogMaskEnable.Override(v.m_FogMaskEnable);
    s->m_FogHeight_FromTo.Override(v.m_FogHeight_FromTo);
    s->m_FogDensity_FromTo.Override(v.m_FogDensity_FromTo);
    s->m_FogHeightFallOff_FromTo.Override(v.m_FogHeightFallOff_FromTo);
    s->m_FogMaxOpacity_FromTo.Override(v.m_FogMaxOpacity_FromTo);
    s->m_FogStartDistance_FromTo.Override(v.m_FogStartDistance_FromTo);
    s->m_FogCutoffDistance_FromTo.Override(v.m_FogCutoffDistance_FromTo);
    // These six are assigned directly, where the fields before and after them go through Override.
    // Keep the difference in mind when adding a field, since the two kinds are not written alike.
    s->m_FogHeightValue = v.m_FogHeightValue;
    s->m_FogDensityValue = v.m_FogDensityValue;
    s->m_FogHeightFallOffValue = v.m_FogHeightFallOffValue;
    s->m_FogMaxOpacityValue = v.m_FogMaxOpacityValue;
    s->m_FogStartDistanceValue = v.m_FogStartDistanceValue;
    s->m_FogCutoffDistanceValue = v.m_FogCutoffDistanceValue;
    s->m_FogColorFrom.Override(v.m_FogColorFrom);
    s->m_FogColorTo.Override(v.m_FogColorTo);
}

// m_ResolutionScale and m_BlurCount are whole numbers, so an animated change arrives in steps, for
// example from 3 to 4, while the threshold, intensity and offset can move smoothly.
void TimelineControl::SetLightShaft() {
    PP::MWLightShaft* s = Fetch(m_lightShaft, *MWEffects);
    if (!s) {
        return;
    }
    const MWLightShaftS& v = MWLightShaft;
    s->active = v.IsUseLightShaft;
    s->m_LightShaftThreshold.Override(v.m_LightShaftThreshold);
    s->m_LightShaftIntensity.Override(v.m_LightShaftIntensity);
    s->m_LightShaftOffset.Override(v.m_LightShaftOffset);
    s->m_ResolutionScale.Override(v.m_ResolutionScale);
    s->m_BlurCount.Override(v.m_BlurCount);
    s->m_LightShaftColor.Override(v.m_LightShaftColor);
}

void TimelineControl::SetMotionBlur() {
    PP::MWMotionBlur* s = Fetch(m_motionBlur, *MWEffects);
    if (!s) {
        return;
    }
    s->active = MWMotionBlur.IsUseMotionBlur;
    s->m_Quality.Override(MWMotionBlur.m_Quality);
    s->m_BlurOffset.Override(MWMotionBlur.m_BlurOffset);
    s->m_DepthThreshold.Override(MWMotionBlur.m_DepthThreshold);
}

void TimelineControl::SetRadialBlur() {
    PP::MWRadialBlur* s = Fetch(m_radialBlur, *MWEffects);
    if (!s) {
        return;
    }
    const MWRadialBlurS& v = MWRadialBlur;
    s->active = v.IsUseRadialBlur;
    s->m_RadialBlurX.Override(v.m_RadialBlurX);
    s->m_RadialBlurY.Override(v.m_RadialBlurY);
    s->m_RadialBlurOffset.Override(v.m_RadialBlurOffset);
    s->m_RadialBlurRange.Override(v.m_RadialBlurRange);
    s->m_RadialBlurCount.Override(v.m_RadialBlurCount);
    s->m_RadialBlurDownSample.Override(v.m_RadialBlurDownSample);
}

// One switch, IsUseWaterSplash, governs the whole effect, so turbulence and distortion are
// switched off together with the splash.
void TimelineControl::SetWaterEffect() {
    PP::MWWaterEffect* s = Fetch(m_waterEffect, *MWEffects);
    if (!s) {
        return;
    }
    const MWWaterEffectS& v = MWWaterEffect;
    s->active = v.IsUseWaterSplash;
    s->SplashAmount.Override(v.m_SplashAmount);
    s->SplashProgress.Override(v.m_SplashProgress);
    s->SplashScale.Override(v.m_SplashScale);
    s->SplashTransparency.Override(v.m_SplashTransparency);
    s->TurbulenceSizeX.Override(v.m_TurbulenceSizeX);
    s->TurbulenceSizeY.Override(v.m_TurbulenceSizeY);
    s->TurbulenceSpeed.Override(v.m_TurbulenceSpeed);
    s->Distortion.Override(v.m_Distortion);
    s->WaterEffectIntensity.Override(v.m_WaterEffectIntensity);
}

// The record prefixes its fields with m_ and the settings do not, so the pairs are matched by
// hand: a new value needs its member in the record, its line here and its entry in Describe.
void TimelineControl::SetGlitchEffect() {
    PP::MWGlitchEffect* s = Fetch(m_glitchEffect, *MWEffects);
    if (!s) {
        return;
    }
    const MWGlitchEffectS& v = MWGlitchEffect;
    s->active = v.IsUseGlitchEffect;
    s->GlitchEffectIntensity.Override(v.m_GlitchEffectIntensity);
    s->Speed.Override(v.m_Speed);
    s->Amount.Override(v.m_Amount);
    s->BlockScaleX.Override(v.m_BlockScaleX);
    s->BlockScaleY.Override(v.m_BlockScaleY);
}

void TimelineControl::SetDizzyEffect() {
    PP::MWDizzyEffect* s = Fetch(m_dizzyEffect, *MWEffects);
    if (!s) {
        return;
    }
    s->active = MWDizzyEffect.IsUseDizzyEffect;
    s->DizzyEffectIntensity.Override(MWDizzyEffect.m_DizzyEffectIntensity);
    s->Speed.Override(MWDizzyEffect.m_Speed);
    s->Offset.Override(MWDizzyEffect.m_Offset);
}

// Independent of SetColorGrading: this value goes into the profile's settings, while the exposure
// goes through the static, so a cut-scene can switch tone mapping and the forced exposure
// separately.
void TimelineControl::SetToneMapping() {
    PP::MWToneMapping* s = Fetch(m_toneMapping, *MWEffects);
    if (!s) {
        return;
    }
    s->active = MWToneMapping.IsUseToneMapping;
    s->m_HDRAdaptedLumReverse.Override(MWToneMapping.m_HDRAdaptedLumReverse);
}

// Keys on the vignette change nothing until the profile has MWVignette settings of its own; the
// lookup is then tried again on each Update.
void TimelineControl::SetVignette() {
    PP::MWVignette* s = Fetch(m_vignette, *MWEffects);
    if (!s) {
        return;
    }
    s->active = MWVignette.IsUseVignette;
    s->color.Override(MWVignette.color);
    s->intensity.Override(MWVignette.intensity);
}

// Registers each field under a string name, with Saved and Scripted both set. The string is given
// apart from the member pointer, so renaming the C++ member does not change the registered name,
// and whatever looks the field up by name depends on the string.
void MWBlackScreenS::Describe(ClassBuilder<MWBlackScreenS>& type) {
    type.Field("IsUseBlackScreen", &MWBlackScreenS::IsUseBlackScreen, Saved | Scripted)
        .Field("m_BlackScreenPercent", &MWBlackScreenS::m_BlackScreenPercent, Saved | Scripted)
        .Field("m_BlackScreenColor", &MWBlackScreenS::m_BlackScreenColor, Saved | Scripted);
}

void MWBloomS::Describe(ClassBuilder<MWBloomS>& type) {
    type.Field("IsUseBloom", &MWBloomS::IsUseBloom, Saved | Scripted)
        .Field("m_BloomThreshold", &MWBloomS::m_BloomThreshold, Saved | Scripted)
        .Field("m_BloomIntensity", &MWBloomS::m_BloomIntensity, Saved | Scripted)
        .Field("m_BloomSoftKnee", &MWBloomS::m_BloomSoftKnee, Saved | Scripted)
        .Field("m_BloomOffset", &MWBloomS::m_BloomOffset, Saved | Scripted)
        .Field("m_BloomIterator", &MWBloomS::m_BloomIterator, Saved | Scripted)
        .Field("m_BloomColor", &MWBloomS::m_BloomColor, Saved | Scripted)
        .Field("m_BloomVolumnLight", &MWBloomS::m_BloomVolumnLight, Saved | Scripted);
}

void MWColorGradingS::Describe(ClassBuilder<MWColorGradingS>& type) {
    type.Field("IsUseColorGrading", &MWColorGradingS::IsUseColorGrading, Saved | Scripted)
        .Field("postExposure", &MWColorGradingS::postExposure, Saved | Scripted);
}

void MWDepthOfFiledS::Describe(ClassBuilder<MWDepthOfFiledS>& type) {
    type.Field("IsUseDepthOfFiled", &MWDepthOfFiledS::IsUseDepthOfFiled, Saved | Scripted)
        .Field("focusDistance", &MWDepthOfFiledS::focusDistance, Saved | Scripted)
        .Field("focusRange", &MWDepthOfFiledS::focusRange, Saved | Scripted)
        .Field("bokehRadius", &MWDepthOfFiledS::bokehRadius, Saved | Scripted)
        .Field("nearBlend", &MWDepthOfFiledS::nearBlend, Saved | Scripted)
        .Field("bokehBlur", &MWDepthOfFiledS::bokehBlur, Saved | Scripted);
}

void ToneGrascaleS::Describe(ClassBuilder<ToneGrascaleS>& type) {
    type.Field("IsUseToneGrascale", &ToneGrascaleS::IsUseToneGrascale, Saved | Scripted)
        .Field("LowkeyToneColor", &ToneGrascaleS::LowkeyToneColor, Saved | Scripted)
        .Field("HighkeyToneColor", &ToneGrascaleS::HighkeyToneColor, Saved | Scripted)
        .Field("Strength", &ToneGrascaleS::Strength, Saved | Scripted)
        .Field("Brightness", &ToneGrascaleS::Brightness, Saved | Scripted);
}

// noiseUVTiling is registered without any limit, so a script or an asset can hold any pair; the
// 0.8 test in SetFilmicGrayscale applies only when the pair is copied to the settings.
void FilmicGrayscaleS::Describe(ClassBuilder<FilmicGrayscaleS>& type) {
    type.Field("IsUseGrayscale", &FilmicGrayscaleS::IsUseGrayscale, Saved | Scripted)
        .Field("overOrUnderground", &FilmicGrayscaleS::overOrUnderground, Saved | Scripted)
        .Field("noiseWeight", &FilmicGrayscaleS::noiseWeight, Saved | Scripted)
        .Field("noiseUVTiling", &FilmicGrayscaleS::noiseUVTiling, Saved | Scripted)
        .Field("noiseUVOffset", &FilmicGrayscaleS::noiseUVOffset, Saved | Scripted)
        .Field("noiseCutOff", &FilmicGrayscaleS::noiseCutOff, Saved | Scripted)
        .Field("noiseInvBlend", &FilmicGrayscaleS::noiseInvBlend, Saved | Scripted)
        .Field("noiseEnhance", &FilmicGrayscaleS::noiseEnhance, Saved | Scripted);
}

void MWFishEyelensS::Describe(ClassBuilder<MWFishEyelensS>& type) {
    type.Field("IsUseFishEyelens", &MWFishEyelensS::IsUseFishEyelens, Saved | Scripted)
        .Field("m_Distortion", &MWFishEyelensS::m_Distortion, Saved | Scripted)
        .Field("m_Lerp", &MWFishEyelensS::m_Lerp, Saved | Scripted);
}

void MWFreezeS::Describe(ClassBuilder<MWFreezeS>& type) {
    type.Field("IsUseFreeze", &MWFreezeS::IsUseFreeze, Saved | Scripted)
        .Field("m_freezeIntensity", &MWFreezeS::m_freezeIntensity, Saved | Scripted);
}

void MWHeightFogS::Describe(ClassBuilder<MWHeightFogS>& type) {
    using S = MWHeightFogS;
    // Includes the mask fields that SetHeightFog does not copy, from m_FogMask to m_FogMaskColor,
    // so they stay saved and open to scripts along with the applied ones. m_FogMaskEnable is the
    // one mask field that also reaches the settings.
    type.Field("IsUseHeightFog", &S::IsUseHeightFog, Saved | Scripted)
        .Field("m_FogHeight", &S::m_FogHeight, Saved | Scripted)
        .Field("m_FogDensity", &S::m_FogDensity, Saved | Scripted)
        .Field("m_FogHeightFallOff", &S::m_FogHeightFallOff, Saved | Scripted)
        .Field("m_FogMaxOpacity", &S::m_FogMaxOpacity, Saved | Scripted)
        .Field("m_FogStartDistance", &S::m_FogStartDistance, Saved | Scripted)
        .Field("m_FogCutoffDistance", &S::m_FogCutoffDistance, Saved | Scripted)
        .Field("m_FogColor", &S::m_FogColor, Saved | Scripted)
        .Field("m_FogMaskEnable", &S::m_FogMaskEnable, Saved | Scripted)
        .Field("m_FogHeight_FromTo", &S::m_FogHeight_FromTo, Saved | Scripted)
        .Field("m_FogDensity_FromTo", &S::m_FogDensity_FromTo, Saved | Scripted)
        .Field("m_FogHeightFallOff_FromTo", &S::m_FogHeightFallOff_FromTo, Saved | Scripted)
        .Field("m_FogMaxOpacity_FromTo", &S::m_FogMaxOpacity_FromTo, Saved | Scripted)
        .Field("m_FogStartDistance_FromTo", &S::m_FogStartDistance_FromTo, Saved | Scripted)
        .Field("m_FogCutoffDistance_FromTo", &S::m_FogCutoffDistance_FromTo, Saved | Scripted)
        .Field("m_FogHeightValue", &S::m_FogHeightValue, Saved | Scripted)
        .Field("m_FogDensityValue", &S::m_FogDensityValue, Saved | Scripted)
        .Field("m_FogHeightFallOffValue", &S::m_FogHeightFallOffValue, Saved | Scripted)
        .Field("m_FogMaxOpacityValue", &S::m_FogMaxOpacityValue, Saved | Scripted)
        .Field("m_FogStartDistanceValue", &S::m_FogStartDistanceValue, Saved | Scripted)
        .Field("m_FogCutoffDistanceValue", &S::m_FogCutoffDistanceValue, Saved | Scripted)
        .Field("m_FogColorFrom", &S::m_FogColorFrom, Saved | Scripted)
        .Field("m_FogColorTo", &S::m_FogColorTo, Saved | Scripted)
        .Field("m_FogMask", &S::m_FogMask, Saved | Scripted)
        .Field("m_FogMaskWidth", &S::m_FogMaskWidth, Saved | Scripted)
        .Field("m_FogMaskHeight", &S::m_FogMaskHeight, Saved | Scripted)
        .Field("m_FogMaskOffset", &S::m_FogMaskOffset, Saved | Scripted)
        .Field("m_FogMaskDistanceFallOff", &S::m_FogMaskDistanceFallOff, Saved | Scripted)
        .Field("m_FogMaskParam1", &S::m_FogMaskParam1, Saved | Scripted)
        .Field("m_FogMaskColor", &S::m_FogMaskColor, Saved | Scripted);
}

void MWLightShaftS::Describe(ClassBuilder<MWLightShaftS>& type) {
    type.Field("IsUseLightShaft", &MWLightShaftS::IsUseLightShaft, Saved | Scripted)
        .Field("m_LightShaftThreshold", &MWLightShaftS::m_LightShaftThreshold, Saved | Scripted)
        .Field("m_LightShaftIntensity", &MWLightShaftS::m_LightShaftIntensity, Saved | Scripted)
        .Field("m_LightShaftOffset", &MWLightShaftS::m_LightShaftOffset, Saved | Scripted)
        .Field("m_ResolutionScale", &MWLightShaftS::m_ResolutionScale, Saved | Scripted)
        .Field("m_BlurCount", &MWLightShaftS::m_BlurCount, Saved | Scripted)
        .Field("m_LightShaftColor", &MWLightShaftS::m_LightShaftColor, Saved | Scripted);
}

void MWMotionBlurS::Describe(ClassBuilder<MWMotionBlurS>& type) {
    type.Field("IsUseMotionBlur", &MWMotionBlurS::IsUseMotionBlur, Saved | Scripted)
        .Field("m_Quality", &MWMotionBlurS::m_Quality, Saved | Scripted)
        .Field("m_BlurOffset", &MWMotionBlurS::m_BlurOffset, Saved | Scripted)
        .Field("m_DepthThreshold", &MWMotionBlurS::m_DepthThreshold, Saved | Scripted);
}

void MWRadialBlurS::Describe(ClassBuilder<MWRadialBlurS>& type) {
    type.Field("IsUseRadialBlur", &MWRadialBlurS::IsUseRadialBlur, Saved | Scripted)
        .Field("m_RadialBlurX", &MWRadialBlurS::m_RadialBlurX, Saved | Scripted)
        .Field("m_RadialBlurY", &MWRadialBlurS::m_RadialBlurY, Saved | Scripted)
        .Field("m_RadialBlurOffset", &MWRadialBlurS::m_RadialBlurOffset, Saved | Scripted)
        .Field("m_RadialBlurRange", &MWRadialBlurS::m_RadialBlurRange, Saved | Scripted)
        .Field("m_RadialBlurCount", &MWRadialBlurS::m_RadialBlurCount, Saved | Scripted)
        .Field("m_RadialBlurDownSample", &MWRadialBlurS::m_RadialBlurDownSample, Saved | Scripted);
}

void MWWaterEffectS::Describe(ClassBuilder<MWWaterEffectS>& type) {
    using S = MWWaterEffectS;
    type.Field("IsUseWaterSplash", &S::IsUseWaterSplash, Saved | Scripted)
        .Field("m_SplashAmount", &S::m_SplashAmount, Saved | Scripted)
        .Field("m_SplashProgress", &S::m_SplashProgress, Saved | Scripted)
        .Field("m_SplashScale", &S::m_SplashScale, Saved | Scripted)
        .Field("m_SplashTransparency", &S::m_SplashTransparency, Saved | Scripted)
        .Field("m_TurbulenceSizeX", &S::m_TurbulenceSizeX, Saved | Scripted)
        .Field("m_TurbulenceSizeY", &S::m_TurbulenceSizeY, Saved | Scripted)
        .Field("m_TurbulenceSpeed", &S::m_TurbulenceSpeed, Saved | Scripted)
        .Field("m_Distortion", &S::m_Distortion, Saved | Scripted)
        .Field("m_WaterEffectIntensity", &S::m_WaterEffectIntensity, Saved | Scripted);
}

void MWGlitchEffectS::Describe(ClassBuilder<MWGlitchEffectS>& type) {
    type.Field("IsUseGlitchEffect", &MWGlitchEffectS::IsUseGlitchEffect, Saved | Scripted)
        .Field("m_GlitchEffectIntensity", &MWGlitchEffectS::m_GlitchEffectIntensity, Saved | Scripted)
        .Field("m_Speed", &MWGlitchEffectS::m_Speed, Saved | Scripted)
        .Field("m_Amount", &MWGlitchEffectS::m_Amount, Saved | Scripted)
        .Field("m_BlockScaleX", &MWGlitchEffectS::m_BlockScaleX, Saved | Scripted)
        .Field("m_BlockScaleY", &MWGlitchEffectS::m_BlockScaleY, Saved | Scripted);
}

void MWDizzyEffectS::Describe(ClassBuilder<MWDizzyEffectS>& type) {
    type.Field("IsUseDizzyEffect", &MWDizzyEffectS::IsUseDizzyEffect, Saved | Scripted)
        .Field("m_DizzyEffectIntensity", &MWDizzyEffectS::m_DizzyEffectIntensity, Saved | Scripted)
        .Field("m_Speed", &MWDizzyEffectS::m_Speed, Saved | Scripted)
        .Field("m_Offset", &MWDizzyEffectS::m_Offset, Saved | Scripted);
}

void MWToneMappingS::Describe(ClassBuilder<MWToneMappingS>& type) {
    type.Field("IsUseToneMapping", &MWToneMappingS::IsUseToneMapping, Saved | Scripted)
        .Field("m_HDRAdaptedLumReverse", &MWToneMappingS::m_HDRAdaptedLumReverse, Saved | Scripted);
}

void MWVignetteS::Describe(ClassBuilder<MWVignetteS>& type) {
    type.Field("IsUseVignette", &MWVignetteS::IsUseVignette, Saved | Scripted)
        .Field("color", &MWVignetteS::color, Saved | Scripted)
        .Field("intensity", &MWVignetteS::intensity, Saved | Scripted);
}

// Registers the records whole, under the component's member names, so a value inside one is found
// through two names, for example MWVignette and then intensity. The cached settings handles are
// left out: they are neither saved nor scripted, and are looked up again at run time.
void TimelineControl::Describe(ClassBuilder<TimelineControl>& type) {
    using T = TimelineControl;
    // TimelinePostExposure, at the end of the chain, is Scripted but not Saved: it is a static
    // with the state of the running cut-scene, so scripts can reach it, but it is not stored with
    // a component.
    type.Name("TimelineControl")
        .Field("mPlayable", &T::mPlayable, Saved | Scripted)
        .Field("TimeScale", &T::TimeScale, Saved | Scripted)
        .Field("IsOpenTimeScale", &T::IsOpenTimeScale, Saved | Scripted)
        .Field("timelineTimeS", &T::timelineTimeS, Saved | Scripted)
        .Field("MWEffects", &T::MWEffects, Saved | Scripted)
        .Field("MWBlackScreen", &T::MWBlackScreen, Saved | Scripted)
        .Field("MWBloom", &T::MWBloom, Saved | Scripted)
        .Field("MWColorGrading", &T::MWColorGrading, Saved | Scripted)
        .Field("MWDepthOfFiled", &T::MWDepthOfFiled, Saved | Scripted)
        .Field("ToneGrascale", &T::ToneGrascale, Saved | Scripted)
        .Field("FilmicGrayscale", &T::FilmicGrayscale, Saved | Scripted)
        .Field("MWFishEyelens", &T::MWFishEyelens, Saved | Scripted)
        .Field("MWFreeze", &T::MWFreeze, Saved | Scripted)
        .Field("MWHeightFog", &T::MWHeightFog, Saved | Scripted)
        .Field("MWLightShaft", &T::MWLightShaft, Saved | Scripted)
        .Field("MWMotionBlur", &T::MWMotionBlur, Saved | Scripted)
        .Field("MWRadialBlur", &T::MWRadialBlur, Saved | Scripted)
        .Field("MWWaterEffect", &T::MWWaterEffect, Saved | Scripted)
        .Field("MWGlitchEffect", &T::MWGlitchEffect, Saved | Scripted)
        .Field("MWDizzyEffect", &T::MWDizzyEffect, Saved | Scripted)
        .Field("MWToneMapping", &T::MWToneMapping, Saved | Scripted)
        .Field("MWVignette", &T::MWVignette, Saved | Scripted)
        .Field("TimelinePostExposure", &T::TimelinePostExposure, Scripted);
}
