/*
 * Builds Detour's tile cache, mesh and query from a decoded map, and rebuilds single tiles when
 * obstacles or links change. Each layer goes into the cache as a tile, from which the cache makes
 * polygons; on the way it calls back into `process`, which sets areas and flags and adds the links
 * that start in that tile. A change to `links` therefore shows in the mesh only once the tile of
 * its start is built again. The cache keeps pointers to this object, so it must stay at one
 * address.
 */
#include "engine/navigation/internal/Tiles.h"

#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <bit>

#include "engine/base/Error.h"

namespace engine {
namespace {

constexpr int kSearchNodes = 8192;
constexpr int kMostObstacles = 1024;
/// What a polygon's reference has for its tile and its index together.
constexpr int kReferenceBits = 22;

void Require(dtStatus status) {
    if (dtStatusFailed(status)) {
        throw Error("The navigation map cannot be built (status {:#x}).", status);
    }
}

}  // namespace

NavigationMap::Tiles::Tiles(const MapFile& file) {
    dtTileCacheParams parameters = file.parameters;
    // The capacity is a power of two, at least 64, and shares 22 bits with the polygon index. For
    // 100 layers it is 128 tiles of 4194304 / 128 = 32768 polygons each. With Detour's 32-bit
    // references that leaves 10 bits of salt, the fewest that `dtNavMesh::init` accepts.
    parameters.maxTiles = static_cast<int>(std::bit_ceil(std::max<size_t>(file.layers.size(), 64)));
    parameters.maxObstacles = kMostObstacles;
    Require(cache.init(&parameters, &m_allocator, this, this));

    const float tileSize = parameters.cs * MapFile::kTileCells;
    const dtNavMeshParams grid = {{parameters.orig[0], parameters.orig[1], parameters.orig[2]},
                                  tileSize,
                                  tileSize,
                                  parameters.maxTiles,
                                  (1 << kReferenceBits) / parameters.maxTiles};
    // The mesh must be ready before the first layer is added, because `AddLayer` builds polygons
    // straight into it.
    Require(mesh.init(&grid));
    Require(query.init(&mesh, kSearchNodes));
    for (const MapFile::Layer& layer : file.layers) {
        AddLayer(layer);
    }
}

void NavigationMap::Tiles::AddLayer(const MapFile::Layer& layer) {
    const auto cells = [](const std::string& grid) { return reinterpret_cast<const unsigned char*>(grid.data()); };
    dtTileCacheLayerHeader header = layer.header;
    unsigned char* data = nullptr;
    int size = 0;
    Require(dtBuildTileCacheLayer(this, &header, cells(layer.heights), cells(layer.areas), cells(layer.links), &data,
                                  &size));

    dtCompressedTileRef tile = 0;
    const dtStatus status = cache.addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, &tile);
    // The cache takes over `data` only when `addTile` succeeds, so after a failure it is freed
    // here, before `Require` throws. Two layers with the same tile position and storey end up
    // here, since the cache refuses the second.
    if (dtStatusFailed(status)) {
        dtFree(data);
    }
    Require(status);
    Require(cache.buildNavMeshTile(tile, &mesh));
}

bool NavigationMap::Tiles::CanHold(const Vector3& min, const Vector3& max) const {
    constexpr float kLargest = 1000;
    constexpr float kFarthest = 1e6f;
    const Vector3 size = max - min;
    // The comparison is negated so that a NaN, which is less than nothing, is refused too. A
    // negative size means that the corners are swapped: min.x = 5 with max.x = 4 gives -1.
    if (!(min.Magnitude() < kFarthest && size.Magnitude() < kLargest) || size.x < 0 || size.y < 0 || size.z < 0) {
        return false;
    }
    // One slot more than the limit tells a full list from an overflowing one. With Detour's limit
    // of 8, a count of 9 means that at least one tile would go untracked.
    dtCompressedTileRef touched[DT_MAX_TOUCHED_TILES + 1];
    int count = 0;
    cache.queryTiles(&min.x, &max.x, touched, &count, std::size(touched));
    return count <= DT_MAX_TOUCHED_TILES;
}

