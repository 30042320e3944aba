/*
 * Carries one object's tile and cell lists into saved data and turns that object on or off.
 */
#include "world/streaming/pvs/PoteniallyVisibleSetItem.h"

#include "engine/scene/GameObject.h"

using namespace engine;

// Works on the game object as a whole, not on a single renderer.
void PoteniallyVisibleSetItem::SetVisivle(bool visible) {
    GetGameObject()->SetActive(visible);
}

void PoteniallyVisibleSetItem::Describe(ClassBuilder<PoteniallyVisibleSetItem>& type) {
    using Self = PoteniallyVisibleSetItem;
    type.Field("size", &Self::size, Saved)
        .Field("ownerCellIdList", &Self::ownerCellIdList, Saved)
        .Field("occlusionType", &Self::occlusionType, Saved)
        .Field("ownerTileIdList", &Self::ownerTileIdList, Saved);
}
