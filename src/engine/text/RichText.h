#pragma once

#include "engine/math/Color.h"
#include "engine/text/FontStyle.h"

#include <string_view>
#include <vector>

namespace engine {

/// How a stretch of text looks.
struct TextLook {
    int size = 0;
    FontStyle style = FontStyle::Normal;
    Color32 color;
};

/// One UTF-16 unit of a text, with what its markup says about it.
struct StyledUnit {
    enum class Kind : uint8_t {
        Character,
        Picture,  ///< The first unit of a quad tag: room that is kept free, `look.size` high.
        Hidden,   ///< The rest of a tag, or the second half of a surrogate pair.
    };

    Kind kind = Kind::Character;
    char32_t code = 0;
    TextLook look;
    float aspect = 1;  ///< A picture's width over its height.
};

/// Gives one styled unit for each unit of the text. With `richText`, the tags b, i, size, color and quad are obeyed;
/// a tag that is unknown, malformed or lacks its partner is shown as it is written.
void StyleText(std::u16string_view text, const TextLook& base, bool richText, std::vector<StyledUnit>& units);

}  // namespace engine
