#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "engine/navigation/NavigationMap.h"
#include "engine/navigation/internal/MapFile.h"

namespace engine {

/// Detour's objects for one map, and the hooks through which its tile cache makes polygons.
class NavigationMap::Tiles final : dtTileCacheCompressor, dtTileCacheMeshProcess {
public:
    explicit Tiles(const MapFile& file);

    /// Whether an obstacle here touches no more tiles than Detour keeps track of.
    bool CanHold(const Vector3& min, const Vector3& max) const;
    /// Rebuilds the tiles whose obstacles have changed.
    void Settle();
    /// Rebuilds the tiles in which these points lie, so that the links starting there are made again.
    void RebuildAt(const Vector3& point, const Vector3& other);

    struct Link {
        uint32_t id;
        Vector3 start;
        Vector3 end;
        float radius;
        bool isBidirectional;
    };

    std::vector<Link> links;

    dtNavMesh mesh;
    dtNavMeshQuery query;
    dtTileCache cache;

private:
    void AddLayer(const MapFile::Layer& layer);

    // Layers are small, and bundles are compressed already, so these only copy.
    int maxCompressedSize(int size) override { return size; }
    dtStatus compress(const unsigned char* from, int size, unsigned char* to, int room, int* written) override;
    dtStatus decompress(const unsigned char* from, int size, unsigned char* to, int room, int* written) override;

    void process(dtNavMeshCreateParams* tile, unsigned char* areas, unsigned short* flags) override;

    dtTileCacheAlloc m_allocator;

    // What `process` hands to the tile being built, which reads it before the next tile is.
    std::vector<float> m_linkPoints;
    std::vector<float> m_linkRadii;
    std::vector<unsigned short> m_linkFlags;
    std::vector<unsigned char> m_linkAreas;
    std::vector<unsigned char> m_linkDirections;
    std::vector<unsigned int> m_linkIds;
};

}  // namespace engine
