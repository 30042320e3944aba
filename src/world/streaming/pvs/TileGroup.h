#pragma once

#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/math/Vector3.h"

enum class MapItemSize { Big = 0, Middle = 1, Small = 2 };
enum class MapItemOcclusionType { Occluder = 0, Occludee = 1 };

/// A place inside a tile from which rays were cast when the visible set was baked.
struct Portal {
    BRASK_RECORD(Portal)

    int id = 0;
    int x = 0;
    int z = 0;
    std::vector<engine::Vector3> rayStartPointList;
};

/// An area of a tile that the bake tested for visibility.
struct Cell {
    BRASK_RECORD(Cell)

    int x = 0;
    int z = 0;
    MapItemSize size = MapItemSize::Big;
    bool isVisible = false;
    std::vector<engine::Vector3> rayEndPointList;

    int Id() const { return m_id; }
    /// Middle cells count from 1000 and small ones from 10000, so that ids of all sizes stay apart.
    void SetId(int id);

private:
    int m_id = 0;
};

struct MapTile {
    BRASK_RECORD(MapTile)

    int id = 0;
    int x = 0;  ///< The tile's corner, in world X and Z.
    int z = 0;
    std::vector<Portal> portalList;
    std::vector<Cell> bigAreaList;
    std::vector<Cell> middleAreaList;
    std::vector<Cell> smallAreaList;
    int tileSize = 512;
    int portalSize = 0;
    int bigAreaSize = 0;
    int middleAreaSize = 0;
    int smallAreaSize = 0;
    float mapHeight = 0;
};

/// How the map is cut into tiles: the settings asset "TileGroup", made by the offline bake.
class TileGroup : public engine::DataAsset {
    BRASK_CLASS(TileGroup, engine::DataAsset)

public:
    int mapHorizontalTiles = 0;
    int mapVerticalTiles = 0;
    std::vector<MapTile> tileList;
};

/// What the bake that made the tiles was told. The client reads none of it.
class PoteniallyVisibleSetSettings : public engine::DataAsset {
    BRASK_CLASS(PoteniallyVisibleSetSettings, engine::DataAsset)

public:
    engine::Vector3 tileSize{256, 0, 256};
    engine::Vector3 bigCellSize{128, 0, 128};
    engine::Vector3 middleCellSize{64, 0, 64};
    engine::Vector3 smallCellSize{32, 0, 32};
    engine::Vector3 mapSize{1024, 0, 1024};
    engine::Vector3 portalSize{32, 0, 32};
    int startPortalPointCount = 16;
    int visibleRange = 1024;
    std::vector<int> endPortalPointList{32, 16, 8, 4};
    std::vector<int> verticalSize{1, 3};
};
