/*
 * Blends each kind of parameter between two values, and describes the parameter classes to the
 * engine so that their values can be saved and scripted. The base's Interp casts both sides to the
 * parameter's type and stores what the typed Interp here returns. Numbers, colours and vectors
 * blend linearly, textures go through the shared TextureLerper, and curves are sampled and blended
 * sample by sample.
 */
#include "render/post/core/ParameterOverride.h"

#include "engine/math/Mathf.h"
#include "engine/object/Enum.h"
#include "render/post/core/TextureLerper.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace PostProcessing {

// From 1 to 4 at 0.5 the blend is 2.5 and gives 2; from -1 to -4 it is -2.5 and gives -2. Beyond
// 16777216 a float no longer holds every int, so low digits may round even at t = 0.
int IntParameter::Interp(int from, int to, float t) const {
    // Blended as floats and truncated toward zero; the ends of a file's range neither overflow nor leave an int's.
    const float blended = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    // A NaN would pass through the clamp, and casting it to int is undefined.
    if (std::isnan(blended)) {
        return from;
    }
    // The largest int, 2147483647, rounds up to 2^31 as a float, which no int can hold; the clamp
    // brings it down to 2147483520.
    constexpr float kLowest = -2147483648.0f;
    constexpr float kHighest = 2147483520.0f;  // The greatest float below 2^31.
    return static_cast<int>(std::clamp(blended, kLowest, kHighest));
}

