/*
 * Times scripts that move transforms and compute with vectors against three baselines: a binding
 * written on the Lua C API, the vector maths written out on plain numbers, and a C++ step in the
 * frame loop. Scene supplies the objects to move, and has to outlive whatever holds its
 * transforms, so the benchmarks that use it declare it first. PositionThroughBinding also fills
 * counters with the time of single accesses.
 */
#include <lua.hpp>

#include <chrono>
#include <cstring>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/script/LuaLooper.h"
#include "engine/script/LuaState.h"

// What scripts do most: move things, and work out where to.
namespace {

using namespace engine;

constexpr int kTransformCount = 1000;
constexpr int kMoverCount = 10000;
constexpr int kFigureRepeats = 1000000;

// Writes all the transforms and then reads them all, so a run over 1,000 of them makes 2,000
// accesses.
constexpr const char* kPositionLoop = R"(
    local transforms = ...
    local v = Engine.Vector3.New(1, 2, 3)
    for i = 1, #transforms do
        transforms[i].position = v
    end
    for i = 1, #transforms do
        v = transforms[i].position
    end)";

/// A few objects on their own, which tear down with the benchmark.
class Scene {
public:
    explicit Scene(int count) {
        for (int index = 0; index < count; ++index) {
            m_objects.push_back(GameObject::Create("Mover"));
        }
    }
    ~Scene() {
        for (const Handle<GameObject>& object : m_objects) {
            DestroyImmediate(object);
        }
        FrameLoop::RunFrame(0.02);
        // A benchmark declares its Scene before its LuaState, so by now its own handle to the
        // state is gone.
        LuaState::FreeClosedStates();
    }
    // A copy would destroy the same objects a second time.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The reference is good only while the scene lives, as its destructor destroys the objects.
    Transform& TransformAt(int index) const { return *m_objects[static_cast<size_t>(index)]->GetTransform(); }

    LuaTable Transforms(LuaState& lua) const {
        const LuaTable transforms = lua.NewTable(kTransformCount);
        for (int index = 0; index < std::ssize(m_objects); ++index) {
            // Lua arrays start at 1, so object 0 goes to key 1 and `#transforms` takes in the last
            // one.
            transforms.Set(index + 1, m_objects[static_cast<size_t>(index)]->GetTransform());
        }
        return transforms;
    }

private:
    std::vector<Handle<GameObject>> m_objects;
};

// Reads no argument and returns no result, so that what is timed is the call itself.
int DoNothing(lua_State*) {
    return 0;
}

/// Nanoseconds that one pass of a snippet's loop takes, for the counters beside a comparison.
double Figure(LuaState& lua, const char* code, const LuaArgument& subject) {
    // Each snippet takes the subject and the number of passes through `...`, in this order.
    const LuaFunction loop = lua.Load(code);
    // A short run first, so that the cost of warming up stays out of the timed one.
    loop.Call(subject, 1000);
    const auto start = std::chrono::steady_clock::now();
    loop.Call(subject, kFigureRepeats);
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    // The loop's own cost is included: 5,000,000 ns for the 1,000,000 passes gives 5.
    return elapsed.count() / kFigureRepeats;
}

/// What one access costs: assigning a kept vector, reading one, assigning a new one; and, to compare, a bare call of
/// a C function and a read through a metatable that the compiler can see through.
void AddFigures(benchmark::State& state, LuaState& lua, Handle<Transform> transform) {
    lua_State* L = static_cast<lua_State*>(lua.NativeHandle());
    lua_pushcfunction(L, DoNothing);
    // The snippet looks this global up inside its loop, so that lookup is part of the cCall
    // figure.
    lua_setglobal(L, "doNothing");
    state.counters["set"] = Figure(
        lua, "local t, n = ... local v = Engine.Vector3.New(1, 2, 3) for i = 1, n do t.position = v end", transform);
    state.counters["get"] = Figure(lua, "local t, n = ... local p for i = 1, n do p = t.position end", transform);
    // Makes a vector on each pass, so the gap to "set" is about what finding and running
    // Vector3.New costs: 30 ns against 10 would put it near 20.
    state.counters["setNew"] =
        Figure(lua, "local t, n = ... for i = 1, n do t.position = Engine.Vector3.New(i, 2, 3) end", transform);
    state.counters["cCall"] = Figure(lua, "local t, n = ... for i = 1, n do doNothing(t) end", transform);
    // This snippet makes its own table and ignores its first argument, so null goes in as the
    // subject.
    state.counters["table"] = Figure(lua, R"(
        local _, n = ...
        local t = setmetatable({}, {__index = {position = Engine.Vector3.New(1, 2, 3)}})
        local p
        for i = 1, n do p = t.position end)",
                                     nullptr);
}

