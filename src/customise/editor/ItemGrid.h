#pragma once

#include <cstddef>

#include "engine/object/Handle.h"

namespace engine {
class GameObject;
}

namespace CharacterCustomize {

/// The layout of the button grids of the hair, makeup and preview items: four buttons to a row of this height, in a
/// grid this wide.
struct ItemGrid {
    static constexpr int kColumns = 4;
    static constexpr float kWidth = 200;
    static constexpr float kRowHeight = 50;

    /// Sizes `grid` to hold `count` buttons in whole rows.
    static void Fit(engine::Handle<engine::GameObject> grid, size_t count);
};

}  // namespace CharacterCustomize
