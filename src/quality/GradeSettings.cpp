/*
 * Turns quality levels into render settings, shader keywords, a texture limit and view distances.
 * The results go to static state, so a knob acts on the whole program and the last call wins. The
 * FX, character and scene knobs also store their level and apply it again when they are
 * constructed, provided the stored grade is `Custom`. View distance and resolution read
 * `levelOffset` at the moment they are set, so a later change of the offset shows only after the
 * next call.
 */
#include "quality/GradeSettings.h"

#include <algorithm>
#include <span>

#include "engine/base/Error.h"
#include "engine/device/Preferences.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "quality/GradeConst.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/RenderTextureUtils.h"
#include "world/streaming/lod/FXLODGroupManager.h"
#include "world/streaming/lod/MWLODGroupManager.h"

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;
using Halvar::SRP::eGraphicsQuality;
using enum eGradeSettingLevel;

namespace {

constexpr float kPercent = 0.01f;

// Guards the keyword index and the settings against numbers from scripts or preferences that stand
// for no level.
bool IsNamed(eGradeSettingLevel level) {
    return level >= Low && level <= Supreme;
}

/// There is a keyword for each level, the lowest first. A level without a name leaves them all off.
void SelectKeyword(std::span<const std::string_view, 4> keywords, eGradeSettingLevel level) {
    // Everything is switched off before one is switched on. The order matters because a table may
    // name the same keyword twice, as the FX table does for its two highest levels.
    for (const std::string_view keyword : keywords) {
        Shader::DisableKeyword(keyword);
    }
    if (IsNamed(level)) {
        // Levels count from 1 and the table from 0: `Low` takes entry 0 and `Supreme` entry 3.
        Shader::EnableKeyword(keywords[static_cast<size_t>(level) - 1]);
    }
}

// Applies a stored level only if the stored grade is `Custom`. With no grade stored, the fallback
// `InValid` makes this do nothing. It is called from constructors, where the virtual `SetLevel`
// resolves to the class being constructed, not to one derived from it.
void ApplyCustomChoice(IGradeSetting& knob, std::string_view key) {
    const auto grade = static_cast<Grade::eGradeLevel>(
        Preferences::GetInt(GradeConst::k_GradeLevelKey, static_cast<int>(Grade::eGradeLevel::InValid)));
    if (grade == Grade::eGradeLevel::Custom && Preferences::HasKey(key)) {
        knob.SetLevel(static_cast<eGradeSettingLevel>(Preferences::GetInt(key)));
    }
}

}  // namespace

// A level outside `Low` to `High`, `Supreme` included, leaves the shadows as they are. `Medium`
// gives a scale of 0.75, a margin of 1, CSM on and 1024 for both maps; `High` raises the scale to
// 1 and the close player map to 2048.
void GradeSetShadowQuality::SetLevel(eGradeSettingLevel level) {
    if (level < Low || level > High) {
        return;
    }
    CustomGraphicsSettings::shadowMapRTRenderScale = level == Low ? 0.5f : level == Medium ? 0.75f : 1;
    CustomGraphicsSettings::meshShadowReceiverMargin = level == Low ? 4 : 1;
    CustomGraphicsSettings::enableCSM = level != Low;
    CustomGraphicsSettings::shadowMapResolution = 1024;
    CustomGraphicsSettings::closePlayerShadowmapResolution = level == High ? 2048 : 1024;
}

GradeSetFXQuality::GradeSetFXQuality() {
    ApplyCustomChoice(*this, GradeConst::k_FXShaderKey);
}

// `High` and `Supreme` look the same here, in keyword and in `fxQuality`. A level without a name
// switches the keywords off and is stored, but `fxQuality` keeps its old value.
void GradeSetFXQuality::SetLevel(eGradeSettingLevel level) {
    constexpr std::string_view kKeywords[] = {"_FX_GRAPHIC_LOW", "_FX_GRAPHIC_MEDIUM", "_FX_GRAPHIC_HIGH",
                                              "_FX_GRAPHIC_HIGH"};
    SelectKeyword(kKeywords, level);
    if (IsNamed(level)) {
        CustomGraphicsSettings::fxQuality = level == Low      ? eGraphicsQuality::Low
                                            : level == Medium ? eGraphicsQuality::Medium
                                                              : eGraphicsQuality::High;
    }
    Preferences::SetInt(GradeConst::k_FXShaderKey, static_cast<int>(level));
}

