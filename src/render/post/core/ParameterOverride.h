#pragma once

#include "engine/graphics/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/ClassBuilder.h"

namespace PostProcessing {

/// One value of an effect's settings, and whether a volume sets it. A bundle's parameter is blended from the defaults
/// toward each volume's value in turn.
class ParameterOverride {
    BRASK_RECORD(ParameterOverride)

public:
    virtual ~ParameterOverride() = default;

    /// Blends this one from `from` toward `to`. Both are of this parameter's own type.
    virtual void Interp(const ParameterOverride& /*from*/, const ParameterOverride& /*to*/, float /*t*/) {}
    virtual int GetHash() const { return 0; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// Copies the other's value, which is of this parameter's own type.
    virtual void SetValue(const ParameterOverride& /*parameter*/) {}

    bool overrideState = false;
};

/// A parameter of a value type. `emptyValue` is what `ResetDefault` restores.
template <class T>
class ParameterOverrideOf : public ParameterOverride {
public:
    ParameterOverrideOf() = default;
    explicit ParameterOverrideOf(T initial) : value(initial), emptyValue(initial) {}
    ParameterOverrideOf(T initial, T empty) : value(initial), emptyValue(empty) {}

    void Override(T x) {
        overrideState = true;
        value = x;
    }
    void ResetDefault() {
        overrideState = false;
        value = emptyValue;
    }
    void Interp(const ParameterOverride& from, const ParameterOverride& to, float t) final {
        value = Interp(static_cast<const ParameterOverrideOf&>(from).value,
                       static_cast<const ParameterOverrideOf&>(to).value, t);
    }
    void SetValue(const ParameterOverride& parameter) final {
        value = static_cast<const ParameterOverrideOf&>(parameter).value;
    }
    /// The step that bools, enumerations and textures take.
    virtual T Interp(T from, T to, float t) const { return t > 0 ? to : from; }

    operator T() const { return value; }

    T value{};
    T emptyValue{};
};

class FloatParameter final : public ParameterOverrideOf<float> {
    BRASK_RECORD(FloatParameter, ParameterOverride)

public:
    using ParameterOverrideOf::Interp;
    using ParameterOverrideOf::ParameterOverrideOf;
    float Interp(float from, float to, float t) const override { return from + (to - from) * t; }
};

class IntParameter final : public ParameterOverrideOf<int> {
    BRASK_RECORD(IntParameter, ParameterOverride)

public:
    using ParameterOverrideOf::Interp;
    using ParameterOverrideOf::ParameterOverrideOf;
    int Interp(int from, int to, float t) const override;
};

class BoolParameter final : public ParameterOverrideOf<bool> {
    BRASK_RECORD(BoolParameter, ParameterOverride)

public:
    using ParameterOverrideOf::ParameterOverrideOf;
};

class ColorParameter final : public ParameterOverrideOf<engine::Color> {
    BRASK_RECORD(ColorParameter, ParameterOverride)

public:
    using ParameterOverrideOf::Interp;
    using ParameterOverrideOf::ParameterOverrideOf;
    engine::Color Interp(engine::Color from, engine::Color to, float t) const override;
};

class Vector2Parameter final : public ParameterOverrideOf<engine::Vector2> {
    BRASK_RECORD(Vector2Parameter, ParameterOverride)

public:
    using ParameterOverrideOf::Interp;
    using ParameterOverrideOf::ParameterOverrideOf;
    engine::Vector2 Interp(engine::Vector2 from, engine::Vector2 to, float t) const override;
};

class Vector3Parameter final : public ParameterOverrideOf<engine::Vector3> {
    BRASK_RECORD(Vector3Parameter, ParameterOverride)

public:
    using ParameterOverrideOf::Interp;
    using ParameterOverrideOf::ParameterOverrideOf;
    engine::Vector3 Interp(engine::Vector3 from, engine::Vector3 to, float t) const override;
};

class Vector4Parameter final : public ParameterOverrideOf<engine::Vector4> {
    BRASK_RECORD(Vector4Parameter, ParameterOverride)

public:
    using ParameterOverrideOf::Interp;
    using ParameterOverrideOf::ParameterOverrideOf;
    engine::Vector4 Interp(engine::Vector4 from, engine::Vector4 to, float t) const override;
};

enum class TextureParameterDefault { None, Black, White, Transparent, Lut2D };

/// A texture blends through the `TextureLerper`, into a texture that lasts until the next frame.
class TextureParameter : public ParameterOverrideOf<engine::Handle<engine::Texture>> {
    BRASK_RECORD(TextureParameter, ParameterOverride)

public:
    using ParameterOverrideOf::Interp;
    using ParameterOverrideOf::ParameterOverrideOf;
    engine::Handle<engine::Texture> Interp(engine::Handle<engine::Texture> from, engine::Handle<engine::Texture> to,
                                           float t) const override;