void PositionThroughBinding(benchmark::State& state) {
    const Scene scene(kTransformCount);
    const auto lua = LuaState::CreateReady();
    const LuaTable transforms = scene.Transforms(*lua);
    const LuaFunction loop = lua->Load(kPositionLoop);
    for (auto _ : state) {
        loop.Call(transforms);
    }
    // Comes after the timed loop, so its long runs don't count towards the comparison, and before
    // Close, as it still needs the state.
    AddFigures(state, *lua, &scene.TransformAt(0));
    lua->Close();
}

/// The baseline: a careful binding by hand through the C API, in a state of its own.
class ByHand {
public:
    ByHand() {
        luaL_openlibs(L);
        luaL_newmetatable(L, "Vector3");
        lua_pop(L, 1);
        luaL_newmetatable(L, "Transform");
        // A userdata has no fields of its own, so each read or write of a transform's position
        // ends up in one of these two functions.
        lua_pushcfunction(L, GetPosition);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, SetPosition);
        lua_setfield(L, -2, "__newindex");
        lua_pop(L, 1);
        // Vector3.New, so that the loop reads as the bound one does.
        lua_newtable(L);
        // The outer table becomes Engine and this inner one Vector3. Each lua_setfield pops the
        // value it stores, so New goes into the inner table, the inner into the outer, and
        // lua_setglobal then names the outer.
        lua_newtable(L);
        lua_pushcfunction(L, NewVector);
        lua_setfield(L, -2, "New");
        lua_setfield(L, -2, "Vector3");
        lua_setglobal(L, "Engine");
    }
    ~ByHand() { lua_close(L); }
    // A copy would close the same state twice.
    ByHand(const ByHand&) = delete;
    ByHand& operator=(const ByHand&) = delete;

    // Leaves one table on the stack for the caller. Each userdata in it holds just a pointer to a
    // transform, so the scene has to live as long as scripts use the table.
    void PushTransforms(const Scene& scene, int count) {
        lua_createtable(L, count, 0);
        for (int index = 0; index < count; ++index) {
            *static_cast<Transform**>(lua_newuserdata(L, sizeof(Transform*))) = &scene.TransformAt(index);
            luaL_setmetatable(L, "Transform");
            // The userdata is on top and the table below it, at -2; the call pops the userdata, so
            // the table is on top again for the next pass.
            lua_rawseti(L, -2, index + 1);
        }
    }

    lua_State* const L = luaL_newstate();

private:
    static Transform& Self(lua_State* L) { return **static_cast<Transform**>(luaL_checkudata(L, 1, "Transform")); }
    static float Number(lua_State* L, int index) { return static_cast<float>(luaL_checknumber(L, index)); }

    // Leaves the new table on the stack, where NewVector and GetPosition return it as their one
    // result.
    static void PushVector(lua_State* L, float x, float y, float z) {
        lua_createtable(L, 0, 3);
        lua_pushnumber(L, x);
        lua_setfield(L, -2, "x");
        lua_pushnumber(L, y);
        lua_setfield(L, -2, "y");
        lua_pushnumber(L, z);
        lua_setfield(L, -2, "z");
        luaL_setmetatable(L, "Vector3");
    }

    static int NewVector(lua_State* L) {
        PushVector(L, Number(L, 1), Number(L, 2), Number(L, 3));
        return 1;
    }

    static int GetPosition(lua_State* L) {
        luaL_argcheck(L, std::strcmp(luaL_checkstring(L, 2), "position") == 0, 2, "no such property");
        const Vector3 position = Self(L).Position();
        PushVector(L, position.x, position.y, position.z);
        return 1;
    }

    static int SetPosition(lua_State* L) {
        luaL_argcheck(L, std::strcmp(luaL_checkstring(L, 2), "position") == 0, 2, "no such property");
        // Any other value raises a Lua error here, before its fields are read.
        luaL_checktype(L, 3, LUA_TTABLE);
        lua_getfield(L, 3, "x");
        lua_getfield(L, 3, "y");
        lua_getfield(L, 3, "z");
        // The transform, the name and the value are in slots 1 to 3, which puts the fields in 4 to
        // 6. A field that is missing arrives as nil, and luaL_checknumber raises an error for it.
        Self(L).SetPosition({Number(L, 4), Number(L, 5), Number(L, 6)});
        return 0;
    }
};