GradeSetCharactorQuality::GradeSetCharactorQuality() {
    ApplyCustomChoice(*this, GradeConst::k_CharactorShaderKey);
}

void GradeSetCharactorQuality::SetLevel(eGradeSettingLevel level) {
    // The keyword names sit one step below the levels: `Low` selects the "VERY_LOW" one and
    // `Supreme` the "HIGH" one. `characterQuality` takes the level itself.
    constexpr std::string_view kKeywords[] = {"_CHARACTOR_GRAPHIC_VERY_LOW", "_CHARACTOR_GRAPHIC_LOW",
                                              "_CHARACTOR_GRAPHIC_MEDIUM", "_CHARACTOR_GRAPHIC_HIGH"};
    SelectKeyword(kKeywords, level);
    if (IsNamed(level)) {
        CustomGraphicsSettings::characterQuality = level;
    }
    Preferences::SetInt(GradeConst::k_CharactorShaderKey, static_cast<int>(level));
}

GradeSetSceneQuality::GradeSetSceneQuality() {
    ApplyCustomChoice(*this, GradeConst::k_ShaderKey);
}

void GradeSetSceneQuality::SetLevel(eGradeSettingLevel level) {
    constexpr std::string_view kKeywords[] = {"_GRAPHIC_LOW", "_GRAPHIC_MEDIUM", "_GRAPHIC_HIGH", "_GRAPHIC_SUPREME"};
    SelectKeyword(kKeywords, level);
    // Stored before the check below, so a number without a name is remembered as well, while the
    // settings after the check stay untouched.
    Preferences::SetInt(GradeConst::k_ShaderKey, static_cast<int>(level));
    if (!IsNamed(level)) {
        return;
    }
    // Post-processing runs a step behind the scene: `Supreme` gives `High`, `High` gives `Medium`,
    // and both lower levels give `Low`.
    CustomGraphicsSettings::ppQuality = level == Supreme ? eGraphicsQuality::High
                                        : level == High  ? eGraphicsQuality::Medium
                                                         : eGraphicsQuality::Low;
    // `Grade::SetValueIfHigher` compares with this value, so it has to follow the level that was
    // applied.
    CustomGraphicsSettings::sceneQuality = level;
    CustomGraphicsSettings::enablePPHeightFog = level >= High;
    CustomGraphicsSettings::enablePPLightShaft = false;
    CustomGraphicsSettings::enableMirrorReflection = level == Supreme;
}

// Both managers get the same factor. It replaces the previous one, whether that came from a level
// or from the percentage in `Grade::SetValue`.
void GradeSetSceneViewDistance::SetScale(float scale) {
    Morwen::LOD::MWLODGroupManager::s_viewDistanceScale = scale;
    Halvar::LOD::FXLODGroupManager::s_viewDistanceScale = scale;
}

// The offset and the level multiply: offset `One` with `Medium` gives 0.9 * 0.9 = 0.81. Levels
// outside `Low` to `High` keep the present distance.
void GradeSetSceneViewDistance::SetLevel(eGradeSettingLevel level) {
    if (level >= Low && level <= High) {
        const float share = level == Low ? 0.8f : level == Medium ? 0.9f : 1;
        SetScale(GetScaleOffsetFactor(CustomGraphicsSettings::levelOffset, level) * share);
    }
}

float GradeSetSceneViewDistance::GetScaleOffsetFactor(eGradeLevelOffset offset, eGradeSettingLevel) const {
    return offset == eGradeLevelOffset::Two ? 0.8f : offset == eGradeLevelOffset::One ? 0.9f : 1;
}