    TextureParameterDefault defaultState = TextureParameterDefault::Black;
};

class Texture2DParameter final : public TextureParameter {
    BRASK_RECORD(Texture2DParameter, TextureParameter)

public:
    using TextureParameter::TextureParameter;
};

/// A curve as keys of (time, value) in x and y. It is cached as a table of samples when the settings are enabled, and
/// blends by its samples.
class SplineParameter final : public ParameterOverrideOf<std::vector<engine::Vector2>> {
    BRASK_RECORD(SplineParameter, ParameterOverride)

public:
    static constexpr int k_Precision = 128;

    using ParameterOverrideOf::Interp;
    using ParameterOverrideOf::ParameterOverrideOf;
    std::vector<engine::Vector2> Interp(std::vector<engine::Vector2> from, std::vector<engine::Vector2> to,
                                        float t) const override;
    void OnEnable() override;
    /// The value at a time from 0 to 1.
    float Evaluate(float time) const;

    std::vector<float> cachedData;
};

/// The format of a texture, as a `RenderTextureFormat` number.
class TextureFormatParameter final : public ParameterOverrideOf<int> {
    BRASK_RECORD(TextureFormatParameter, ParameterOverride)

public:
    using ParameterOverrideOf::ParameterOverrideOf;
};

class AssetParameter final : public ParameterOverrideOf<engine::Handle<engine::Object>> {
    BRASK_RECORD(AssetParameter, ParameterOverride)

public:
    using ParameterOverrideOf::ParameterOverrideOf;
};

class AssetTex3DParameter final : public ParameterOverrideOf<engine::Handle<engine::Texture>> {
    BRASK_RECORD(AssetTex3DParameter, ParameterOverride)

public:
    using ParameterOverrideOf::ParameterOverrideOf;
};

enum class Tonemapper { None, Neutral, ACES, Custom };
enum class GradingMode { LowDefinitionRange, HighDefinitionRange, External };
enum class BokehBlurLevel { High, Medium, Low };
enum class EMotionBlurQuality { Low, Medium, High };
enum class VolumnLightLayer { None, VolumnLight };

#define BRASK_POST_ENUM_PARAMETER(Name, Enum)             \
    class Name final : public ParameterOverrideOf<Enum> { \
        BRASK_RECORD(Name, ParameterOverride)             \
                                                          \
    public:                                               \
        using ParameterOverrideOf::ParameterOverrideOf;   \
    };

BRASK_POST_ENUM_PARAMETER(TonemapperParameter, Tonemapper)
BRASK_POST_ENUM_PARAMETER(GradingModeParameter, GradingMode)
BRASK_POST_ENUM_PARAMETER(BokehBlurParameter, BokehBlurLevel)
BRASK_POST_ENUM_PARAMETER(MotionBlurQualityParameter, EMotionBlurQuality)
BRASK_POST_ENUM_PARAMETER(VolumnLightLayerParameter, VolumnLightLayer)

#undef BRASK_POST_ENUM_PARAMETER

/// For the folder's `RegisterTypes`.
void RegisterParameterTypes();

}  // namespace PostProcessing
