/*
 * Times 1,000 path queries made from Lua over one baked field, through the wrapper and through a C
 * function that calls Detour and NavigationMap directly. Both sides run RunLoop with the same
 * points and the same Lua code, so that they differ in the finder alone. The wrapper's map is
 * loaded under id 1 before its loop starts; the hand-written finder builds its own on its first
 * call.
 */
#include <DetourNavMeshQuery.h>

#include <lua.hpp>

#include "benchmarks/support/Comparison.h"
#include "camera/navigation/RNWAPI.h"
#include "engine/script/LuaState.h"
#include "tests/engine/navigation/support/Yard.h"

namespace {

using namespace engine;

constexpr int kPaths = 1000;
constexpr int kLongest = 2048;
constexpr Vector3 kExtents(2, 4, 2);

const std::string& Field() {
    static const std::string bytes = test::BakePillarField();
    return bytes;
}

/// Runs the same Lua loop over the global function that `finder` names.
void RunLoop(benchmark::State& state, LuaState& lua, std::string_view finder) {
    std::vector<std::array<float, 3>> points;
    // Five points more than there are paths, as path i runs from point i to point i + 5: the last,
    // 1000, ends at point 1005.
    for (int index = 0; index < kPaths + 5; ++index) {
        const Vector3 point = test::PointInField(index);
        points.push_back({point.x, point.y, point.z});
    }
    const LuaFunction loop = lua.Load(R"(
        local find, points = ...
        for index = 1, #points - 5 do
            assert(find(1, points[index], points[index + 5], 1))
        end)");
    const LuaValue table = lua.ToLua(points);
    for (auto _ : state) {
        loop.Call(lua.Find(finder), table);
    }
}

void ThroughWrapper(benchmark::State& state) {
    RecastNavWrapper::RNWAPI::LoadMapByBytes(1, Field());
    RunLoop(state, *LuaState::CreateReady(), "RecastNavWrapper.RNWAPI.GetRecastList");
}

dtPolyRef Snap(lua_State* lua, int argument, const dtNavMeshQuery& query, Vector3& snapped) {
    Vector3 given;
    for (int axis = 0; axis < 3; ++axis) {
        lua_rawgeti(lua, argument, axis + 1);
        given[axis] = static_cast<float>(lua_tonumber(lua, -1));
        lua_pop(lua, 1);
    }
    // The map's x is mirrored against the caller's, so it is negated here and again when
    // FindByHand writes its result.
    given.x = -given.x;
    const dtQueryFilter filter;
    dtPolyRef polygon = 0;
    query.findNearestPoly(&given.x, &kExtents.x, &filter, &polygon, &snapped.x);
    return polygon;
}

int FindByHand(lua_State* lua) {
    // Static, so that the map is built once and later calls reuse the corridor and the points.
    static const NavigationMap map(Field());
    static NavigationMap::Corridor corridor;
    static std::vector<Vector3> points;
    const dtPolyRef from = Snap(lua, 2, map.Query(), corridor.start);
    const dtPolyRef to = Snap(lua, 3, map.Query(), corridor.end);
    const dtQueryFilter filter;
    dtPolyRef polygons[kLongest];
    int count = 0;
    map.Query().findPath(from, to, &corridor.start.x, &corridor.end.x, &filter, polygons, &count, kLongest);
    corridor.polygons.assign(polygons, polygons + count);
    map.Smooth(corridor, static_cast<float>(lua_tonumber(lua, 4)), 0.01f, points);

    lua_createtable(lua, static_cast<int>(points.size()), 0);
    for (int index = 0; index < std::ssize(points); ++index) {
        const Vector3 point(-points[index].x, points[index].y - 0.1f, points[index].z);
        lua_createtable(lua, 3, 0);
        for (int axis = 0; axis < 3; ++axis) {
            lua_pushnumber(lua, point[axis]);
            // The number is on top of the stack, so the point's table is at -2.
            lua_rawseti(lua, -2, axis + 1);
        }
        lua_rawseti(lua, -2, index + 1);
    }
    return 1;
}

void ByHand(benchmark::State& state) {
    const auto lua = LuaState::CreateReady();
    lua_register(static_cast<lua_State*>(lua->NativeHandle()), "FindByHand", FindByHand);
    RunLoop(state, *lua, "FindByHand");
}

const bench::Comparison kPath("camera/path", 1.3, ThroughWrapper, ByHand);

}  // namespace