// Handles four of the effects; `Weather` and `ColorGrading` reach the default and change nothing.
void GradeSetPostProcess::TogglePostProcess(Grade::ePostProcessType type, bool enable) {
    switch (type) {
        case Grade::ePostProcessType::RadialBlur:
            CustomGraphicsSettings::enablePPRadialBlur = enable;
            break;
        case Grade::ePostProcessType::MotionBlur:
            CustomGraphicsSettings::enablePPMotionBlur = enable;
            break;
        case Grade::ePostProcessType::MSAA:
            CustomGraphicsSettings::enableFSAA = enable;
            break;
        case Grade::ePostProcessType::Bloom:
            CustomGraphicsSettings::enablePPBloom = enable;
            break;
        default:
            break;
    }
}

void GradeSetTextureQuality::SetLevel(eGradeSettingLevel level) {
    // Whatever is neither `Low` nor `Medium` gives 0, numbers without a name included.
    Texture::SetMasterTextureLimit(level == Low ? 2 : level == Medium ? 1 : 0);
}

void GradeSetScreenResolution::SetLevel(eGradeSettingLevel) {
    // Finished behaviour: the resolution is set only by its level value (`SetResolutionLevel`); scripts that ask for
    // a grade level here are refused with the text they know.
    throw Error("Not Implement");
}

void GradeSetScreenResolution::SetResolutionLevel(int levelValue) {
    CustomGraphicsSettings::renderTextureScale = ScaleOf(levelValue);
}

// The named steps from `Low` to `Supreme` are reduced by the level offset. `PowerSave` and unnamed
// numbers go to the default and are taken as a plain percentage, without the offset: 50 gives 0.5.
float GradeSetScreenResolution::ScaleOf(int levelValue) const {
    const float factor = GetScaleOffsetFactor(CustomGraphicsSettings::levelOffset, Supreme);
    switch (static_cast<Grade::eGradeResolutionLevel>(levelValue)) {
        case Grade::eGradeResolutionLevel::Low:
            return factor * CalculateScaleWithMaxLimit(SCALE_LOW, MAX_SIZE_LOW);
        case Grade::eGradeResolutionLevel::Medium:
            return factor * CalculateScaleWithMaxLimit(SCALE_MEDIUM, MAX_SIZE_MIDDLE);
        case Grade::eGradeResolutionLevel::High:
            return factor * CalculateScaleWithMaxLimit(SCALE_HIGH, MAX_SIZE_HIGH);
        case Grade::eGradeResolutionLevel::Supreme:
            return factor * SCALE_SUPREME;
        default:
            return levelValue * kPercent;
    }
}

// Finds the scale at which the picture fits `maxSize`. If a 2000 by 1000 screen at 0.9 were given
// 1600 by 800, both ratios would be 0.8 and so would the result. The `min` keeps the result from
// exceeding `originScale`.
float GradeSetScreenResolution::CalculateScaleWithMaxLimit(float originScale, Vector2Int maxSize) {
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    const Vector2Int size = RenderTextureUtils::GetRenderTextureSize(
        static_cast<int>(width * originScale), static_cast<int>(height * originScale), maxSize.x, maxSize.y);
    // `width` and `height` are floats, which keeps these divisions from being cut to whole
    // numbers.
    return std::min(originScale, std::max(size.x / width, size.y / height));
}

// Both offsets give 0.9 here, unlike the view distance, where `Two` goes down to 0.8. The level
// plays no part.
float GradeSetScreenResolution::GetScaleOffsetFactor(eGradeLevelOffset offset, eGradeSettingLevel) const {
    return offset == eGradeLevelOffset::One || offset == eGradeLevelOffset::Two ? 0.9f : 1;
}

// `SetLevel` is registered on the base, and the virtual call leads from there to the right knob.
void IGradeSetting::Describe(ClassBuilder<IGradeSetting>& type) {
    type.Method("SetLevel", &IGradeSetting::SetLevel, Scripted);
}

// Empty because this knob adds nothing for scripts beyond the `SetLevel` of its base.
void GradeSetShadowQuality::Describe(ClassBuilder<GradeSetShadowQuality>&) {}

void GradeSetCharactorQuality::Describe(ClassBuilder<GradeSetCharactorQuality>&) {}
