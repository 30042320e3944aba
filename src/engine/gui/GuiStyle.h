#pragma once

#include "engine/math/Color.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"
#include "engine/text/FontStyle.h"
#include "engine/text/TextAnchor.h"

namespace engine {

class Texture;

/// The look of an immediate-mode control. By itself: white text on nothing.
struct GuiStyle {
    BRASK_RECORD(GuiStyle)

    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor = Color::White();
    Color background = Color::Clear();
    /// Stretched over the control in place of `background`, which then tints it.
    Handle<Texture> backgroundTexture;
    float padding = 0;  ///< Left and right of the text.
    bool richText = true;
    bool wordWrap = true;
    // In automatic layout, a size that is not 0 holds whatever the text or the group would make it.
    float fixedWidth = 0;
    float fixedHeight = 0;

    bool operator==(const GuiStyle&) const = default;
};

}  // namespace engine
