/*
 * Times calls between C++ and Lua through the engine's binding against the same calls over the Lua
 * C API. For methods and properties, BoundLoop and ByHand::Loop run the same script text on a
 * Mover; for callbacks, C++ calls a Lua function that it keeps. Each ByHand has a Lua state of its
 * own, and needs BindMethod or BindProperty called before Loop, since the script finds the Mover's
 * members through the metatable that they fill.
 */
#include <lua.hpp>

#include <cstring>

#include "benchmarks/support/Comparison.h"
#include "engine/object/Object.h"
#include "engine/script/LuaState.h"

namespace {

using namespace engine;

class Mover : public Object {
    BRASK_CLASS(Mover, Object)

public:
    void Move(float x, float y, float z) { m_position += Vector3(x, y, z); }
    Vector3 Position() const { return m_position; }
    void SetPosition(const Vector3& position) { m_position = position; }

private:
    Vector3 m_position;
};

void Mover::Describe(ClassBuilder<Mover>& type) {
    type.Name("Mover")
        .Method("Move", &Mover::Move, Scripted)
        .Property("position", &Mover::Position, &Mover::SetPosition, Scripted);
}

// The chunk gets its mover through `...` and makes 1,000 calls each time it is run, so one timed
// pass stands for 1,000 calls.
constexpr const char* kMethodLoop = "local mover = ... for i = 1, 1000 do mover:Move(i, 2, 3) end";
constexpr const char* kPropertyLoop = "local mover = ... for i = 1, 1000 do mover.position = mover.position end";
// Running this chunk adds nothing up yet: it returns a closure, which keeps total from one call to
// the next.
constexpr const char* kCallback = "local total = 0 return function(a, b) total = total + a * b end";

/// The baseline: a state of its own, with the class bound by hand.
class ByHand {
public:
    ByHand() {
        luaL_openlibs(L);
        luaL_newmetatable(L, "Vector3");
        luaL_newmetatable(L, "Mover");
        // luaL_newmetatable leaves each table on the stack as well as in the registry, from where
        // it is fetched by name later.
        lua_settop(L, 0);
    }
    ~ByHand() { lua_close(L); }

    void BindMethod() {
        luaL_getmetatable(L, "Mover");
        // The metatable becomes its own __index, so mover:Move is found by a table lookup, without
        // a call into C.
        lua_pushvalue(L, -1);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, Move);
        lua_setfield(L, -2, "Move");
    }

    void BindProperty() {
        // Here __index is a function, so each read of mover.position calls into C++, and
        // __newindex does the same for writes. BindMethod sets the same __index, so one state can
        // serve only one of the two.
        luaL_getmetatable(L, "Mover");
        lua_pushcfunction(L, GetProperty);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, SetProperty);
        lua_setfield(L, -2, "__newindex");
    }

    void Loop(benchmark::State& state, const char* code) {
        luaL_loadstring(L, code);
        *static_cast<Mover**>(lua_newuserdata(L, sizeof(Mover*))) = CreateObject<Mover>();
        luaL_setmetatable(L, "Mover");
        for (auto _ : state) {
            // The chunk lies at -2 and the userdata on top. The first push copies the chunk, which
            // moves the userdata to -2, so the second push copies that. lua_call uses up both
            // copies, and the originals stay for the next pass.
            lua_pushvalue(L, -2);
            lua_pushvalue(L, -2);
            lua_call(L, 1, 0);
        }
    }

    lua_State* const L = luaL_newstate();

private:
    // luaL_checkudata raises a Lua error unless argument 1 is a userdata with the Mover metatable,
    // so nothing else gets dereferenced.
    static Mover& Self(lua_State* L) { return **static_cast<Mover**>(luaL_checkudata(L, 1, "Mover")); }
    static float Number(lua_State* L, int index) { return static_cast<float>(luaL_checknumber(L, index)); }

    static int Move(lua_State* L) {
        Self(L).Move(Number(L, 2), Number(L, 3), Number(L, 4));
        return 0;
    }

    static int GetProperty(lua_State* L) {
        luaL_argcheck(L, std::strcmp(luaL_checkstring(L, 2), "position") == 0, 2, "no such property");
        const Vector3 position = Self(L).Position();
        lua_createtable(L, 0, 3);
        lua_pushnumber(L, position.x);
        lua_setfield(L, -2, "x");
        lua_pushnumber(L, position.y);
        lua_setfield(L, -2, "y");
        lua_pushnumber(L, position.z);
        lua_setfield(L, -2, "z");
        luaL_setmetatable(L, "Vector3");
        return 1;
    }

    static int SetProperty(lua_State* L) {
        luaL_argcheck(L, std::strcmp(luaL_checkstring(L, 2), "position") == 0, 2, "no such property");
        lua_getfield(L, 3, "x");
        lua_getfield(L, 3, "y");
        lua_getfield(L, 3, "z");
        // The mover, the name and the value take slots 1 to 3, so the three fields just pushed are
        // at 4, 5 and 6.
        Self(L).SetPosition({Number(L, 4), Number(L, 5), Number(L, 6)});
        return 0;
    }
};

void BoundLoop(benchmark::State& state, const char* code) {
    const auto lua = LuaState::CreateReady();
    const LuaFunction loop = lua->Load(code);
    const Handle<Mover> mover = CreateObject<Mover>();
    for (auto _ : state) {
        loop.Call(mover);
    }
}

void BoundMethod(benchmark::State& state) {
    BoundLoop(state, kMethodLoop);
}

void MethodByHand(benchmark::State& state) {
    ByHand lua;
    lua.BindMethod();
    lua.Loop(state, kMethodLoop);
}

void BoundProperty(benchmark::State& state) {
    BoundLoop(state, kPropertyLoop);
}

void PropertyByHand(benchmark::State& state) {
    ByHand lua;
    lua.BindProperty();
    lua.Loop(state, kPropertyLoop);
}

void KeptFunction(benchmark::State& state) {
    const auto lua = LuaState::CreateReady();
    const auto callback = lua->DoString(kCallback).As<LuaFunction>();
    for (auto _ : state) {
        callback.Call(3, 0.5f);
    }
}

void KeptByHand(benchmark::State& state) {
    const ByHand lua;
    lua_State* L = lua.L;
    luaL_loadstring(L, kCallback);
    lua_call(L, 0, 1);
    // luaL_ref pops the function and keeps it in the registry, where it can't be collected; each
    // pass fetches it again by this number.
    const int callback = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, callback);
        lua_pushinteger(L, 3);
        lua_pushnumber(L, 0.5f);
        benchmark::DoNotOptimize(lua_pcall(L, 2, 0, 0));
    }
}

const bench::Comparison kMethod("lua/method", 1.5, BoundMethod, MethodByHand);
const bench::Comparison kProperty("lua/property", 1.5, BoundProperty, PropertyByHand);
const bench::Comparison kKept("lua/callback", 1.3, KeptFunction, KeptByHand);

}  // namespace
