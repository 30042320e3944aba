#pragma once

#include "engine/math/Rect.h"

namespace engine {

/// Where a character's picture goes, and where it is in its font's texture. A blank has no area.
struct Glyph {
    Rect area;  ///< In pixels from the pen, which is on the baseline.
    Rect uv;
};

}  // namespace engine