void PositionByHand(benchmark::State& state) {
    const Scene scene(kTransformCount);
    ByHand lua;
    lua_State* L = lua.L;
    luaL_loadstring(L, kPositionLoop);
    lua.PushTransforms(scene, kTransformCount);
    for (auto _ : state) {
        // The first push moves the table from the top to -2, so the same index copies the chunk
        // first and the table second. lua_call uses up only the copies.
        lua_pushvalue(L, -2);
        lua_pushvalue(L, -2);
        lua_call(L, 1, 0);
    }
}

// `a + b * 2`, `Dot`, `Normalize` and `Lerp` over the same vectors, once on Vector3 and once written out.
constexpr const char* kVectorLoop = R"(
    local Vector3 = Engine.Vector3
    local a, b = {}, {}
    for i = 1, 1000 do
        a[i] = Vector3.New(i, 2, -i)
        b[i] = Vector3.New(0.5, i % 7, 3)
    end
    return function()
        local sum = 0
        for i = 1, #a do
            local c = a[i] + b[i] * 2
            sum = sum + Vector3.Dot(c, b[i])
            local n = Vector3.Normalize(c)
            local l = Vector3.Lerp(a[i], n, 0.25)
            sum = sum + l.x + l.y + l.z
        end
        return sum
    end)";

// Does component by component what kVectorLoop asks of Vector3. For i = 1, a is (1, 2, -1) and b
// is (0.5, 1, 3), so c is (2, 4, 5) and the dot product adds 1 + 4 + 15 = 20. The length test
// leaves n at zero for a vector too short to divide by, and t is clamped to the range 0 to 1
// before the blend.
constexpr const char* kNumberLoop = R"(
    local ax, ay, az, bx, by, bz = {}, {}, {}, {}, {}, {}
    for i = 1, 1000 do
        ax[i], ay[i], az[i] = i, 2, -i
        bx[i], by[i], bz[i] = 0.5, i % 7, 3
    end
    local sqrt, max, min = math.sqrt, math.max, math.min
    return function()
        local sum = 0
        for i = 1, #ax do
            local cx, cy, cz = ax[i] + bx[i] * 2, ay[i] + by[i] * 2, az[i] + bz[i] * 2
            sum = sum + (cx * bx[i] + cy * by[i] + cz * bz[i])
            local length = sqrt(cx * cx + cy * cy + cz * cz)
            local nx, ny, nz = 0, 0, 0
            if length > 1e-5 then
                nx, ny, nz = cx * (1 / length), cy * (1 / length), cz * (1 / length)
            end
            local t = max(0, min(1, 0.25))
            local lx, ly, lz = ax[i] + (nx - ax[i]) * t, ay[i] + (ny - ay[i]) * t, az[i] + (nz - az[i]) * t
            sum = sum + lx + ly + lz
        end
        return sum
    end)";

void VectorLoop(benchmark::State& state, const char* code) {
    const auto lua = LuaState::CreateReady();
    // DoString runs the outer chunk, which fills the arrays once and returns the inner function,
    // so the setup isn't timed.
    const auto loop = lua->DoString(code).As<LuaFunction>();
    for (auto _ : state) {
        // The sum comes back as a double and is used here, so the whole calculation has to be
        // carried out.
        benchmark::DoNotOptimize(loop.Call<double>());
    }
    lua->Close();
    // There is no Scene in this benchmark whose destructor would make this call.
    LuaState::FreeClosedStates();
}

