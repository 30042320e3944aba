#pragma once

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

constexpr FontStyle operator|(FontStyle a, FontStyle b) {
    return static_cast<FontStyle>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasStyle(FontStyle style, FontStyle part) {
    return (style | part) == style;
}

/// The largest size, in pixels, at which glyphs are rendered.
constexpr int kMaxFontSize = 500;

}  // namespace engine
