/*
 * Reads, writes and walks Lua tables that C++ holds by reference. Each operation first asks for
 * the reference's anchor, and without one does nothing or gives an empty result. Otherwise it puts
 * the table on the Lua stack for its own duration and works above it, or leaves the stack to a
 * `ScriptCall`.
 */
#include "engine/script/LuaTable.h"

#include "engine/script/LuaTableRange.h"
#include "engine/script/internal/Marshal.h"
#include "engine/script/internal/Pushed.h"
#include "engine/script/internal/ScriptCall.h"

namespace engine {

using namespace script;

// Leaves `result` untouched for nil or a missing anchor. `Get` relies on that: it passes the
// address of its fallback and returns whatever is there afterwards.
void LuaTable::Read(const LuaArgument& key, const Type& type, void* result) const {
    const Anchor* anchor = Vm::AnchorOf(*this);
    if (!anchor) {
        return;
    }
    const Pushed table(*anchor);
    Lender lender(Lender::Term::Call);
    Push(table.L, key, lender);
    GetTableValue(table.L, table.Index());
    if (!lua_isnil(table.L, -1)) {
        ReadOrThrow(table.L, -1, type, result);
    }
}

void LuaTable::Set(const LuaArgument& key, const LuaArgument& value) const {
    const Anchor* anchor = Vm::AnchorOf(*this);
    if (!anchor) {
        return;
    }
    const Pushed table(*anchor);
    lua_State* L = table.L;
    // The table keeps the key and value after this call, so what they lend must not expire with
    // it.
    Lender lender(Lender::Term::Forever);
    Push(L, key, lender);
    Push(L, value, lender);
    // A valid key and no metatable allow a raw write, with no call into the runtime script.
    if (IsValidKey(L, -2) && !lua_getmetatable(L, table.Index())) {
        lua_rawset(L, table.Index());
    } else {
        // `lua_getmetatable` pushes the metatable it finds. With the table at 1, key at 2 and
        // value at 3, it sits at 4, and cutting the stack to 3 leaves exactly the three arguments.
        lua_settop(L, table.Index() + 2);
        CallRuntime(L, "Set", 3, 0);
    }
}

namespace {

/// Once the function has run, its state may be gone.
void Clear(const LuaTable& table, const LuaFunction& clear) {
    // Both anchors are looked up anew, as those from before the call may no longer hold.
    const Anchor* anchor = Vm::AnchorOf(table);
    const Anchor* callee = anchor ? Vm::AnchorOf(clear) : nullptr;
    if (callee) {
        ScriptCall call(*callee);
        call.Add(*anchor);
        call.Run(nullptr, nullptr);
    }
}

}  // namespace

void CallWithSequence(const LuaFunction& function, const LuaTable& table, std::span<const LuaArgument> values,
                      const LuaFunction& clear) {
    const Anchor* anchor = Vm::AnchorOf(table);
    if (!anchor) {
        return;
    }
    try {
        if (const Anchor* callee = Vm::AnchorOf(function)) {
            ScriptCall call(*callee);
            call.AddSequence(*anchor, values);
            call.Run(nullptr, nullptr);
        }
    } catch (...) {
        // Without this, a failed call with five values followed by one with two would leave keys 3
        // to 5 in the table.
        Clear(table, clear);
        throw;
    }
    Clear(table, clear);
}

// `lua_objlen` ignores metamethods. With holes any border may come back: {1, nil, 3} can give 1 or
// 3.
int LuaTable::Length() const {
    const Anchor* anchor = Vm::AnchorOf(*this);
    return anchor ? static_cast<int>(lua_objlen(Pushed(*anchor).L, -1)) : 0;
}

std::vector<std::pair<LuaValue, LuaValue>> LuaTable::Pairs() const {
    std::vector<std::pair<LuaValue, LuaValue>> pairs;
    if (const Anchor* anchor = Vm::AnchorOf(*this)) {
        const Pushed table(*anchor);
        lua_State* L = table.L;
        // `lua_next` needs the previous key on top to go on, so each round pops only the value.
        for (lua_pushnil(L); lua_next(L, table.Index()); lua_pop(L, 1)) {
            auto& [key, value] = pairs.emplace_back();
            anchor->vm->Refer(L, -2, key);
            anchor->vm->Refer(L, -1, value);
        }
    }
    return pairs;
}

}  // namespace engine
