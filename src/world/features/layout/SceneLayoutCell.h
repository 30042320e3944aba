#pragma once

#include <optional>
#include <vector>

#include "engine/object/ClassBuilder.h"

namespace SceneLayout {

class SceneLayoutMove;

/// One cell of a floor's or an item's grid. Carpets and other items are two layers that collide only among
/// themselves, and with cells that the item's own placement blocks.
struct SceneLayoutCell {
    BRASK_RECORD(SceneLayoutCell)

    bool used = false;          ///< Taken, by an occupant of either layer or by the placement.
    bool usedByConfig = false;  ///< Blocked by the placement of the item whose top face this is.
    engine::Handle<SceneLayoutMove> usedDecorate;
    engine::Handle<SceneLayoutMove> usedCarpet;
    bool isOverlap = false;  ///< On an item's own grid: this cell of its footprint collides.
};

/// One list a column, each with a slot a row; a slot stays empty until an operation needs its cell.
using SceneLayoutCells = std::vector<std::vector<std::optional<SceneLayoutCell>>>;

}  // namespace SceneLayout
