#pragma once

#include "engine/math/Color.h"
#include "engine/object/ClassBuilder.h"
#include "engine/text/FontStyle.h"
#include "engine/text/TextAnchor.h"

namespace engine {

/// The look of an immediate-mode control. By itself: white text on nothing.
struct GuiStyle {
    BRASK_RECORD(GuiStyle)

    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor = Color::White();
    Color background = Color::Clear();
    float padding = 0;  ///< Left and right of the text.
    bool richText = true;
    bool wordWrap = true;

    bool operator==(const GuiStyle&) const = default;
};

}  // namespace engine
