/*
 * Times a batch of path queries through NavMesh::CalculatePath against the same queries made
 * straight on Detour. Both sides take their end points from PointInField by index, so they ask for
 * the same routes over the pillar field that Field bakes once and keeps. The Comparison at the end
 * pairs the two under one name.
 */
#include <DetourNavMeshQuery.h>

#include "benchmarks/support/Comparison.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "tests/engine/navigation/support/Yard.h"

namespace {

using namespace engine;

constexpr int kPaths = 1000;
constexpr int kLongest = 2048;

// The static is set up on the first call, so whichever benchmark runs first does the bake, before
// its timed loop starts.
const NavigationMap& Field() {
    static const Handle<NavMeshSurface> surface = [] {
        const auto made = GameObject::Create()->AddComponent<NavMeshSurface>();
        made->data = CreateObject<NavMeshData>();
        made->data->map = std::make_shared<NavigationMap>(test::BakePillarField());
        return made;
    }();
    return *surface->Map();
}

void FindPaths(benchmark::State& state) {
    // Called for its effect alone: the surface has to exist before CalculatePath, which isn't
    // handed a map.
    Field();
    NavMeshPath path;
    for (auto _ : state) {
        for (int index = 0; index < kPaths; ++index) {
            if (!NavMesh::CalculatePath(test::PointInField(index), test::PointInField(index + 5), NavMesh::kAllAreas,
                                        path)) {
                state.SkipWithError("a path is missing");
            }
        }
    }
}

void FindPathsOnDetour(benchmark::State& state) {
    const dtNavMeshQuery& query = Field().Query();
    const dtQueryFilter filter;
    std::vector<dtPolyRef> polygons(kLongest);
    // Three floats, x, y and z, for each corner.
    std::vector<float> corners(3 * kLongest);
    for (auto _ : state) {
        for (int index = 0; index < kPaths; ++index) {
            const Vector3 ends[] = {test::PointInField(index), test::PointInField(index + 5)};
            dtPolyRef from, to;
            float start[3], end[3];
            int count, cornerCount;
            query.findNearestPoly(&ends[0].x, &NavMesh::kReach.x, &filter, &from, start);
            query.findNearestPoly(&ends[1].x, &NavMesh::kReach.x, &filter, &to, end);
            query.findPath(from, to, start, end, &filter, polygons.data(), &count, kLongest);
            query.findStraightPath(start, end, polygons.data(), count, corners.data(), nullptr, nullptr, &cornerCount,
                                   kLongest);
        }
    }
}

const bench::Comparison kPath("navigation/path", 1.2, FindPaths, FindPathsOnDetour);

}  // namespace
