/*
 * Holds the id rule of cells and the saved layout of the baked tile data. A group owns its tiles
 * by value, and each tile owns its portals and its three lists of cells, one for each size, so the
 * whole map is saved as one nested record. Cell ids are final when saved: the offset for the size
 * is already in them.
 */
#include "world/streaming/pvs/TileGroup.h"

#include "engine/object/MathTypes.h"

using namespace engine;

// Reads `size`, so the size must be set first; changing it afterwards leaves the id as it was.
// Given 5, a big cell gets 5, a middle one 1005 and a small one 10005. The ranges stay apart only
// while big ids are below 1000 and middle ones below 9000 before the offset. A second call
// replaces the id.
void Cell::SetId(int id) {
    switch (size) {
        case MapItemSize::Big:
            m_id = id;
            break;
        case MapItemSize::Middle:
            m_id = id + 1000;
            break;
        case MapItemSize::Small:
            m_id = id + 10000;
            break;
    }
}

void Portal::Describe(ClassBuilder<Portal>& type) {
    type.Constructor<>()
        .Field("id", &Portal::id, Saved)
        .Field("x", &Portal::x, Saved)
        .Field("z", &Portal::z, Saved)
        .Field("rayStartPointList", &Portal::rayStartPointList, Saved);
}

void Cell::Describe(ClassBuilder<Cell>& type) {
    BRASK_ENUM(MapItemSize, Big, Middle, Small);
    type.Constructor<>()
        .Field("x", &Cell::x, Saved)
        .Field("z", &Cell::z, Saved)
        .Field("size", &Cell::size, Saved)
        .Field("isVisible", &Cell::isVisible, Saved)
        .Field("rayEndPointList", &Cell::rayEndPointList, Saved)
        .Field("id", &Cell::m_id, Saved);
}

void MapTile::Describe(ClassBuilder<MapTile>& type) {
    type.Constructor<>()
        .Field("id", &MapTile::id, Saved)
        .Field("x", &MapTile::x, Saved)
        .Field("z", &MapTile::z, Saved)
        .Field("portalList", &MapTile::portalList, Saved)
        .Field("bigAreaList", &MapTile::bigAreaList, Saved)
        .Field("middleAreaList", &MapTile::middleAreaList, Saved)
        .Field("smallAreaList", &MapTile::smallAreaList, Saved)
        .Field("tileSize", &MapTile::tileSize, Saved)
        .Field("portalSize", &MapTile::portalSize, Saved)
        .Field("bigAreaSize", &MapTile::bigAreaSize, Saved)
        .Field("middleAreaSize", &MapTile::middleAreaSize, Saved)
        .Field("smallAreaSize", &MapTile::smallAreaSize, Saved)
        .Field("mapHeight", &MapTile::mapHeight, Saved);
}

void TileGroup::Describe(ClassBuilder<TileGroup>& type) {
    type.Field("mapHorizontalTiles", &TileGroup::mapHorizontalTiles, Saved)
        .Field("mapVerticalTiles", &TileGroup::mapVerticalTiles, Saved)
        .Field("tileList", &TileGroup::tileList, Saved);
}

void PoteniallyVisibleSetSettings::Describe(ClassBuilder<PoteniallyVisibleSetSettings>& type) {
    using Self = PoteniallyVisibleSetSettings;
    BRASK_ENUM(MapItemOcclusionType, Occluder, Occludee);
    type.Field("tileSize", &Self::tileSize, Saved)
        .Field("bigCellSize", &Self::bigCellSize, Saved)
        .Field("middleCellSize", &Self::middleCellSize, Saved)
        .Field("smallCellSize", &Self::smallCellSize, Saved)
        .Field("mapSize", &Self::mapSize, Saved)
        .Field("portalSize", &Self::portalSize, Saved)
        .Field("startPortalPointCount", &Self::startPortalPointCount, Saved)
        .Field("visibleRange", &Self::visibleRange, Saved)
        .Field("endPortalPointList", &Self::endPortalPointList, Saved)
        .Field("verticalSize", &Self::verticalSize, Saved);
}
