/*
 * Serves navigation queries on maps kept in one table by id. Each entry owns the ground, the
 * filter that its searches use, and the results of its latest queries, so calls that compute
 * something store it there and the matching getters read it back. A path takes three steps in
 * order: recast_findpath fills the corridor, recast_smooth turns that corridor into points, and
 * the getters hand out views of either. Replacing or freeing a map discards its results and its
 * filter along with the ground.
 */
#include "camera/navigation/RecastBackEnd.h"

#include <memory>
#include <unordered_map>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/navigation/NavigationMap.h"

using namespace engine;

namespace RecastNavWrapper {
namespace {

// The default reach when a position is matched to the ground, larger up and down than sideways.
constexpr Vector3 kSnapExtents(2, 4, 2);

struct LoadedMap {
    explicit LoadedMap(std::string_view bytes) : ground(bytes) {}

    std::optional<NavigationMap::Place> Snap(const Vector3& position, const Vector3& extents = kSnapExtents) const {
        return ground.Nearest(position, extents, filter);
    }

    NavigationMap ground;
    NavigationMap::Filter filter;
    // The flags that recast_setfilter changed, as they were before, in the order of the changes.
    std::vector<std::pair<NavigationMap::Polygon, uint16_t>> formerFlags;

    NavigationMap::Corridor corridor;
    std::vector<Vector3> smoothPath;
    std::optional<Vector3> hit;
    std::optional<NavigationMap::Place> sample;
    // 0 until an obstacle is added, and again after an addition that fails.
    uint32_t obstacle = 0;
    std::optional<NavMeshOutData> triangles;
};

// The maps sit behind pointers, so growth of the table does not move them. What the getters point
// to still dies when its map is replaced or freed.
std::unordered_map<int, std::unique_ptr<LoadedMap>> s_maps;

LoadedMap* Find(int id) {
    const auto found = s_maps.find(id);
    return found != s_maps.end() ? found->second.get() : nullptr;
}

constexpr dtStatus With(dtStatus status, dtStatus detail) {
    // Joining two enum values gives a plain integer, hence the cast. DT_SUCCESS with
    // DT_PARTIAL_RESULT gives 0x40000040, so a test for either bit still holds.
    return static_cast<dtStatus>(status | detail);
}

// Runs `add` on the map's ground and keeps the reference it returns, which recast_getObstacleRef
// reads afterwards. A reference of 0 counts as failure.
template <class Add>
dtStatus AddObstacle(int id, Add add) {
    LoadedMap* map = Find(id);
    if (!map) {
        return DT_FAILURE;
    }
    map->obstacle = add(map->ground);
    return map->obstacle != 0 ? DT_SUCCESS : With(DT_FAILURE, DT_INVALID_PARAM);
}

}  // namespace

bool recast_init() {
    return true;
}

void recast_uninit() {
    s_maps.clear();
}

bool recast_loadmap(int id, std::string_view path) {
    const std::optional<std::string> bytes = Files::TryRead(path);
    return bytes && recast_loadmapbybytes(id, *bytes);
}

bool recast_loadobstaclesmap(int id, std::string_view path) {
    return recast_loadmap(id, path);
}

bool recast_loadmapbybytes(int id, std::string_view bytes) {
    try {
        // The new map is built in full before the table is touched, so an Error from its
        // constructor leaves the former entry as it was.
        s_maps.insert_or_assign(id, std::make_unique<LoadedMap>(bytes));
        return true;
    } catch (const Error& error) {
        Log::Warning(fmt::format("Map {} was not loaded. {}", id, error.what()));
        return false;
    }
}

bool recast_loadobstaclesmapbybytes(int id, std::string_view bytes, int length) {
    // The length is tested for being positive first, since a negative one would turn into a huge
    // count in substr. With 100 bytes, lengths 1 to 100 are taken, while 0, -1 and 101 fail.
    return length > 0 && length <= std::ssize(bytes) && recast_loadmapbybytes(id, bytes.substr(0, length));
}

bool recast_freemap(int id) {
    return s_maps.erase(id) > 0;
}

dtStatus recast_findpath(int id, const Vector3& start, const Vector3& end) {
    LoadedMap* map = Find(id);
    if (!map) {
        return DT_FAILURE;
    }
    // Both results go before anything can fail, so a failed search cannot leave an older path to
    // be read. It also means that smoothing has to be done again after each search.
    map->corridor.polygons.clear();
    map->smoothPath.clear();
    const auto from = map->Snap(start);
    const auto to = map->Snap(end);
    if (!from || !to) {
        return With(DT_FAILURE, DT_COORD_INVALID);
    }
    map->ground.FindCorridor(*from, *to, map->filter, map->corridor);
    // A partial corridor still counts as success; callers that need the whole way must test
    // DT_PARTIAL_RESULT as well.
    return map->corridor.isPartial ? With(DT_SUCCESS, DT_PARTIAL_RESULT) : DT_SUCCESS;
}

bool recast_smooth(int id, float stepSize, float slop) {
    LoadedMap* map = Find(id);
    if (!map || map->corridor.polygons.empty()) {
        return false;
    }
    map->ground.Smooth(map->corridor, stepSize, slop, map->smoothPath);
    return !map->smoothPath.empty();
}

int recast_getcountpoly(int id) {
    return Find(id) ? static_cast<int>(Find(id)->corridor.polygons.size()) : 0;
}

int recast_getcountsmooth(int id) {
    return Find(id) ? static_cast<int>(Find(id)->smoothPath.size()) : 0;
}

const uint32_t* recast_getpathpoly(int id) {
    // The count is 0 for an unknown id too, so this one test covers both a missing map and an
    // empty corridor.
    return recast_getcountpoly(id) > 0 ? Find(id)->corridor.polygons.data() : nullptr;
}

const Vector3* recast_getpathsmooth(int id) {
    return recast_getcountsmooth(id) > 0 ? Find(id)->smoothPath.data() : nullptr;
}

bool recast_raycast(int id, const Vector3& start, const Vector3& end) {
    LoadedMap* map = Find(id);
    if (!map) {
        return false;
    }
    const auto from = map->Snap(start);
    // A start with no ground near it counts as stopped on the spot: the hit is the unsnapped
    // start, and the result is true. The end is passed on without snapping.
    const auto edge = from ? map->ground.Raycast(*from, end, map->filter) : NavigationMap::Edge{start};
    map->hit = edge ? std::optional(edge->position) : std::nullopt;
    return edge.has_value();
}

std::optional<Vector3> recast_gethitposition(int id) {
    return Find(id) ? Find(id)->hit : std::nullopt;
}

std::optional<Vector3> recast_getfixposition(int id, const Vector3& position) {
    const LoadedMap* map = Find(id);
    const auto place = map ? map->Snap(position) : std::nullopt;
    return place ? std::optional(place->position) : std::nullopt;
}

dtStatus recast_sampleposition(int id, const Vector3& position, float radius) {
    LoadedMap* map = Find(id);
    if (!map) {
        return DT_FAILURE;
    }
    // The radius becomes the same extent on each axis, so 3 searches with (3, 3, 3). A miss clears
    // the former sample, and with it the answers of recast_getSamplePosition and
    // recast_getPolyFlags.
    map->sample = map->Snap(position, Vector3::One() * radius);
    return map->sample ? DT_SUCCESS : With(DT_FAILURE, DT_COORD_INVALID);
}

std::optional<Vector3> recast_getSamplePosition(int id) {
    const LoadedMap* map = Find(id);
    return map && map->sample ? std::optional(map->sample->position) : std::nullopt;
}

uint16_t recast_getPolyFlags(int id) {
    const LoadedMap* map = Find(id);
    return map && map->sample ? map->ground.FlagsOf(map->sample->polygon) : 0;
}

bool recast_isReachable(int id, const Vector3& start, const Vector3& end, const Vector3& extents) {
    const LoadedMap* map = Find(id);
    const auto from = map ? map->Snap(start, extents) : std::nullopt;
    const auto to = map ? map->Snap(end, extents) : std::nullopt;
    // Without a map both places are empty, so past this test the map is known to exist.
    if (!from || !to) {
        return false;
    }
    // A corridor of its own keeps this check from overwriting the path that recast_findpath
    // stored.
    NavigationMap::Corridor corridor;
    map->ground.FindCorridor(*from, *to, map->filter, corridor);
    return !corridor.isPartial;
}

bool recast_isPointExists(int id, const Vector3& position, const Vector3& extents) {
    return Find(id) && Find(id)->Snap(position, extents);
}

dtStatus recast_addCylinderObstacle(int id, const Vector3& position, float radius, float height) {
    return AddObstacle(id, [&](NavigationMap& ground) { return ground.AddCylinderObstacle(position, radius, height); });
}

dtStatus recast_addBoxObstacle(int id, const Vector3& min, const Vector3& max) {
    return AddObstacle(id, [&](NavigationMap& ground) { return ground.AddBoxObstacle(min, max); });
}

dtStatus recast_removeDynamicObstacle(int id, uint32_t obstacle) {
    if (!Find(id)) {
        return DT_FAILURE;
    }
    return Find(id)->ground.RemoveObstacle(obstacle) ? DT_SUCCESS : With(DT_FAILURE, DT_INVALID_PARAM);
}

uint32_t recast_getObstacleRef(int id) {
    return Find(id) ? Find(id)->obstacle : 0;
}

std::optional<std::vector<int64_t>> recast_getPloyRefsByBoxPoints(int id, std::span<const Vector3> points) {
    if (!Find(id) || points.empty()) {
        return std::nullopt;
    }
    // The box starts as a single point, not at the origin, which would otherwise be drawn in.
    // Points (5, 0, 5) and (7, 1, 9) give a box between just those two corners.
    Bounds box(points.front(), Vector3::Zero());
    for (const Vector3& point : points) {
        box.Encapsulate(point);
    }
    const std::vector<NavigationMap::Polygon> polygons = Find(id)->ground.PolygonsIn(box);
    return std::vector<int64_t>(polygons.begin(), polygons.end());
}

bool recast_setfilter(int id, uint16_t includeFlags, uint16_t excludeFlags, std::span<const uint64_t> polygons) {
    LoadedMap* map = Find(id);
    if (!map) {
        return false;
    }
    // The former changes are undone before new flags are read, or the old exclusions would be
    // recorded as the polygons' own flags. Going backwards matters when a polygon was listed
    // twice: with flags 0x1 and exclusion 0x4 the records are 0x1, then 0x5, and undoing 0x5 first
    // ends at 0x1.
    for (; !map->formerFlags.empty(); map->formerFlags.pop_back()) {
        map->ground.SetFlags(map->formerFlags.back().first, map->formerFlags.back().second);
    }
    map->filter = {includeFlags, excludeFlags};
    bool knowsAll = true;
    for (const uint64_t reference : polygons) {
        // A reference wider than 32 bits becomes 0, because cutting it down could name a different
        // polygon.
        const auto polygon = static_cast<NavigationMap::Polygon>(reference <= UINT32_MAX ? reference : 0);
        const uint16_t flags = map->ground.FlagsOf(polygon);
        map->formerFlags.emplace_back(polygon, flags);
        // One polygon that cannot be set makes the result false, but the rest are still changed
        // and the new filter stays in force.
        knowsAll &= map->ground.SetFlags(polygon, flags | excludeFlags);
    }
    return knowsAll;
}

bool recast_prepareClientNavMeshData(int id) {
    LoadedMap* map = Find(id);
    if (!map) {
        return false;
    }
    auto [vertices, indices, areas] = map->ground.Triangulate();
    // A snapshot: later obstacles do not show in it until this is called again. The vertices are
    // flattened below into x, y, z runs, so 4 of them make 12 floats, while numOfV stays 4.
    map->triangles = {static_cast<int>(vertices.size()), static_cast<int>(areas.size()), {}, std::move(indices)};
    for (const Vector3& vertex : vertices) {
        map->triangles->verts.insert(map->triangles->verts.end(), {vertex.x, vertex.y, vertex.z});
    }
    return true;
}

// The data belongs to the map, and the next preparation overwrites it. Null means that there is no
// such map or that nothing was prepared for it.
const NavMeshOutData* recast_getClientNavMeshData(int id) {
    return Find(id) && Find(id)->triangles ? &*Find(id)->triangles : nullptr;
}

void NavMeshOutData::Describe(ClassBuilder<NavMeshOutData>& type) {
    type.Field("numOfV", &NavMeshOutData::numOfV, Scripted)
        .Field("numOfF", &NavMeshOutData::numOfF, Scripted)
        .Field("verts", &NavMeshOutData::verts, Scripted)
        .Field("faces", &NavMeshOutData::faces, Scripted);
}

}  // namespace RecastNavWrapper
