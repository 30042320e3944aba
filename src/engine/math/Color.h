/*
 * Holds colours as four floats for arithmetic and as four bytes for compact storage. Color does
 * its operators and comparisons through Vector4, so alpha takes part as a fourth component.
 * Color32 converts implicitly in both directions, and its blend widens to Color, mixes there and
 * rounds back to bytes. The conversions to other colour spaces and to text are built on the float
 * type.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector4.h"

namespace engine {

/// Red, green, blue and alpha, usually in [0, 1]. The default is clear black.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    // Opaque unless told otherwise, whereas the default constructor gives alpha 0.
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Black() { return {0, 0, 0}; }
    static constexpr Color White() { return {1, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f}; }
    static constexpr Color Red() { return {1, 0, 0}; }
    static constexpr Color Green() { return {0, 1, 0}; }
    static constexpr Color Blue() { return {0, 0, 1}; }
    static constexpr Color Cyan() { return {0, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1}; }
    // Not pure yellow: ParseHtml("yellow") has full green and no blue, so the two do not compare
    // equal.
    static constexpr Color Yellow() { return {1, 235 / 255.0f, 4 / 255.0f}; }

    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Changes brightness without touching opacity, unlike `operator*` with a factor.
    constexpr Color RGBMultiplied(float factor) const { return {r * factor, g * factor, b * factor, a}; }

    // An index other than 0, 1 or 2 refers to alpha, so callers must keep to 0 to 3. The reference
    // lets ParseDigits fill channels in a loop.
    constexpr float& operator[](int index) { return index == 0 ? r : index == 1 ? g : index == 2 ? b : a; }
    constexpr float operator[](int index) const { return ToVector4()[index]; }

    // Arithmetic includes alpha.
    constexpr Color operator+(const Color& other) const { return Color(ToVector4() + other.ToVector4()); }
    constexpr Color operator-(const Color& other) const { return Color(ToVector4() - other.ToVector4()); }
    // Multiplies channel by channel, as for a tint: alphas of 0.5 and 0.5 give 0.25.
    constexpr Color operator*(const Color& other) const {
        return Color(Vector4::Scale(ToVector4(), other.ToVector4()));
    }
    // Alpha is scaled too: White() * 0.5f has alpha 0.5, while RGBMultiplied(0.5f) keeps it at 1.
    constexpr Color operator*(float factor) const { return Color(ToVector4() * factor); }
    constexpr Color operator/(float divisor) const { return Color(ToVector4() / divisor); }
    friend constexpr Color operator*(float factor, const Color& color) { return color * factor; }
    // The compound forms go through the binary ones, so a change to those reaches both.
    constexpr Color& operator+=(const Color& other) { return *this = *this + other; }
    constexpr Color& operator-=(const Color& other) { return *this = *this - other; }
    constexpr Color& operator*=(const Color& other) { return *this = *this * other; }
    constexpr Color& operator*=(float factor) { return *this = *this * factor; }
    constexpr Color& operator/=(float divisor) { return *this = *this / divisor; }

    /// Approximate. `Equals` is exact.
    constexpr bool operator==(const Color& other) const { return ToVector4() == other.ToVector4(); }
    constexpr bool Equals(const Color& other) const { return ToVector4().Equals(other.ToVector4()); }

    // A `t` outside [0, 1] extrapolates: from 0 to 1 at 1.5 gives 1.5, which can leave the usual
    // range.
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) { return from + (to - from) * t; }
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return LerpUnclamped(from, to, Mathf::Clamp01(t));
    }

    // The weights add up to 1, so a grey keeps its own level. Alpha is ignored.
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float MaxColorComponent() const { return Mathf::Max(r, g, b); }

    // From and to sRGB. Alpha is kept.
    Color Linear() const;
    Color Gamma() const;

    // Hue and saturation are in [0, 1]. Without `hdr` the result is clamped.
    static Color HSVToRGB(float hue, float saturation, float value, bool hdr = true);
    // A grey or black colour gives hue 0 and saturation 0, so a hue that went into HSVToRGB is
    // lost there and cannot be read back.
    static void RGBToHSV(const Color& color, float& hue, float& saturation, float& value);

    /// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name such as "red", in any case.
    static std::optional<Color> ParseHtml(std::string_view text);
    // Upper-case digits, without the '#'.
    std::string ToHtmlRGB() const;
    std::string ToHtmlRGBA() const;
};

/// A colour in four bytes, as vertices and pixels hold it. It converts to and from Color.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    // Implicit on purpose of use: a Color can be passed or returned where bytes are wanted, at the
    // cost of clamping and rounding.
    constexpr Color32(const Color& color)
        : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)) {}

    // Bytes survive the trip to Color and back, since the error of the division is far below the
    // half step that ToByte rounds by.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr bool operator==(const Color32& other) const = default;

    // Both ends become Color for the blend and the result is rounded once: 0 to 255 at 0.5 gives
    // 128. `t` is clamped.
    static constexpr Color32 Lerp(Color32 from, Color32 to, float t) { return Color::Lerp(from, to, t); }

    /// Clamps and rounds a channel; NaN gives 0.
    static constexpr uint8_t ToByte(float channel) {
        // Keep `channel` as the first argument of Max: a comparison with NaN is false, so Max then
        // picks 0.0f. The cast truncates, so adding 0.5 rounds: 0.5 becomes 128, and 1 becomes
        // 255.
        return static_cast<uint8_t>(Mathf::Min(Mathf::Max(channel, 0.0f), 1.0f) * 255 + 0.5f);
    }
};

}  // namespace engine
