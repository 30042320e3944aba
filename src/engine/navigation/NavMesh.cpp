/*
 * Answers path, sampling, ray and edge queries over the maps of several surfaces. Most queries
 * first call Locate to find the map and place nearest to their first point, then go on with that
 * one map, so no path or ray crosses from one map to another. Results are written to the caller's
 * object on failure too, so nothing stale stays in it. Triangulation and area names instead walk
 * the whole list of enabled surfaces, whose order settles ties.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>

#include "engine/navigation/NavMeshSurface.h"

namespace engine {
namespace {

// The position in this array is the area's number, so the order must not change.
constexpr std::string_view kBuiltInAreas[] = {"Walkable", "Not Walkable", "Jump"};

NavMeshHit HitAt(const NavMesh::Footing& footing, const Vector3& from, const NavigationMap::Edge& edge, bool hit) {
    // The mask describes the polygon where the query started, not the one beside the edge that was
    // found. It is 0 when the start is off the map.
    const int mask = footing.map ? footing.map->FlagsOf(footing.place.polygon) : 0;
    return {edge.position, edge.normal, Vector3::Distance(from, edge.position), mask, hit};
}

}  // namespace

NavMesh::Footing NavMesh::Locate(const Vector3& position, const Vector3& extents, int areaMask) {
    Footing nearest;
    for (const NavMeshSurface* surface : NavMeshSurface::Enabled()) {
        const NavigationMap* map = surface->Map();
        // A surface may be enabled without a map and is then skipped. FilterOf keeps the low 16
        // bits of the mask, so kAllAreas, -1, becomes 0xFFFF.
        const auto place = map ? map->Nearest(position, extents, FilterOf(areaMask)) : std::nullopt;
        // The strict comparison leaves a tie with the surface that was enabled first.
        if (place && (!nearest.map || Vector3::Distance(place->position, position) <
                                          Vector3::Distance(nearest.place.position, position))) {
            nearest = {map, *place};
        }
    }
    return nearest;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
    // Resetting first means that the early return below leaves an empty, invalid path and not the
    // previous one.
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    const auto [map, start] = Locate(from, kReach, areaMask);
    // The end is looked up only on the map of the start. A destination that lies on another
    // surface's map alone makes the call fail.
    const auto end = map ? map->Nearest(to, kReach, FilterOf(areaMask)) : std::nullopt;
    if (!end) {
        return false;
    }
    // Kept between calls so that its storage can be reused. This makes the function unfit for
    // concurrent use.
    static NavigationMap::Corridor corridor;
    map->FindCorridor(start, *end, FilterOf(areaMask), corridor);
    map->FindCorners(corridor, path.corners);
    path.status = corridor.isPartial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMesh::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance, int areaMask) {
    const Footing footing = Locate(position, Vector3::One() * maxDistance, areaMask);
    // The extents limit each axis by itself, so the straight distance is tested as well: with
    // maxDistance 1, an offset of (1, 1, 0) is 1.41 away and is refused.
    const bool isNear = footing.map && Vector3::Distance(footing.place.position, position) <= maxDistance;
    hit = isNear ? HitAt(footing, position, {footing.place.position}, true) : NavMeshHit();
    return isNear;
}

bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask) {
    const Footing footing = Locate(from, kReach, areaMask);
    // Without a map the start itself stands in for the edge, so the ray counts as stopped at
    // distance 0. An empty result means that nothing was in the way, and the hit then reports `to`
    // with hit false.
    const auto edge =
        footing.map ? footing.map->Raycast(footing.place, to, FilterOf(areaMask)) : NavigationMap::Edge{from};
    hit = HitAt(footing, from, edge.value_or(NavigationMap::Edge{to}), edge.has_value());
    return hit.hit;
}

bool NavMesh::FindClosestEdge(const Vector3& position, NavMeshHit& hit, int areaMask) {
    const Footing footing = Locate(position, kReach, areaMask);
    const auto edge = footing.map ? footing.map->NearestEdge(footing.place, FilterOf(areaMask)) : std::nullopt;
    hit = edge ? HitAt(footing, position, *edge, true) : NavMeshHit();
    return hit.hit;
}

NavMeshTriangulation NavMesh::CalculateTriangulation() {
    NavMeshTriangulation all;
    for (const NavMeshSurface* surface : NavMeshSurface::Enabled()) {
        const auto [vertices, indices, areas] =
            surface->Map() ? surface->Map()->Triangulate() : NavigationMap::Triangles();
        for (const int index : indices) {
            // Each map counts its vertices from 0. With 4 vertices already gathered, local index 2
            // becomes 6. The vertices may only be appended after this loop, or the offset would be
            // too large.
            all.indices.push_back(static_cast<int>(all.vertices.size()) + index);
        }
        all.vertices.insert(all.vertices.end(), vertices.begin(), vertices.end());
        all.areas.insert(all.areas.end(), areas.begin(), areas.end());
    }
    return all;
}

int NavMesh::GetAreaFromName(std::string_view name) {
    // Built-in names are searched first, so a surface cannot redefine them.
    if (const auto* found = std::ranges::find(kBuiltInAreas, name); found != std::end(kBuiltInAreas)) {
        return static_cast<int>(found - kBuiltInAreas);
    }
    for (const NavMeshSurface* surface : NavMeshSurface::Enabled()) {
        if (const auto found = std::ranges::find(surface->areaNames, name); found != surface->areaNames.end()) {
            // A surface's own names follow the three built-in ones, so its first name is area 3.
            // If surfaces disagree, the one enabled earliest decides.
            return static_cast<int>(found - surface->areaNames.begin() + std::ssize(kBuiltInAreas));
        }
    }
    return -1;
}

void NavMeshPath::Describe(ClassBuilder<NavMeshPath>& type) {
    BRASK_ENUM(NavMeshPathStatus, PathComplete, PathPartial, PathInvalid);
    type.Constructor<>()
        .Field("corners", &NavMeshPath::corners, Scripted | ReadOnly)
        .Field("status", &NavMeshPath::status, Scripted | ReadOnly);
}

void NavMeshHit::Describe(ClassBuilder<NavMeshHit>& type) {
    type.Field("position", &NavMeshHit::position, Scripted)
        .Field("normal", &NavMeshHit::normal, Scripted)
        .Field("distance", &NavMeshHit::distance, Scripted)
        .Field("mask", &NavMeshHit::mask, Scripted)
        .Field("hit", &NavMeshHit::hit, Scripted);
}

void NavMeshTriangulation::Describe(ClassBuilder<NavMeshTriangulation>& type) {
    type.Field("vertices", &NavMeshTriangulation::vertices, Scripted)
        .Field("indices", &NavMeshTriangulation::indices, Scripted)
        .Field("areas", &NavMeshTriangulation::areas, Scripted);
}

void NavMesh::Describe(ClassBuilder<NavMesh>& type) {
    type.Field("AllAreas", &kAllAreas, Scripted)
        .Method("CalculatePath", &CalculatePath, Scripted)
        .Method("SamplePosition", &SamplePosition, Scripted)
        .Method("Raycast", &Raycast, Scripted)
        .Method("FindClosestEdge", &FindClosestEdge, Scripted)
        .Method("CalculateTriangulation", &CalculateTriangulation, Scripted)
        .Method("GetAreaFromName", &GetAreaFromName, Scripted);
}

}  // namespace engine
