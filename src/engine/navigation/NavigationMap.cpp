/*
 * Answers questions about walkable ground through Detour, and changes that ground with obstacles
 * and links. `Tiles` owns the mesh, its query object, the tile cache and the list of links. A path
 * usually begins with `Nearest`, which ties a position to a polygon; `FindCorridor` joins two such
 * places, and `FindCorners` or `Smooth` draws a line through the corridor. Changes go to the cache
 * or the list of links first, and then the tiles concerned are brought up to date before the
 * method returns.
 */
#include "engine/navigation/NavigationMap.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/navigation/internal/Tiles.h"

namespace engine {
namespace {

// Arrays of `Polygon` are passed straight to Detour, so a build of it with 64-bit references must
// fail here.
static_assert(std::is_same_v<NavigationMap::Polygon, dtPolyRef>);

constexpr int kMostPolygons = 2048;
constexpr size_t kMostPoints = 8192;
constexpr float kFarthest = 1e6f;
constexpr float kWidestSearch = 1000;

dtQueryFilter ToDetour(NavigationMap::Filter filter) {
    dtQueryFilter converted;
    converted.setIncludeFlags(filter.include);
    converted.setExcludeFlags(filter.exclude);
    return converted;
}

// NaN and infinity fail this comparison as well, so one test keeps all unusable positions away
// from Detour.
bool IsPlace(const Vector3& position) {
    return position.SqrMagnitude() < kFarthest * kFarthest;
}

/// Good until the next call.
std::span<const Vector3> PullTight(const dtNavMeshQuery& query, const NavigationMap::Corridor& corridor, int options) {
    // A corridor of n polygons has n - 1 inner edges, and with the start and the end that makes n
    // + 1 points at most: 2049 for 2048 polygons. An empty corridor yields an empty span.
    static thread_local std::vector<Vector3> points(kMostPolygons + 1);
    int count = 0;
    query.findStraightPath(&corridor.start.x, &corridor.end.x, corridor.polygons.data(),
                           static_cast<int>(corridor.polygons.size()), &points[0].x, nullptr, nullptr, &count,
                           static_cast<int>(points.size()), options);
    return std::span(points).first(count);
}

// Looks from above only, so a change of slope is no turn. The cross product is the sine of the
// angle and finds bends; the dot product finds a reversal, where the sine is 0 again but the dot
// product is -1.
bool Turns(const Vector3& from, const Vector3& at, const Vector3& to) {
    constexpr float kSlightest = 1e-3f;
    const Vector2 arriving = (at - from).XZ().Normalized();
    const Vector2 leaving = (to - at).XZ().Normalized();
    return std::abs(arriving.x * leaving.y - arriving.y * leaving.x) > kSlightest ||
           Vector2::Dot(arriving, leaving) < 0.5f;
}

}  // namespace

NavigationMap::NavigationMap(std::string_view bytes) : m_tiles(std::make_unique<Tiles>(MapFile::Decode(bytes))) {}

// Defined here because `Tiles` is incomplete in the header, and `unique_ptr` needs the whole type
// to delete it.
NavigationMap::~NavigationMap() = default;

const dtNavMeshQuery& NavigationMap::Query() const {
    return m_tiles->query;
}

std::optional<NavigationMap::Place> NavigationMap::Nearest(const Vector3& position, const Vector3& extents,
                                                           Filter filter) const {
    // Infinite extents are allowed, since the next step cuts them down to `kWidestSearch`; NaN
    // would survive that.
    if (!IsPlace(position) || std::isnan(extents.SqrMagnitude())) {
        return std::nullopt;
    }
    const Vector3 reach = Vector3::Min(Vector3::Abs(extents), Vector3::One() * kWidestSearch);
    const dtQueryFilter converted = ToDetour(filter);
    Place place;
    Query().findNearestPoly(&position.x, &reach.x, &converted, &place.polygon, &place.position.x);
    // Detour picks candidates by their bounding boxes, so the nearest point may lie outside the
    // box that was asked for. With a reach of 1, a point 1.5 away along x misses by 0.5 and is
    // refused.
    const Vector3 miss = Vector3::Abs(place.position - position) - reach;
    const bool isInside = Mathf::Max(miss.x, Mathf::Max(miss.y, miss.z)) <= Vector3::kEpsilon;
    return place.polygon != 0 && isInside ? std::optional(place) : std::nullopt;
}

void NavigationMap::FindCorridor(const Place& from, const Place& to, Filter filter, Corridor& corridor) const {
    const dtQueryFilter converted = ToDetour(filter);
    Polygon polygons[kMostPolygons];
    int count = 0;
    // When the goal cannot be reached, Detour still returns the way to the polygon nearest to it,
    // which is why the last polygon is compared with the goal below.
    Query().findPath(from.polygon, to.polygon, &from.position.x, &to.position.x, &converted, polygons, &count,
                     kMostPolygons);

    corridor.polygons.assign(polygons, polygons + count);
    corridor.start = from.position;
    corridor.end = to.position;
    corridor.isPartial = count == 0 || polygons[count - 1] != to.polygon;
    if (corridor.isPartial && count > 0) {
        // Moves the end onto the last polygon reached, so that the line pulled through the
        // corridor stays on it. With no polygons at all the corridor is partial and its end
        // remains the goal.
        Query().closestPointOnPoly(polygons[count - 1], &to.position.x, &corridor.end.x, nullptr);
    }
}

void NavigationMap::FindCorners(const Corridor& corridor, std::vector<Vector3>& corners) const {
    // Without options Detour returns only the ends and the corners. They are copied because the
    // span's memory is overwritten by the next call.
    const std::span<const Vector3> points = PullTight(Query(), corridor, 0);
    corners.assign(points.begin(), points.end());
}

void NavigationMap::Smooth(const Corridor& corridor, float step, float slop, std::vector<Vector3>& points) const {
    // A point at each polygon's edge makes the line follow the ground.
    const std::span<const Vector3> line = PullTight(Query(), corridor, DT_STRAIGHTPATH_ALL_CROSSINGS);
    points.assign(line.begin(), line.begin() + (line.empty() ? 0 : 1));
    // The distance from the start of the current segment to the next point, carried over from
    // segment to segment. With a step of 2 and straight segments of 3 and 4, the first gets a
    // point at 2 and hands on 1; the second gets points at 1 and 3.
    float untilNext = step;
    for (size_t index = 1; index < line.size(); ++index) {
        const float length = Vector3::Distance(line[index - 1], line[index]);
        // A step of 0 or less adds no points between turns. The limit on points holds for these
        // alone; turns and the end are still added.
        for (; step > 0 && untilNext < length && points.size() < kMostPoints; untilNext += step) {
            points.push_back(Vector3::LerpUnclamped(line[index - 1], line[index], untilNext / length));
        }
        untilNext -= length;
        // The test for the last point comes first, as there is no next one to read after it.
        if (index + 1 == line.size() || Turns(line[index - 1], line[index], line[index + 1])) {
            // A point too close to the turn gives way to it, since the turn itself must stay on
            // the line. The start is never dropped.
            if (points.size() > 1 && Vector3::Distance(points.back(), line[index]) < slop) {
                points.pop_back();
            }
            points.push_back(line[index]);
            // Spacing begins afresh at a turn.
            untilNext = step;
        }
    }
}

std::optional<NavigationMap::Edge> NavigationMap::Raycast(const Place& from, const Vector3& to, Filter filter) const {
    if (!IsPlace(to)) {
        return Edge{from.position};
    }
    const dtQueryFilter converted = ToDetour(filter);
    Polygon crossed[kMostPolygons];
    int count = 0;
    float fraction = 0;
    Edge edge;
    Query().raycast(from.polygon, &from.position.x, &to.x, &converted, &fraction, &edge.normal.x, crossed, &count,
                    kMostPolygons);
    // Detour reports a huge fraction when nothing is hit. A failed call leaves 0, which reads as
    // being stopped at the start.
    if (fraction >= 1) {
        return std::nullopt;
    }
    // The ray is cast in the plane, so this height is only a blend of both ends. A fraction of
    // 0.25 on the way from x = 0 to x = 8 gives x = 2; the last polygon crossed then supplies the
    // height of the ground.
    const Vector3 level = Vector3::Lerp(from.position, to, fraction);
    edge.position = level;
    if (count > 0) {
        Query().closestPointOnPoly(crossed[count - 1], &level.x, &edge.position.x, nullptr);
    }
    return edge;
}

std::optional<NavigationMap::Edge> NavigationMap::NearestEdge(const Place& from, Filter filter) const {
    const dtQueryFilter converted = ToDetour(filter);
    // Set to the limit beforehand, so that a failed call looks the same as finding no edge within
    // reach.
    float distance = kWidestSearch;
    Edge edge;
    Query().findDistanceToWall(from.polygon, &from.position.x, kWidestSearch, &converted, &distance, &edge.position.x,
                               &edge.normal.x);
    // Exactly on an edge there is no direction away from it, and normalising a zero vector gives
    // NaN. Callers get a zero normal then.
    edge.normal = edge.normal.IsFinite() ? edge.normal : Vector3::Zero();
    return distance < kWidestSearch ? std::optional(edge) : std::nullopt;
}

NavigationMap::Place NavigationMap::MoveAlong(const Place& from, const Vector3& to, Filter filter) const {
    const dtQueryFilter converted = ToDetour(filter);
    Polygon crossed[32];
    int count = 0;
    Vector3 level;
    // A target that is no usable position leaves `count` at 0, and the walk stays where it began.
    if (IsPlace(to)) {
        Query().moveAlongSurface(from.polygon, &from.position.x, &to.x, &converted, &level.x, crossed, &count,
                                 std::size(crossed));
    }
    Place place = from;
    if (count > 0) {
        place.polygon = crossed[count - 1];
        // `moveAlongSurface` does not fit its result to the height of the ground, so the point is
        // put onto the last polygon.
        Query().closestPointOnPoly(place.polygon, &level.x, &place.position.x, nullptr);
    }
    return place;
}

NavigationMap::Triangles NavigationMap::Triangulate() const {
    const dtNavMesh& mesh = m_tiles->mesh;
    Triangles triangles;
    for (int index = 0; index < mesh.getMaxTiles(); ++index) {
        const dtMeshTile& tile = *mesh.getTile(index);
        // The mesh has a fixed number of slots for tiles, and those without a header are empty.
        if (!tile.header) {
            continue;
        }
        // Polygons number their vertices within their own tile, so the indices are shifted by what
        // earlier tiles have added.
        const int first = static_cast<int>(triangles.vertices.size());
        for (const float* vertex = tile.verts; vertex != tile.verts + 3 * tile.header->vertCount; vertex += 3) {
            triangles.vertices.emplace_back(vertex[0], vertex[1], vertex[2]);
        }
        for (const dtPoly& polygon : std::span(tile.polys, tile.header->polyCount)) {
            // Cuts a convex polygon into a fan: five corners give (0, 1, 2), (0, 2, 3) and (0, 3,
            // 4). Links have two vertices and so give no triangle.
            for (int corner = 2; corner < polygon.vertCount; ++corner) {
                triangles.indices.insert(
                    triangles.indices.end(),
                    {first + polygon.verts[0], first + polygon.verts[corner - 1], first + polygon.verts[corner]});
                triangles.areas.push_back(polygon.getArea());
            }
        }
    }
    return triangles;
}

std::vector<NavigationMap::Polygon> NavigationMap::PolygonsIn(const Bounds& box) const {
    const Vector3 center = (box.Min() + box.Max()) / 2;
    const Vector3 extents = (box.Max() - box.Min()) / 2;
    std::vector<Polygon> polygons(kMostPolygons);
    int count = 0;
    // A box that is too far away or too large gives an empty list. Otherwise polygons are matched
    // by their bounding boxes, and at most `kMostPolygons` are returned.
    if (IsPlace(center) && extents.Magnitude() < kWidestSearch) {
        // The default filter still wants at least one flag, so polygons whose flags were set to 0
        // are left out.
        const dtQueryFilter any;
        Query().queryPolygons(&center.x, &extents.x, &any, polygons.data(), &count, kMostPolygons);
    }
    polygons.resize(count);
    return polygons;
}

uint16_t NavigationMap::FlagsOf(Polygon polygon) const {
    uint16_t flags = 0;
    m_tiles->mesh.getPolyFlags(polygon, &flags);
    return flags;
}

// Flags of 0 close a polygon to all filters, because none can share a bit with it. False means
// that the polygon is unknown.
bool NavigationMap::SetFlags(Polygon polygon, uint16_t flags) {
    return dtStatusSucceed(m_tiles->mesh.setPolyFlags(polygon, flags));
}

uint32_t NavigationMap::AddCylinderObstacle(const Vector3& base, float radius, float height) {
    dtObstacleRef obstacle = 0;
    // `base` is the middle of the cylinder's bottom, so the box to be checked reaches from there
    // upwards.
    if (m_tiles->CanHold(base - Vector3(radius, 0, radius), base + Vector3(radius, height, radius))) {
        m_tiles->cache.addObstacle(&base.x, radius, height, &obstacle);
        // The cache only queues a request, so `Settle` has to follow for the change to show at
        // once.
        m_tiles->Settle();
    }
    return obstacle;
}

uint32_t NavigationMap::AddBoxObstacle(const Vector3& min, const Vector3& max) {
    dtObstacleRef obstacle = 0;
    if (m_tiles->CanHold(min, max)) {
        m_tiles->cache.addBoxObstacle(&min.x, &max.x, &obstacle);
        m_tiles->Settle();
    }
    return obstacle;
}

bool NavigationMap::RemoveObstacle(uint32_t obstacle) {
    const dtTileCacheObstacle* found = m_tiles->cache.getObstacleByRef(obstacle);
    // An obstacle that is gone or already on its way out counts as unknown, so removing it twice
    // gives false the second time.
    if (!found || found->state == DT_OBSTACLE_EMPTY || found->state == DT_OBSTACLE_REMOVING) {
        return false;
    }
    m_tiles->cache.removeObstacle(obstacle);
    m_tiles->Settle();
    return true;
}

uint32_t NavigationMap::AddLink(const Vector3& start, const Vector3& end, float radius, bool isBidirectional) {
    // Shared by all maps, so two maps do not give out the same number. Counting up before use
    // makes the first link 1.
    static uint32_t s_lastLink = 0;
    const uint32_t link = ++s_lastLink;
    m_tiles->links.push_back({link, start, end, Mathf::Max(radius, 0.01f), isBidirectional});
    // Links are built into the tiles, so the list must be changed before the tiles at both ends
    // are rebuilt.
    m_tiles->RebuildAt(start, end);
    return link;
}

bool NavigationMap::MoveLink(uint32_t link, const Vector3& start, const Vector3& end) {
    const auto found = std::ranges::find(m_tiles->links, link, &Tiles::Link::id);
    if (found == m_tiles->links.end()) {
        return false;
    }
    // The old ends are kept because their tiles must lose the link, just as the tiles at the new
    // ends must gain it.
    const Vector3 oldStart = found->start;
    const Vector3 oldEnd = found->end;
    found->start = start;
    found->end = end;
    m_tiles->RebuildAt(oldStart, oldEnd);
    m_tiles->RebuildAt(start, end);
    return true;
}

bool NavigationMap::RemoveLink(uint32_t link) {
    const auto found = std::ranges::find(m_tiles->links, link, &Tiles::Link::id);
    if (found == m_tiles->links.end()) {
        return false;
    }
    // A copy, since erasing invalidates `found` and the ends are still needed for the rebuild.
    const Tiles::Link removed = *found;
    m_tiles->links.erase(found);
    m_tiles->RebuildAt(removed.start, removed.end);
    return true;
}

}  // namespace engine
