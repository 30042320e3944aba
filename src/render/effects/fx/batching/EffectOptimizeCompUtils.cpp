/*
 * Squeezes several numbers into each float of a vector by giving them separate digit ranges: the
 * atlas rectangle takes the fraction, while scale, offset and colour take the whole part.
 * PackScaleOffset builds the vector, and EncodeBlendOp can then hide the blend mode in the signs
 * of its first two components. For particles, EnableCustomDataForParticle opens the custom-data
 * streams and SetDataToParticleSystem fills their constants. The remaining code registers the
 * fields of the info classes.
 */
#include "render/effects/fx/batching/EffectOptimizeCompUtils.h"

#include <cmath>

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

using namespace engine;

namespace EffectOptimizer {

namespace {

/// The limit of the colour range that `SCALE_ENCODE_COLOR` steps divide.
constexpr float kColorRange = 5;

}  // namespace

// An exact half goes to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2. Other values
// have a half added away from zero and are then cut. The even test also holds below zero, where
// -1.5 has floor -2 and stays -2.
float EffectOptimizeCompUtils::RectSteps(float rectValue) {
    const float x = rectValue * MAX_SPRITE_RECT;
    const double wide = x;
    const double below = std::floor(wide);
    if (wide - below == 0.5) {
        return static_cast<float>(std::fmod(below, 2.0) == 0 ? below : below + 1);
    }
    return x >= 0 ? std::floor(x + 0.5f) : std::ceil(x - 0.5f);
}

// Scale 2, rectangle 0.5 and colour 1 give 512 / 2000 = 0.256, plus 200, plus 16: 216.256. The
// parts stay apart while the rectangle is within 0 to 1, which reaches 0.512 at most, and the
// colour is at least 0 and below 6.25, where its part would reach 100. The scale loses its
// fraction, so 1.5 is stored as 1.
float EffectOptimizeCompUtils::EncodeRectAndScaleAndColor(float scaleValue, float rectValue, float colorValue) {
    const float a = RectSteps(rectValue) / DEVIDER_ENCODE_SPRITERECT;
    // The order of these float additions is part of the format, since another order could round
    // the last bits differently.
    const float b = a + std::floor(scaleValue) * SCALE_ENCODE_SCALEOFFSET;
    return b + std::floor(colorValue / kColorRange * SCALE_ENCODE_COLOR);
}

// Keeps hundredths of the offset: 0.25 with rectangle 0.5 gives 25.256. Because of the floor, a
// negative offset still leaves a positive fraction: -0.25 gives -25 + 0.256 = -24.744, whose floor
// is -25 again.
float EffectOptimizeCompUtils::EncodeRectAndOffset(float offsetValue, float rectValue) {
    return RectSteps(rectValue) / DEVIDER_ENCODE_SPRITERECT + std::floor(offsetValue * SCALE_ENCODE_SCALEOFFSET);
}

Vector4 EffectOptimizeCompUtils::PackScaleOffset(const Object* /*comp*/, const Rect& spriteRect,
                                                 const Vector4& scaleOffset, const Vector2& colorBit) {
    // Scales travel with the rectangle's size and offsets with its position; only the two scale
    // components have room for a colour.
    return {EncodeRectAndScaleAndColor(scaleOffset.x, spriteRect.width, colorBit.x),
            EncodeRectAndScaleAndColor(scaleOffset.y, spriteRect.height, colorBit.y),
            EncodeRectAndOffset(scaleOffset.z, spriteRect.x), EncodeRectAndOffset(scaleOffset.w, spriteRect.y)};
}

Vector4 EffectOptimizeCompUtils::PackScaleOffset(const Object* /*comp*/, const Rect& spriteRect,
                                                 const Vector4& scaleOffset) {
    // Without colours the scales use the offset encoding and keep their hundredths: 1.5 is stored
    // as 150, where the other overload stores 100. Nothing in the result tells which overload made
    // it, so the reader has to know.
    return {EncodeRectAndOffset(scaleOffset.x, spriteRect.width), EncodeRectAndOffset(scaleOffset.y, spriteRect.height),
            EncodeRectAndOffset(scaleOffset.z, spriteRect.x), EncodeRectAndOffset(scaleOffset.w, spriteRect.y)};
}

Vector4 EffectOptimizeCompUtils::EncodeBlendOp(const Object* /*comp*/, Vector4 value, BlendOp blend) {
    if (blend == BlendOp::Blend) {
        value.x = -value.x;
    } else if (blend == BlendOp::ZeroAlpha) {
        value.x = -value.x;
        value.y = -value.y;
    }
    return value;
}

void EffectOptimizeCompUtils::EnableCustomDataForParticle(const Object* /*comp*/, ParticleSystem& particleSystem,
                                                          ParticleSystemRenderer& renderer) {
    constexpr int kComponents = 4;
    ParticleCustomData& custom = particleSystem.settings.customData;
    custom.enabled = true;
    custom.vectorComponentCount1 = kComponents;
    custom.vectorComponentCount2 = kComponents;
    using Stream = ParticleSystemVertexStream;
    // The first two components of Custom1 are listed twice, once right after UV and once within
    // the full four.
    renderer.SetActiveVertexStreams(
        {Stream::Position, Stream::Color, Stream::UV, Stream::Custom1XY, Stream::Custom1XYZW, Stream::Custom2XYZW});
}

void EffectOptimizeCompUtils::SetDataToParticleSystem(const Object* /*comp*/, ParticleSystem& particleSystem,
                                                      const Vector4& data1, const Vector4& data2) {
    // Sets only the constants; the custom data module must be enabled separately, as
    // EnableCustomDataForParticle does.
    particleSystem.settings.customData.constant1 = data1;
    particleSystem.settings.customData.constant2 = data2;
}

void EffectOptimizeInfo::Describe(ClassBuilder<EffectOptimizeInfo>& type) {
    using Self = EffectOptimizeInfo;
    // Covers the fields common to all kinds; the subclasses below register only what they add.
    type.Field("rendererType", &Self::rendererType, Saved)
        .Field("blendOp", &Self::blendOp, Saved)
        .Field("targetRenderer", &Self::targetRenderer, Saved)
        .Field("originalMaterial", &Self::originalMaterial, Saved)
        .Field("originalShader", &Self::originalShader, Saved)
        .Field("mainTex", &Self::mainTex, Saved)
        .Field("mainTexScaleOffset", &Self::mainTexScaleOffset, Saved)
        .Field("secondaryTex", &Self::secondaryTex, Saved)
        .Field("secondaryScaleOffset", &Self::secondaryScaleOffset, Saved)
        .Field("thirdTex", &Self::thirdTex, Saved)
        .Field("thirdScaleOffset", &Self::thirdScaleOffset, Saved)
        .Field("mainColor", &Self::mainColor, Saved);
}

void CombinedCommonInfo::Describe(ClassBuilder<CombinedCommonInfo>& type) {
    type.Field("scaleColor", &CombinedCommonInfo::scaleColor, Saved)
        .Field("extraScale", &CombinedCommonInfo::extraScale, Saved)
        .Field("extraAlphaScale", &CombinedCommonInfo::extraAlphaScale, Saved);
}

void CombinedDisplacementMaskedInfo::Describe(ClassBuilder<CombinedDisplacementMaskedInfo>& type) {
    using Self = CombinedDisplacementMaskedInfo;
    type.Field("tintColor", &Self::tintColor, Saved)
        .Field("extraScale", &Self::extraScale, Saved)
        .Field("heatTimeX", &Self::heatTimeX, Saved)
        .Field("heatTimeY", &Self::heatTimeY, Saved)
        .Field("heatTime", &Self::heatTime, Saved)
        .Field("forceX", &Self::forceX, Saved)
        .Field("forceY", &Self::forceY, Saved);
}

void CombinedDisplacementScreenInfo::Describe(ClassBuilder<CombinedDisplacementScreenInfo>& type) {
    using Self = CombinedDisplacementScreenInfo;
    // blendKeyword is a float of its own, registered besides the blendOp of the base class.
    type.Field("tintColor", &Self::tintColor, Saved)
        .Field("blendKeyword", &Self::blendKeyword, Saved)
        .Field("scrollSpeedX", &Self::scrollSpeedX, Saved)
        .Field("scrollSpeedY", &Self::scrollSpeedY, Saved)
        .Field("forceX", &Self::forceX, Saved)
        .Field("forceY", &Self::forceY, Saved);
}

void CombinedSineInfo::Describe(ClassBuilder<CombinedSineInfo>& type) {
    using Self = CombinedSineInfo;
    // The texture name this class overrides comes from a virtual method, so there is no field for
    // it here.
    type.Field("ScrollX", &Self::ScrollX, Saved)
        .Field("ScrollY", &Self::ScrollY, Saved)
        .Field("Scroll2X", &Self::Scroll2X, Saved)
        .Field("Scroll2Y", &Self::Scroll2Y, Saved)
        .Field("extraScale", &Self::extraScale, Saved);
}

void CombinedSoftParticleInfo::Describe(ClassBuilder<CombinedSoftParticleInfo>& type) {
    type.Field("tintColor", &CombinedSoftParticleInfo::tintColor, Saved)
        .Field("invFade", &CombinedSoftParticleInfo::invFade, Saved);
}

// Nothing to register, as the class has only constants and static functions.
void EffectOptimizeCompUtils::Describe(ClassBuilder<EffectOptimizeCompUtils>& /*type*/) {}

}  // namespace EffectOptimizer
