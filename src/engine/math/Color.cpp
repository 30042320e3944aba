/*
 * Converts colours between linear and gamma space, between RGB and HSV, and to and from HTML text.
 * Parsing sends both "#" text and the digits of a named colour through ParseDigits, so one routine
 * does the scaling to [0, 1]. Formatting goes the other way through Color32, which clamps and
 * rounds each channel first.
 */
#include "engine/math/Color.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    std::string_view digits;
};

// Names must be in lower case here, because ParseHtml lowers only the text it is given.
constexpr NamedColor kNamedColors[] = {
    {"aqua", "00FFFF"},      {"black", "000000"},   {"blue", "0000FF"},    {"brown", "A52A2A"},  {"cyan", "00FFFF"},
    {"darkblue", "0000A0"},  {"fuchsia", "FF00FF"}, {"gray", "808080"},    {"green", "008000"},  {"grey", "808080"},
    {"lightblue", "ADD8E6"}, {"lime", "00FF00"},    {"magenta", "FF00FF"}, {"maroon", "800000"}, {"navy", "000080"},
    {"olive", "808000"},     {"orange", "FFA500"},  {"purple", "800080"},  {"red", "FF0000"},    {"silver", "C0C0C0"},
    {"teal", "008080"},      {"white", "FFFFFF"},   {"yellow", "FFFF00"},
};

std::optional<Color> ParseDigits(std::string_view digits) {
    // Up to four digits means one per channel, otherwise two. Empty text or five digits then fit
    // neither count and are refused.
    const size_t width = digits.size() <= 4 ? 1 : 2;
    if (digits.size() != 3 * width && digits.size() != 4 * width) {
        return std::nullopt;
    }
    // Starting from white leaves alpha at 1 when the text has only three channels.
    Color color = Color::White();
    for (int channel = 0; !digits.empty(); ++channel, digits.remove_prefix(width)) {
        unsigned value = 0;
        const char* end = digits.data() + width;
        // Parsing stops at the first character that is not a hex digit, so an end short of the
        // full width reveals a bad one, as in "1G".
        if (std::from_chars(digits.data(), end, value, 16).ptr != end) {
            return std::nullopt;
        }
        // Dividing by the largest value of the width makes "8" and "88" the same level: 8 / 15
        // equals 136 / 255.
        color[channel] = static_cast<float>(value) / (width == 1 ? 15.0f : 255.0f);
    }
    return color;
}

char ToLowerAscii(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

}  // namespace

Color Color::Linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::Gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

Color Color::HSVToRGB(float hue, float saturation, float value, bool hdr) {
    // Each channel is the same ramp round the six sectors of the hue circle, begun at another sector.
    const auto channel = [&](float firstSector) {
        // For hue 0.5 red lands on sector 2, green on 0 and blue on 4. With full saturation the
        // next line gives 0, `value` and `value`, which is cyan.
        const float sector = Mathf::Repeat(firstSector + hue * 6, 6);
        const float level = value * (1 - saturation * Mathf::Clamp01(Mathf::Min(sector, 4 - sector)));
        return hdr ? level : Mathf::Clamp01(level);
    };
    return {channel(5), channel(3), channel(1)};
}

void Color::RGBToHSV(const Color& color, float& hue, float& saturation, float& value) {
    value = color.MaxColorComponent();
    const float chroma = value - Mathf::Min(color.r, color.g, color.b);
    // Black and greys have no hue, and leaving here avoids dividing by zero below.
    if (value == 0 || chroma == 0) {
        hue = saturation = 0;
        return;
    }
    const float sector = value == color.r   ? (color.g - color.b) / chroma
                         : value == color.g ? (color.b - color.r) / chroma + 2
                                            : (color.r - color.g) / chroma + 4;
    // Reds that lean towards blue have a negative sector: magenta gives -1, which wraps to a hue
    // of 5/6.
    hue = Mathf::Repeat(sector / 6, 1);
    saturation = chroma / value;
}

std::optional<Color> Color::ParseHtml(std::string_view text) {
    if (text.starts_with('#')) {
        return ParseDigits(text.substr(1));
    }
    for (const NamedColor& named : kNamedColors) {
        if (std::ranges::equal(text, named.name, {}, ToLowerAscii)) {
            return ParseDigits(named.digits);
        }
    }
    return std::nullopt;
}

std::string Color::ToHtmlRGB() const {
    return ToHtmlRGBA().substr(0, 6);
}

std::string Color::ToHtmlRGBA() const {
    // Channels above 1 come out as FF and negative ones as 00.
    const Color32 bytes = *this;
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b, bytes.a);
}

}  // namespace engine
