/*
 * A component whose tile list decides when its object is active; the demonstration's `Main` hands
 * that list to the visible set in every frame.
 */
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "world/streaming/pvs/TileGroup.h"

/// An object that shows only from some tiles.
class PoteniallyVisibleSetItem : public engine::Behaviour {
    BRASK_CLASS(PoteniallyVisibleSetItem, engine::Behaviour)

public:
    MapItemSize size = MapItemSize::Big;
    std::vector<int> ownerCellIdList;
    MapItemOcclusionType occlusionType = MapItemOcclusionType::Occluder;
    std::vector<int> ownerTileIdList;  ///< 1-based.

    void SetVisivle(bool visible);
};
