/*
 * Compares two queries called from Lua, a reach test by capsule cast and a navigation path, with C
 * functions that do the same work by hand. Each pair shares one Lua loop that takes the function
 * as an argument, and the walls or the yard must stand before it runs. The reach side also counts
 * heap allocations through replaced global operators new and delete, which serve the whole program
 * but count only while the flag is set.
 */
#include <lua.hpp>

#include <atomic>
#include <cstdlib>
#include <new>

#include "benchmarks/support/Comparison.h"
#include "character/PerfTuner.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/script/LuaState.h"
#include "tests/engine/navigation/support/Yard.h"
#include "tests/lua/support/LuaHost.h"

// Counts the heap allocations made while `g_counting` is set, so that the facade's claim to allocate nothing per
// query is measured rather than assumed.
namespace {
// Atomic because operator new may run on any thread; relaxed order is enough, as no other data
// depends on the count.
std::atomic<bool> g_counting = false;
std::atomic<int64_t> g_allocations = 0;
}  // namespace

void* operator new(size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which would be taken here for lack of memory and throw, so an
    // empty request asks for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t /*size*/) noexcept {
    std::free(memory);
}

namespace {

using namespace engine;

constexpr int kQueries = 100'000;
constexpr int kPaths = 1000;
constexpr int kWallLayer = 9;
constexpr float kMaxReach = 10;

/// A ring of walls round the origin, so that every direction of the walk hits one.
void BuildWalls() {
    Layers::SetLayerName(kWallLayer, "Obstacle");
    for (int side = 0; side < 8; ++side) {
        const Handle<GameObject> wall = GameObject::Create("Wall");
        wall->SetLayer(kWallLayer);
        // Turned first, since Forward() below reads the rotation: side 2, at 90 degrees, stands at
        // (4, 1, 0). Eight walls at distance 4 need a width of about 3.3 to meet, so 4 leaves no
        // gap.
        wall->GetTransform()->SetEulerAngles({0, 45.0f * static_cast<float>(side), 0});
        wall->GetTransform()->SetPosition(wall->GetTransform()->Forward() * 4 + Vector3(0, 1, 0));
        wall->AddComponent<BoxCollider>()->SetSize({4, 2, 0.5f});
    }
    PerfTuner::InitCapsuleCastInfo("Obstacle", "Obstacle", 0.15f, 0.55f, 1.45f, 0.1f, 0.15f, 1.65f);
}

// The angle grows by 0.001 radians, so 100,000 queries go round about 16 times. Both entries are
// read before the next call, which may overwrite a reused table.
constexpr char kReachLoop[] = R"(
    local reach, walker, count = ...
    local sum = 0
    for index = 1, count do
        local angle = index * 0.001
        local result = reach(0, 0, 0, math.sin(angle), math.cos(angle), walker, false)
        sum = sum + result[1] + result[2]
    end
    return sum)";

void ReachFromLua(benchmark::State& state, LuaState& lua, const LuaValue& reach) {
    const Handle<GameObject> walker = GameObject::Create("Walker");
    const LuaFunction loop = lua.Load(kReachLoop);
    for (auto _ : state) {
        benchmark::DoNotOptimize(loop.Call<double>(reach, walker, kQueries));
    }
}

void ReachThroughFacade(benchmark::State& state) {
    BuildWalls();
    const auto lua = LuaState::CreateReady();
    const LuaValue reach = lua->Find("PerfTuner.GetDistanceReachable2");
    // Cleared before counting starts. The count also takes in what ReachFromLua allocates ahead of
    // its loop, spread over iterations times 100,000 queries.
    g_allocations = 0;
    g_counting = true;
    ReachFromLua(state, *lua, reach);
    g_counting = false;
    state.counters["allocations per query"] =
        static_cast<double>(g_allocations) / static_cast<double>(state.iterations() * kQueries);
}

/// The same capsule cast and the same reused two-entry table, bound by hand.
int ReachByHand(lua_State* lua) {
    const float startX = static_cast<float>(lua_tonumber(lua, 1));
    const float startY = static_cast<float>(lua_tonumber(lua, 2));
    const float startZ = static_cast<float>(lua_tonumber(lua, 3));
    const float endX = static_cast<float>(lua_tonumber(lua, 4));
    const float endZ = static_cast<float>(lua_tonumber(lua, 5));
    RaycastHit hit;
    const Vector3 bottom(startX, startY + 0.55f, startZ);
    const Vector3 top(startX, startY + 1.45f, startZ);
    const bool hasHit = Physics::CapsuleCast(bottom, top, 0.15f, {endX - startX, 0, endZ - startZ}, hit, kMaxReach,
                                             Layers::Bit(kWallLayer));
    // One table for each state, kept in its registry.
    lua_getfield(lua, LUA_REGISTRYINDEX, "ReachByHand");
    if (lua_isnil(lua, -1)) {
        lua_pop(lua, 1);
        lua_createtable(lua, 2, 0);
        // lua_setfield pops the value it stores, so a second reference is pushed to leave the
        // table on the stack, where lua_getfield puts it on later calls.
        lua_pushvalue(lua, -1);
        lua_setfield(lua, LUA_REGISTRYINDEX, "ReachByHand");
    }
    // A miss writes -1 to both entries, so nothing of the last call remains in the reused table.
    lua_pushnumber(lua, hasHit ? hit.distance : -1);
    lua_rawseti(lua, -2, 1);
    lua_pushnumber(lua, hasHit ? hit.collider->GetGameObject()->Layer() : -1);
    lua_rawseti(lua, -2, 2);
    return 1;
}