void NavigationMap::Tiles::Settle() {
    // One call to `update` rebuilds at most one tile, so it is repeated until no requests or
    // rebuilds are left. Detour does not use the time step, hence the 0.
    for (bool isSettled = false; !isSettled;) {
        cache.update(0, &mesh, &isSettled);
    }
}

// The copy is bounded by `room`. As `maxCompressedSize` returns the size unchanged, a layer fits
// whole when it is built.
dtStatus NavigationMap::Tiles::compress(const unsigned char* from, int size, unsigned char* to, int room,
                                        int* written) {
    *written = std::min(size, room);
    std::copy_n(from, *written, to);
    return DT_SUCCESS;
}

dtStatus NavigationMap::Tiles::decompress(const unsigned char* from, int size, unsigned char* to, int room,
                                          int* written) {
    return compress(from, size, to, room, written);
}

void NavigationMap::Tiles::RebuildAt(const Vector3& point, const Vector3& other) {
    for (const Vector3& at : {point, other}) {
        // A thin column, 2000 units tall, finds the storeys above and below as well. Its width of
        // 0.02 reaches both neighbours when the point lies on a tile border.
        const Vector3 min = at - Vector3(0.01f, 1000, 0.01f);
        const Vector3 max = at + Vector3(0.01f, 1000, 0.01f);
        dtCompressedTileRef touched[32];
        int count = 0;
        cache.queryTiles(&min.x, &max.x, touched, &count, std::size(touched));
        for (int index = 0; index < count; ++index) {
            cache.buildNavMeshTile(touched[index], &mesh);
        }
    }
}

void NavigationMap::Tiles::process(dtNavMeshCreateParams* tile, unsigned char* areas, unsigned short* flags) {
    for (int polygon = 0; polygon < tile->polyCount; ++polygon) {
        // Undoes the shift by 1 of the stored areas: 1 becomes 0, 2 becomes 1, and `kAreaCount`
        // becomes `kAreaCount` - 1. Each build starts from the cached layer again, so the shift is
        // not undone twice. The flag has one bit per area, by which a query can filter.
        areas[polygon] = (areas[polygon] + kAreaCount - 1) % kAreaCount;
        flags[polygon] = 1 << areas[polygon];
    }

    // A link belongs to the tile of its start.
    m_linkPoints.clear();
    m_linkRadii.clear();
    m_linkFlags.clear();
    m_linkAreas.clear();
    m_linkDirections.clear();
    m_linkIds.clear();
    for (const Link& link : links) {
        // The lower border counts as inside and the upper one does not, so where two tiles meet at
        // x = 64, a start at 64 belongs to the right one alone. Height is looser by the radius, as
        // a start may float above or below the ground.
        if (link.start.x < tile->bmin[0] || link.start.x >= tile->bmax[0] || link.start.z < tile->bmin[2] ||
            link.start.z >= tile->bmax[2] || link.start.y < tile->bmin[1] - link.radius ||
            link.start.y > tile->bmax[1] + link.radius) {
            continue;
        }
        m_linkPoints.insert(m_linkPoints.end(),
                            {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z});
        m_linkRadii.push_back(link.radius);
        m_linkFlags.push_back(1);  // The walkable area's.
        m_linkAreas.push_back(0);
        m_linkDirections.push_back(link.isBidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        m_linkIds.push_back(link.id);
    }
    // The pointers are taken after the loop, because a growing vector moves its elements.
    tile->offMeshConVerts = m_linkPoints.data();
    tile->offMeshConRad = m_linkRadii.data();
    tile->offMeshConFlags = m_linkFlags.data();
    tile->offMeshConAreas = m_linkAreas.data();
    tile->offMeshConDir = m_linkDirections.data();
    tile->offMeshConUserID = m_linkIds.data();
    tile->offMeshConCount = static_cast<int>(m_linkIds.size());
}

}  // namespace engine
