/*
 * Sizes a button grid from its button count.
 */
#include "customise/editor/ItemGrid.h"

#include <cmath>

#include "customise/editor/UIControllor.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace CharacterCustomize {

void ItemGrid::Fit(Handle<GameObject> grid, size_t count) {
    // The count becomes a float before the division, so 5 / 4 gives 1.25 and rounds up to 2 rows,
    // 100 high.
    const float rows = std::ceil(static_cast<float>(count) / kColumns);
    UIControllor::ReSizeUIElement(grid, Vector2(kWidth, rows * kRowHeight));
}

}  // namespace CharacterCustomize
