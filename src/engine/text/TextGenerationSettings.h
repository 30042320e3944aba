#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/Handle.h"
#include "engine/text/FontStyle.h"
#include "engine/text/TextAnchor.h"

namespace engine {

class Font;

enum class HorizontalWrapMode { Wrap, Overflow };

/// Truncating drops the lines that do not fit, but never the first.
enum class VerticalWrapMode { Truncate, Overflow };

/// Everything but the text that decides a text's layout. Sizes are in the caller's units.
struct TextGenerationSettings {
    Handle<Font> font;
    Color color = Color::White();
    int fontSize = 14;  ///< 0 takes the font's own size.
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    Vector2 generationExtents;
    Vector2 pivot;          ///< The point of the extents that becomes the origin.
    float scaleFactor = 1;  ///< Pixels per unit. Glyphs are rendered, and results given, in pixels.

    bool operator==(const TextGenerationSettings&) const = default;
};

}  // namespace engine
