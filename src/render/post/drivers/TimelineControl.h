/*
 * Holds the data side of cut-scene post effects: small records with a switch and default values,
 * and the component that owns one of each. Animation tracks write the records,
 * TimelineControl::Update copies them into a profile's settings, and private handles remember
 * those settings between frames. The records have no link to the settings classes, so matching
 * fields are paired by hand in the setters. Colour grading has a record but no handle, because its
 * exposure goes out through a static.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "render/post/core/ParameterOverride.h"

namespace engine {
class PlayableDirector;
class Texture;
}  // namespace engine

namespace PostProcessing {
// Forward declarations are enough here, as the component only holds handles to these classes; code
// that works on the settings, such as the setters, needs their full headers.
class PostProcessProfile;
class MWBlackScreen;
class MWBloom;
class MWDepthOfField;
class ToneGrayscale;
class FilmicGrayscale;
class MWFishEyeLens;
class MWFreeze;
class MWHeightFog;
class MWLightShaft;
class MWMotionBlur;
class MWRadialBlur;
class MWWaterEffect;
class MWGlitchEffect;
class MWDizzyEffect;
class MWToneMapping;
class MWVignette;
}  // namespace PostProcessing

// The values that a cut-scene's animation tracks key, one record an effect. The first field switches the effect on.

struct MWBlackScreenS {
    BRASK_RECORD(MWBlackScreenS)
    bool IsUseBlackScreen = false;
    float m_BlackScreenPercent = 1;
    engine::Color m_BlackScreenColor = engine::Color::Black();
};

struct MWBloomS {
    BRASK_RECORD(MWBloomS)
    bool IsUseBloom = false;
    float m_BloomThreshold = 0.8f;
    float m_BloomIntensity = 0.6f;
    float m_BloomSoftKnee = 0.9f;
    float m_BloomOffset = 1;
    int m_BloomIterator = 4;
    engine::Color m_BloomColor = engine::Color::White();
    bool m_BloomVolumnLight = false;
};

struct MWColorGradingS {
    BRASK_RECORD(MWColorGradingS)
    bool IsUseColorGrading = false;
    // Starts at 0, not at the -1 that means no request: switching IsUseColorGrading on without
    // keying this value forces an exposure of 0 EV.
    float postExposure = 0;
};

struct MWDepthOfFiledS {
    BRASK_RECORD(MWDepthOfFiledS)
    bool IsUseDepthOfFiled = false;
    float focusDistance = 10;
    float focusRange = 15;
    float bokehRadius = 4;
    float nearBlend = 1;
    // Has no counterpart among the arguments of PostProcessForPlotCamera::SetMWDepthOfField, so
    // that method leaves the blur level as it finds it.
    PostProcessing::BokehBlurLevel bokehBlur = PostProcessing::BokehBlurLevel::Medium;
};

struct ToneGrascaleS {
    BRASK_RECORD(ToneGrascaleS)
    bool IsUseToneGrascale = false;
    engine::Color LowkeyToneColor = engine::Color::White();
    engine::Color HighkeyToneColor = engine::Color::White();
    float Strength = 1;
    float Brightness = 3;
};

struct FilmicGrayscaleS {
    BRASK_RECORD(FilmicGrayscaleS)
    bool IsUseGrayscale = false;
    int overOrUnderground = 0;
    float noiseWeight = 0.4f;
    // Both components have to be above 0.8 to be applied; the default of 2 and 2 passes. Animating
    // one of them down to 0.5 holds the applied tiling at the last accepted pair.
    engine::Vector2 noiseUVTiling{2, 2};
    engine::Vector2 noiseUVOffset{0, 0};
    float noiseCutOff = 0.75f;
    float noiseInvBlend = 2;
    float noiseEnhance = 1;
};

struct MWFishEyelensS {
    BRASK_RECORD(MWFishEyelensS)
    bool IsUseFishEyelens = false;
    float m_Distortion = 0;
    float m_Lerp = 1;
};

struct MWFreezeS {
    BRASK_RECORD(MWFreezeS)
    bool IsUseFreeze = false;
    float m_freezeIntensity = 0;
};

struct MWHeightFogS {
    BRASK_RECORD(MWHeightFogS)
    bool IsUseHeightFog = false;
    float m_FogHeight = 100;
    float m_FogDensity = 0.02f;
    float m_FogHeightFallOff = 0.2f;
    float m_FogMaxOpacity = 1;
    float m_FogStartDistance = 0;
    float m_FogCutoffDistance = 0;
    engine::Color m_FogColor = engine::Color::White();
    // Copied to the settings, unlike the other mask fields at the end of the record.
    bool m_FogMaskEnable = false;
    // TimelineControl copies these pairs and the six Value fields below separately and does not
    // combine them. All of them start at 0, so a cut-scene that relies on them has to set both
    // groups.
    engine::Vector2 m_FogHeight_FromTo{0, 0};
    engine::Vector2 m_FogDensity_FromTo{0, 0};
    engine::Vector2 m_FogHeightFallOff_FromTo{0, 0};
    engine::Vector2 m_FogMaxOpacity_FromTo{0, 0};
    engine::Vector2 m_FogStartDistance_FromTo{0, 0};
    engine::Vector2 m_FogCutoffDistance_FromTo{0, 0};
    float m_FogHeightValue = 0;
    float m_FogDensityValue = 0;
    float m_FogHeightFallOffValue = 0;
    float m_FogMaxOpacityValue = 0;
    float m_FogStartDistanceValue = 0;
    float m_FogCutoffDistanceValue = 0;
    engine::Color m_FogColorFrom = engine::Color::White();
    engine::Color m_FogColorTo = engine::Color::White();
    // Carried by the cut-scene assets, and not applied.
    engine::Handle<engine::Texture> m_FogMask;
    float m_FogMaskWidth = 0;
    float m_FogMaskHeight = 0;
    engine::Vector2 m_FogMaskOffset{0, 0};
    float m_FogMaskDistanceFallOff = 0;
    float m_FogMaskParam1 = 0;
    engine::Color m_FogMaskColor = engine::Color::White();
};

struct MWLightShaftS {
    BRASK_RECORD(MWLightShaftS)
    bool IsUseLightShaft = false;
    float m_LightShaftThreshold = 0.25f;
    float m_LightShaftIntensity = 3;
    float m_LightShaftOffset = 10;
    int m_ResolutionScale = 3;
    int m_BlurCount = 3;
    engine::Color m_LightShaftColor = engine::Color::White();
};

struct MWMotionBlurS {
    BRASK_RECORD(MWMotionBlurS)
    bool IsUseMotionBlur = false;
    PostProcessing::EMotionBlurQuality m_Quality = PostProcessing::EMotionBlurQuality::Low;
    float m_BlurOffset = 1;
    float m_DepthThreshold = 0.01f;
};

struct MWRadialBlurS {
    BRASK_RECORD(MWRadialBlurS)
    bool IsUseRadialBlur = false;
    float m_RadialBlurX = 0.5f;
    float m_RadialBlurY = 0.5f;
    float m_RadialBlurOffset = 0.1f;
    float m_RadialBlurRange = 1;
    int m_RadialBlurCount = 6;
    int m_RadialBlurDownSample = 1;
};

struct MWWaterEffectS {
    BRASK_RECORD(MWWaterEffectS)
    bool IsUseWaterSplash = false;
    // Splash amount and progress, turbulence speed and effect intensity start at 0, so switching
    // the record on alone passes zeros on for them.
    float m_SplashAmount = 0;
    float m_SplashProgress = 0;
    float m_SplashScale = 10;
    float m_SplashTransparency = 0.4f;
    float m_TurbulenceSizeX = 1;
    float m_TurbulenceSizeY = 0.5f;
    float m_TurbulenceSpeed = 0;
    float m_Distortion = 500;
    float m_WaterEffectIntensity = 0;
};

struct MWGlitchEffectS {
    BRASK_RECORD(MWGlitchEffectS)
    bool IsUseGlitchEffect = false;
    float m_GlitchEffectIntensity = 1;
    float m_Speed = 0.5f;
    float m_Amount = 1;
    float m_BlockScaleX = 2;
    float m_BlockScaleY = 16;
};

struct MWDizzyEffectS {
    BRASK_RECORD(MWDizzyEffectS)
    bool IsUseDizzyEffect = false;
    float m_DizzyEffectIntensity = 1;
    float m_Speed = 0.5f;
    float m_Offset = 0.5f;
};

struct MWToneMappingS {
    BRASK_RECORD(MWToneMappingS)
    bool IsUseToneMapping = false;
    float m_HDRAdaptedLumReverse = 1;
};

struct MWVignetteS {
    BRASK_RECORD(MWVignetteS)
    bool IsUseVignette = false;
    // Opaque black: the four numbers are red, green, blue and alpha.
    engine::Color color{0, 0, 0, 1};
    float intensity = 1;
};

/// Lets a cut-scene animate post effects and the game's speed from its timeline: the cut-scene object carries it, its
/// records are keyed by the timeline's animation tracks, and each frame it copies them into the settings of one post
/// profile, which is changed in place. It also forces the colour grading's exposure while a cut-scene asks for it.
class TimelineControl : public engine::Behaviour {
    BRASK_CLASS(TimelineControl, engine::Behaviour)

public:
    /// The exposure in EV that a cut-scene forces on the colour grading; -1 when none does.
    static float TimelinePostExposure;

    /// Sets a director's root speed; connected by the start-up code to the cut-scene subsystem.
    static void (*SetDirectorTimeScale)(engine::Handle<engine::PlayableDirector> director, float scale);

    // Used only for the time scale. It may stay empty: Update then changes the game's speed and no
    // director's.
    engine::Handle<engine::PlayableDirector> mPlayable;
    // Read only while IsOpenTimeScale is set, so keys on it do nothing with the switch off. 1 is
    // normal speed and 0.5 is half.
    float TimeScale = 1;
    bool IsOpenTimeScale = false;
    engine::Handle<engine::Behaviour> timelineTimeS;
    // The profile that receives the records. Its settings objects are written directly, so
    // anything else that uses the same profile sees the changes. While it is empty no setter runs,
    // and colour grading makes no request either.
    engine::Handle<PostProcessing::PostProcessProfile> MWEffects;

    // Describe registers these members by name, so a record added here also needs an entry there,
    // besides its setter and the call in Update.
    MWBlackScreenS MWBlackScreen;
    MWBloomS MWBloom;
    MWColorGradingS MWColorGrading;
    MWDepthOfFiledS MWDepthOfFiled;
    ToneGrascaleS ToneGrascale;
    FilmicGrayscaleS FilmicGrayscale;
    MWFishEyelensS MWFishEyelens;
    MWFreezeS MWFreeze;
    MWHeightFogS MWHeightFog;
    MWLightShaftS MWLightShaft;
    MWMotionBlurS MWMotionBlur;
    MWRadialBlurS MWRadialBlur;
    MWWaterEffectS MWWaterEffect;
    MWGlitchEffectS MWGlitchEffect;
    MWDizzyEffectS MWDizzyEffect;
    MWToneMappingS MWToneMapping;
    MWVignetteS MWVignette;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Helpers of Update, one an effect. They report nothing back: missing settings simply mean
    // that nothing is written in that frame.
    void SetBlackScreen();
    void SetBloom();
    void SetColorGrading();
    void SetDepthOfField();
    void SetToneGrayscale();
    void SetFilmicGrayscale();
    void SetFishEyeLens();
    void SetFreeze();
    void SetHeightFog();
    void SetLightShaft();
    void SetMotionBlur();
    void SetRadialBlur();
    void SetWaterEffect();
    void SetGlitchEffect();
    void SetDizzyEffect();
    void SetToneMapping();
    void SetVignette();

    // Filled by lookups in MWEffects and kept between frames, so that the profile is not searched
    // each time. An empty one means that its settings have not been found yet, and the lookup is
    // repeated on the next Update.
    engine::Handle<PostProcessing::MWBlackScreen> m_blackScreen;
    engine::Handle<PostProcessing::MWBloom> m_bloom;
    engine::Handle<PostProcessing::MWDepthOfField> m_depthOfField;
    engine::Handle<PostProcessing::ToneGrayscale> m_toneGrayscale;
    engine::Handle<PostProcessing::FilmicGrayscale> m_filmicGrayscale;
    engine::Handle<PostProcessing::MWFishEyeLens> m_fishEyeLens;
    engine::Handle<PostProcessing::MWFreeze> m_freeze;
    engine::Handle<PostProcessing::MWHeightFog> m_heightFog;
    engine::Handle<PostProcessing::MWLightShaft> m_lightShaft;
    engine::Handle<PostProcessing::MWMotionBlur> m_motionBlur;
    engine::Handle<PostProcessing::MWRadialBlur> m_radialBlur;
    engine::Handle<PostProcessing::MWWaterEffect> m_waterEffect;
    engine::Handle<PostProcessing::MWGlitchEffect> m_glitchEffect;
    engine::Handle<PostProcessing::MWDizzyEffect> m_dizzyEffect;
    engine::Handle<PostProcessing::MWToneMapping> m_toneMapping;
    engine::Handle<PostProcessing::MWVignette> m_vignette;
};
