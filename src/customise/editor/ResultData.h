#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/object/ClassBuilder.h"

namespace CharacterCustomize {

/// What a makeup or hair item has chosen: its texture or style, and up to three colours as the colour picker gives
/// them (a hue in radians and a saturation and value point in [-0.5, 0.5]). Shared by the item, the picker and the
/// save.
class ResultData {
    BRASK_CLASS(ResultData)

public:
    int index = 0;
    engine::Color color;
    float hue = 0;
    engine::Vector2 sv;
    float hue1 = 0;
    engine::Vector2 sv1;
    float hue2 = 0;
    engine::Vector2 sv2;
};

}  // namespace CharacterCustomize