void VectorsInScripts(benchmark::State& state) {
    VectorLoop(state, kVectorLoop);
}

void VectorsOnNumbers(benchmark::State& state) {
    VectorLoop(state, kNumberLoop);
}

// A frame of many Lua tables on `UpdateBeat`, each moving its own transform, against the same moves in C++.
constexpr const char* kMoverScript = R"(
    local transforms = ...
    local Mover = {}
    function Mover:Move(deltaTime)
        local transform = self.transform
        transform.position = transform.position + self.velocity * deltaTime
    end
    for i = 1, #transforms do
        local mover = setmetatable({transform = transforms[i], velocity = Engine.Vector3.New(i % 5, 1, -1)}, Mover)
        UpdateBeat:Add(Mover.Move, mover)
    end)";

void MoversMoving(benchmark::State& state) {
    const Scene scene(kMoverCount);
    const auto lua = LuaState::CreateReady();
    // Runs the script once, to add each mover to UpdateBeat; from then on the frames do the
    // moving.
    lua->Load(kMoverScript).Call(scene.Transforms(*lua));
    const Handle<LuaLooper> looper = GameObject::Create("Looper")->AddComponent<LuaLooper>();
    // The looper is what ties this state to the frame loop, so it has to be in place before the
    // first frame.
    looper->SetState(lua);
    FrameLoop::RunFrame(0.02);
    for (auto _ : state) {
        FrameLoop::RunFrame(0.02);
    }
    // Scene's destructor still runs a frame after this function's end, so the looper goes first
    // and that frame finds none that holds the closed state.
    DestroyImmediate(looper->GetGameObject());
    lua->Close();
}

/// The movers of the script, as a step of the frame's update.
struct PlainMovers {
    // The two arrays run in parallel: the velocity at an index belongs to the transform at the
    // same index, so they have to grow together.
    std::vector<Transform*> transforms;
    std::vector<Vector3> velocities;
};

// MovePlainly takes no arguments, so it finds its data here. The pointer has to be set for as long
// as the step is registered.
PlainMovers* g_plainMovers = nullptr;

void MovePlainly() {
    // Read once, as it is the same for all the movers of one step.
    const float deltaTime = Time::DeltaTime();
    for (size_t index = 0; index < g_plainMovers->transforms.size(); ++index) {
        Transform& transform = *g_plainMovers->transforms[index];
        transform.SetPosition(transform.Position() + g_plainMovers->velocities[index] * deltaTime);
    }
}

/// The baseline: the same read, add and write, through the engine's API from C++.
void MoversInCpp(benchmark::State& state) {
    const Scene scene(kMoverCount);
    PlainMovers movers;
    for (int index = 0; index < kMoverCount; ++index) {
        movers.transforms.push_back(&scene.TransformAt(index));
        // The script counts from 1, so index + 1 stands for its i and both sides get the same
        // velocities: index 0 gets (1, 1, -1) and index 4 gets (0, 1, -1).
        movers.velocities.emplace_back(static_cast<float>((index + 1) % 5), 1.0f, -1.0f);
    }
    g_plainMovers = &movers;
    FrameLoop::AddStep(Phase::Update, &MovePlainly);
    FrameLoop::RunFrame(0.02);
    for (auto _ : state) {
        FrameLoop::RunFrame(0.02);
    }
    // Has to come before the pointer is cleared and before Scene's destructor runs its frame; a
    // step still registered then would follow a null pointer.
    FrameLoop::RemoveStep(Phase::Update, &MovePlainly);
    g_plainMovers = nullptr;
}

const bench::Comparison kPosition("lua/position", 0.5, PositionThroughBinding, PositionByHand);
const bench::Comparison kVector("lua/vector", 1.5, VectorsInScripts, VectorsOnNumbers);
const bench::Comparison kMovers("lua/movers", 2, MoversMoving, MoversInCpp);

}  // namespace
