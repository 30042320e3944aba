#pragma once

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A baked map as it is stored: the walkable heights of each tile, from which polygons are made at run time, so that
/// obstacles can be cut out later.
struct MapFile {
    static constexpr int kTileCells = 64;
    static constexpr int kMostLayers = 1 << 14;

    /// One storey of one tile. The three grids have `kTileCells` cells each way.
    struct Layer {
        dtTileCacheLayerHeader header;
        std::string heights;
        std::string areas;  ///< 0 where nobody walks, and otherwise the area plus 1.
        std::string links;  ///< A bit for each neighbour in the tile, and above those, for each in the next tile.
    };

    dtTileCacheParams parameters;
    std::vector<Layer> layers;

    std::string Encode() const;
    /// Throws unless everything is safe to hand to Detour, which checks nothing.
    static MapFile Decode(std::string_view bytes);
};

}  // namespace engine