void ReachBaseline(benchmark::State& state) {
    BuildWalls();
    const auto lua = LuaState::CreateReady();
    lua_register(static_cast<lua_State*>(lua->NativeHandle()), "ReachByHand", ReachByHand);
    ReachFromLua(state, *lua, lua->Find("ReachByHand"));
}

// x runs from -5 to 4: index 3 gives -2, so that path goes from (-2, 0, -5) to (2, 0, 5).
constexpr char kPathLoop[] = R"(
    local find, count = ...
    local total = 0
    for index = 1, count do
        local x = (index % 10) - 5
        local path = find(Engine.Vector3.New(x, 0, -5), Engine.Vector3.New(-x, 0, 5), true)
        total = total + #path
    end
    return total)";

void PathThroughFacade(benchmark::State& state) {
    test::LoadYard();
    test::LuaHost lua;
    GameObject::Create("Tuner")->AddComponent<PerfTuner>();
    const LuaFunction loop = lua.Lua().Load(kPathLoop);
    const LuaValue find = lua.Lua().Find("PerfTuner.LuaGetNavigationListShort");
    for (auto _ : state) {
        benchmark::DoNotOptimize(loop.Call<double>(find, kPaths));
    }
}

// `argument` must count from the bottom of the stack, as each push would shift a negative index.
Vector3 VectorAt(lua_State* lua, int argument) {
    Vector3 point;
    lua_getfield(lua, argument, "x");
    lua_getfield(lua, argument, "y");
    lua_getfield(lua, argument, "z");
    point = {static_cast<float>(lua_tonumber(lua, -3)), static_cast<float>(lua_tonumber(lua, -2)),
             static_cast<float>(lua_tonumber(lua, -1))};
    lua_pop(lua, 3);
    return point;
}

/// The same path, the same skips over straight walks, and a table of vectors made with the same class.
int PathByHand(lua_State* lua) {
    static NavMeshPath path;
    const Vector3 start = VectorAt(lua, 1);
    const Vector3 target = VectorAt(lua, 2);
    NavMesh::CalculatePath(start, target, NavMesh::kAllAreas, path);
    std::vector<Vector3> kept;
    NavMeshHit hit;
    // Corner i + 1 is dropped when nothing blocks the straight line from i to i + 2. With four
    // corners and a clear line from 0 to 2, corners 0, 2 and 3 are kept. The last corner cannot be
    // skipped.
    for (size_t i = 0; i < path.corners.size();) {
        kept.push_back(path.corners[i]);
        const bool skips = i + 2 < path.corners.size() &&
                           !NavMesh::Raycast(path.corners[i], path.corners[i + 2], hit, NavMesh::kAllAreas);
        i += skips ? 2 : 1;
    }
    // The last kept point is the path's final corner, replaced by the exact target; an empty path
    // gives an empty table.
    if (!kept.empty()) {
        kept.back() = target;
    }
    lua_createtable(lua, static_cast<int>(kept.size()), 0);
    lua_getglobal(lua, "Engine");
    lua_getfield(lua, -1, "Vector3");
    lua_getfield(lua, -1, "New");
    for (size_t i = 0; i < kept.size(); ++i) {
        lua_pushvalue(lua, -1);
        lua_pushnumber(lua, kept[i].x);
        lua_pushnumber(lua, kept[i].y);
        lua_pushnumber(lua, kept[i].z);
        lua_call(lua, 3, 1);
        // With the new vector on top, `New`, `Vector3` and `Engine` lie below it and the result
        // table is at -5. The pop after the loop removes those three and leaves the table to
        // return.
        lua_rawseti(lua, -5, static_cast<int>(i + 1));
    }
    lua_pop(lua, 3);
    return 1;
}

void PathBaseline(benchmark::State& state) {
    test::LoadYard();
    const auto lua = LuaState::CreateReady();
    lua_register(static_cast<lua_State*>(lua->NativeHandle()), "PathByHand", PathByHand);
    const LuaFunction loop = lua->Load(kPathLoop);
    const LuaValue find = lua->Find("PathByHand");
    for (auto _ : state) {
        benchmark::DoNotOptimize(loop.Call<double>(find, kPaths));
    }
}

const bench::Comparison kReach("facade/reach", 1.3, ReachThroughFacade, ReachBaseline);
const bench::Comparison kPath("facade/path", 1.3, PathThroughFacade, PathBaseline);

}  // namespace
