#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Object.h"

namespace engine {

/// A corner of a glyph, or of anything else that a canvas draws.
struct UIVertex {
    BRASK_RECORD(UIVertex)

    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
};

}  // namespace engine