// t is not clamped, here or in the vector blends: red from 0.2 to 0.6 gives 0.4 at t = 0.5, and
// 1.0 at t = 2.
Color ColorParameter::Interp(Color from, Color to, float t) const {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Vector2 Vector2Parameter::Interp(Vector2 from, Vector2 to, float t) const {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

Vector3 Vector3Parameter::Interp(Vector3 from, Vector3 to, float t) const {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
}

Vector4 Vector4Parameter::Interp(Vector4 from, Vector4 to, float t) const {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t,
            from.w + (to.w - from.w) * t};
}

Handle<Texture> TextureParameter::Interp(Handle<Texture> from, Handle<Texture> to, float t) const {
    // Two null handles are equal and leave here as null, so at most one is missing further down.
    if (from == to || t <= 0) {
        return t <= 0 ? from : to;
    }
    // Returns `to` even when it is null; the fallback colour serves only between the ends.
    if (t >= 1) {
        return to;
    }
    // The defaults None and Lut2D get black, as Black does.
    if (!from || !to) {
        // Nothing to blend with: the default colour stands in for the missing one.
        const Color fallback = defaultState == TextureParameterDefault::White         ? Color::White()
                               : defaultState == TextureParameterDefault::Transparent ? Color::Clear()
                                                                                      : Color::Black();
        // The colour is always the second operand, so a missing `from` turns the blend round: at t
        // = 0.25 it goes 0.75 of the way from `to` to the colour, which leaves `to` a quarter.
        return from ? TextureLerper::instance().Lerp(from, fallback, t)
                    : TextureLerper::instance().Lerp(to, fallback, 1 - t);
    }
    return TextureLerper::instance().Lerp(from, to, t);
}

// Samples `value` as it stands at this call. Dividing by 127 puts sample 0 at time 0 and sample
// 127 at exactly 1.
void SplineParameter::OnEnable() {
    cachedData.resize(k_Precision);
    for (int i = 0; i < k_Precision; ++i) {
        cachedData[i] = Evaluate(static_cast<float>(i) / (k_Precision - 1));
    }
}

// Linear between keys, which must be sorted by x, and flat outside them. With keys (0, 1) and (1,
// 3), time 0.25 gives 1.5. A curve without keys is 0 everywhere.
float SplineParameter::Evaluate(float time) const {
    if (value.empty()) {
        return 0;
    }
    if (time <= value.front().x) {
        return value.front().y;
    }
    for (size_t i = 1; i < value.size(); ++i) {
        if (time <= value[i].x) {
            // Here a.x < time <= b.x. Of two keys that share an x, the first ends the segment
            // before it and the second starts the next, which makes a step.
            const Vector2 a = value[i - 1];
            const Vector2 b = value[i];
            const float span = b.x - a.x;
            return span > 0 ? a.y + (b.y - a.y) * (time - a.x) / span : b.y;
        }
    }
    return value.back().y;
}

// The result always has 128 keys, on the same times that OnEnable samples, however few keys came
// in.
std::vector<Vector2> SplineParameter::Interp(std::vector<Vector2> from, std::vector<Vector2> to, float t) const {
    // Both curves are sampled alike, and the samples blended.
    SplineParameter a(std::move(from));
    SplineParameter b(std::move(to));
    std::vector<Vector2> result(k_Precision);
    for (int i = 0; i < k_Precision; ++i) {
        const float time = static_cast<float>(i) / (k_Precision - 1);
        const float y = a.Evaluate(time);
        result[i] = {time, y + (b.Evaluate(time) - y) * t};
    }
    return result;
}

void ParameterOverride::Describe(ClassBuilder<ParameterOverride>& type) {
    type.Field("overrideState", &ParameterOverride::overrideState, Saved | Scripted);
}

namespace {

// The template base is not described itself, so each concrete class describes the inherited
// members through this. emptyValue is left out: it is not saved, and comes from the constructor.
template <class P>
void DescribeValue(ClassBuilder<P>& type) {
    type.Field("value", &P::value, Saved | Scripted)
        .Method("Override", &P::Override, Scripted)
        .Method("ResetDefault", &P::ResetDefault, Scripted);
}

}  // namespace

void FloatParameter::Describe(ClassBuilder<FloatParameter>& type) {
    DescribeValue(type);
}
void IntParameter::Describe(ClassBuilder<IntParameter>& type) {
    DescribeValue(type);
}
void BoolParameter::Describe(ClassBuilder<BoolParameter>& type) {
    DescribeValue(type);
}
void ColorParameter::Describe(ClassBuilder<ColorParameter>& type) {
    DescribeValue(type);
}
void Vector2Parameter::Describe(ClassBuilder<Vector2Parameter>& type) {
    DescribeValue(type);
}
void Vector3Parameter::Describe(ClassBuilder<Vector3Parameter>& type) {
    DescribeValue(type);
}
void Vector4Parameter::Describe(ClassBuilder<Vector4Parameter>& type) {
    DescribeValue(type);
}
void TextureParameter::Describe(ClassBuilder<TextureParameter>& type) {
    DescribeValue(type);
    type.Field("defaultState", &TextureParameter::defaultState, Saved);
}
// Adds nothing, since its described base is TextureParameter.
void Texture2DParameter::Describe(ClassBuilder<Texture2DParameter>&) {}
// Scripts get the keys, but not Override or ResetDefault.
void SplineParameter::Describe(ClassBuilder<SplineParameter>& type) {
    type.Field("value", &SplineParameter::value, Saved | Scripted);
}
void TextureFormatParameter::Describe(ClassBuilder<TextureFormatParameter>& type) {
    DescribeValue(type);
}
void AssetParameter::Describe(ClassBuilder<AssetParameter>& type) {
    DescribeValue(type);
}
void AssetTex3DParameter::Describe(ClassBuilder<AssetTex3DParameter>& type) {
    DescribeValue(type);
}
void TonemapperParameter::Describe(ClassBuilder<TonemapperParameter>& type) {
    DescribeValue(type);
}
void GradingModeParameter::Describe(ClassBuilder<GradingModeParameter>& type) {
    DescribeValue(type);
}
void BokehBlurParameter::Describe(ClassBuilder<BokehBlurParameter>& type) {
    DescribeValue(type);
}
void MotionBlurQualityParameter::Describe(ClassBuilder<MotionBlurQualityParameter>& type) {
    DescribeValue(type);
}
void VolumnLightLayerParameter::Describe(ClassBuilder<VolumnLightLayerParameter>& type) {
    DescribeValue(type);
}

void RegisterParameterTypes() {
    BRASK_ENUM(TextureParameterDefault, None, Black, White, Transparent, Lut2D);
    BRASK_ENUM(Tonemapper, None, Neutral, ACES, Custom);
    BRASK_ENUM(GradingMode, LowDefinitionRange, HighDefinitionRange, External);
    BRASK_ENUM(BokehBlurLevel, High, Medium, Low);
    BRASK_ENUM(EMotionBlurQuality, Low, Medium, High);
    BRASK_ENUM(VolumnLightLayer, None, VolumnLight);
    engine::Register<ParameterOverride, FloatParameter, IntParameter, BoolParameter, ColorParameter, Vector2Parameter,
                     Vector3Parameter, Vector4Parameter, TextureParameter, Texture2DParameter, SplineParameter,
                     TextureFormatParameter, AssetParameter, AssetTex3DParameter, TonemapperParameter,
                     GradingModeParameter, BokehBlurParameter, MotionBlurQualityParameter, VolumnLightLayerParameter>();
}

}  // namespace PostProcessing
