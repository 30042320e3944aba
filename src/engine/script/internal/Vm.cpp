/*
 * Owns a Lua state and carries control and errors between it and C++. Calls into Lua go through
 * ProtectedCall, which records a frame, adds a traceback and turns a Lua error into a LuaError.
 * References to Lua values are counted by anchors, one per object address, each of which keeps a
 * registry slot until its last holder lets go. The rest loads source or compiled chunks and stores
 * values under dotted global names.
 */
#include "engine/script/internal/Vm.h"

#include <array>
#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/script/LuaError.h"
#include "engine/script/internal/Bytecode.h"

namespace engine::script {
namespace {

lua_State* NewState() {
    if (!__has_feature(address_sanitizer)) {
        return luaL_newstate();
    }
    // LuaJIT's own heap is hidden from the sanitizer, which would take all that only Lua holds for a leak.
    const auto allocate = [](void*, void* block, size_t, size_t size) -> void* {
        // Lua frees a block by asking for size 0, and expects null back. A null block with a size
        // is a new allocation, which realloc handles.
        if (size == 0) {
            std::free(block);
            return nullptr;
        }
        return std::realloc(block, size);
    };
    return lua_newstate(allocate, nullptr);
}

/// An error that has crossed a bound call, or an event, already has the deeper traceback.
int AddTraceback(lua_State* L) {
    if (!lua_isstring(L, 1) && !(luaL_callmeta(L, 1, "__tostring") && lua_isstring(L, -1))) {
        lua_pushfstring(L, "(the error is a %s value)", luaL_typename(L, 1));
    }
    // By now the top is the error's own text, the result of its __tostring, or the substitute
    // text. A traceback already in it is kept, as the stack it described has since unwound.
    if (ToStringView(L, -1).find("\nstack traceback:") == std::string_view::npos) {
        luaL_traceback(L, L, lua_tostring(L, -1), 1);
    }
    return 1;
}

/// An error outside every protected call, such as a push that finds no memory left, would end the process by
/// default. It becomes a `LuaError` for the native caller instead, whose guard logs it and goes on.
int ThrowOutsideProtection(lua_State* L) {
    // Copied before the pop, after which Lua may collect the string.
    const std::string message(lua_isstring(L, -1) ? ToStringView(L, -1) : "(the error is no text)");
    lua_pop(L, 1);
    throw LuaError("Lua failed outside a protected call: " + message);
}

}  // namespace

void Hold::LetGo() {
    // The flag makes a second call harmless, such as the destructor's after an explicit LetGo.
    // With two holds on an anchor, the first lowers the count to 1 and the second gives the slot
    // back.
    if (!std::exchange(hasLetGo, true) && --anchor->holders == 0) {
        anchor->vm->GiveBack(*anchor);
    }
}

void ThrowErrorOnTop(lua_State* L) {
    const std::string message(ToStringView(L, -1));
    lua_pop(L, 1);
    throw LuaError(message);
}

Vm::Vm(LuaState& owner) : m_mainThread(NewState()), m_owner(&owner) {
    lua_State* L = m_mainThread;
    if (!L) {
        throw LuaError("There is not enough memory for a Lua state.");
    }
    // Vm::Of reads this pointer back, so it has to be set before anything makes a protected call.
    lua_setexdata(L, this);
    lua_atpanic(L, ThrowOutsideProtection);
    // Filled, so that luaL_ref hands out the slots after them.
    for (int slot = kTracebackSlot; slot < kSlotEnd; ++slot) {
        lua_newtable(L);
        PopToSlot(L, slot);
    }
    lua_pushcfunction(L, AddTraceback);
    PopToSlot(L, kTracebackSlot);
    // The registry slot keeps the side thread from being collected.
    m_sideThread = lua_newthread(L);
    PopToSlot(L, kSideThreadSlot);
    // Stays at the bottom of the main thread's stack for calls made from there.
    PushSlot(L, kTracebackSlot);
}

void Vm::Free() {
    if (m_mainThread) {
        // The pointer is cleared before lua_close starts, so a second Free does nothing. Classes
        // and anchors are dropped only afterwards, so they still exist while finalizers run.
        lua_close(std::exchange(m_mainThread, nullptr));
        m_classes = {};
        m_anchors.clear();
    }
}

void Vm::Refer(lua_State* L, int index, LuaReference& reference) {
    // Once the Vm is closed, every value gives an empty reference, so no new slot is taken.
    const bool isEmpty = !m_owner || lua_isnoneornil(L, index);
    reference.m_hold = isEmpty ? nullptr : std::make_shared<Hold>(AnchorFor(L, index));
}

std::shared_ptr<Anchor> Vm::AnchorFor(lua_State* L, int index) {
    const void* address = lua_topointer(L, index);
    // The registry keeps a referenced object alive, so its address cannot pass to another object
    // while the entry stands. Two references to one table thus share an anchor and a slot.
    if (const auto known = m_anchors.find(address); known != m_anchors.end()) {
        return known->second.lock();
    }
    lua_pushvalue(L, index);
    // The count starts at 0 because Hold's constructor raises it. The anchor also shares ownership
    // of the Vm.
    auto anchor = std::make_shared<Anchor>(Anchor{shared_from_this(), luaL_ref(L, LUA_REGISTRYINDEX), 0, address});
    // Numbers and booleans have no address to be found by, so each new reference to one takes a
    // slot of its own.
    if (address) {
        m_anchors.emplace(address, anchor);
    }
    ++m_referenceCount;
    if (m_logsReferences) {
        Log::Info(fmt::format("Lua reference {} made for a {}", anchor->slot, luaL_typename(L, index)));
    }
    return anchor;
}

void Vm::GiveBack(Anchor& anchor) {
    // After closing, slots are no longer returned one by one: lua_close releases the whole
    // registry.
    if (!m_owner) {
        return;
    }
    // Threads of a state share the registry, so the side thread can free the slot without touching
    // the main thread's stack.
    luaL_unref(m_sideThread, LUA_REGISTRYINDEX, anchor.slot);
    m_anchors.erase(anchor.address);
    --m_referenceCount;
    if (m_logsReferences) {
        Log::Info(fmt::format("Lua reference {} given back", anchor.slot));
    }
}

void Vm::PushReference(lua_State* L, const LuaReference& reference) const {
    const Anchor* anchor = AnchorOf(reference);
    if (!anchor) {
        lua_pushnil(L);
    } else if (anchor->vm.get() == this) {
        PushSlot(L, anchor->slot);
    } else {
        throw LuaError("A value of one Lua state cannot be passed to another.");
    }
}

// Walks from the innermost frame outwards and compares addresses only. Frames made by
// ProtectedCall carry a null callee and never match.
bool Vm::IsCalling(const Anchor& callee) const {
    const Frame* frame = m_frame;
    while (frame && frame->m_callee != &callee) {
        frame = frame->m_outer;
    }
    return frame != nullptr;
}

void Vm::ThrowTooDeep() {
    throw LuaError("stack overflow: Lua and bound functions have called each other {} levels deep", kMaxCallDepth);
}

void Vm::ThrowInFastCall() {
    throw LuaError("Lua cannot run inside a call that scripts make through the FFI");
}

void ProtectedCall(lua_State* L, int argumentCount, int resultCount) {
    const Vm::Frame frame(Vm::Of(L), nullptr);
    // The function's own index. With 5 values on the stack and 2 arguments it is 3: the handler
    // goes in there, and the function and arguments move up by one.
    const int handler = lua_gettop(L) - argumentCount;
    PushSlot(L, kTracebackSlot);
    lua_insert(L, handler);
    if (lua_pcall(L, argumentCount, resultCount, handler) != LUA_OK) {
        ThrowErrorOnTop(L);
    }
    lua_remove(L, handler);
}

void CallRuntime(lua_State* L, const char* name, int argumentCount, int resultCount) {
    PushSlot(L, kRuntimeSlot);
    lua_getfield(L, -1, name);
    lua_remove(L, -2);
    // Moves the function below its arguments: with two, the order a, b, f becomes f, a, b.
    lua_insert(L, -argumentCount - 1);
    ProtectedCall(L, argumentCount, resultCount);
}

void GetTableValue(lua_State* L, int table) {
    lua_pushvalue(L, -1);
    lua_rawget(L, table);
    // A raw hit, or a table without a metatable, is answered here without a call into Lua. Only
    // the key is removed, leaving the value.
    if (!lua_isnil(L, -1) || !lua_getmetatable(L, table)) {
        lua_remove(L, -2);
        return;
    }
    // Drops the metatable and the nil. The key is left, and the table goes beneath it to give Get
    // its arguments in order.
    lua_pop(L, 2);
    lua_pushvalue(L, table);
    lua_insert(L, -2);
    CallRuntime(L, "Get", 2, 1);
}

void LoadChunk(lua_State* L, std::string_view code, std::string_view name) {
    if (IsBytecode(code)) {
        throw LuaError("{} is compiled code, which runs only from where scripts are checked, such as the Lua bundle.",
                       name);
    }
    // The "@" makes Lua treat the name as a file name in messages, and "t" makes the loader itself
    // refuse bytecode too.
    if (luaL_loadbufferx(L, code.data(), code.size(), fmt::format("@{}", name).c_str(), "t") != LUA_OK) {
        ThrowErrorOnTop(L);
    }
}

void LoadCompiledChunk(lua_State* L, std::string_view bytecode, std::string_view name) {
    const std::string chunkName = fmt::format("@{}", name);
    struct Pieces {
        std::array<std::string_view, 3> parts;
        size_t next = 0;
    };
    Pieces pieces;
    RenamedBytecode renamed;
    try {
        renamed = RenameBytecode(bytecode, chunkName);
    } catch (const Error& error) {
        throw LuaError("{}: {}", name, error.what());
    }
    // The parts are only views, so the renamed bytecode must stay alive until lua_loadx returns.
    pieces.parts = {renamed.head, renamed.name, renamed.body};
    const auto read = [](lua_State*, void* data, size_t* size) -> const char* {
        auto& chunk = *static_cast<Pieces*>(data);
        while (chunk.next < chunk.parts.size()) {
            const std::string_view part = chunk.parts[chunk.next++];
            // An empty part is skipped because Lua takes a size of 0 as the end of the chunk.
            if (!part.empty()) {
                *size = part.size();
                return part.data();
            }
        }
        *size = 0;
        return nullptr;
    };
    if (lua_loadx(L, read, &pieces, chunkName.c_str(), "b") != LUA_OK) {
        ThrowErrorOnTop(L);
    }
}

std::string CompileChunk(std::string_view code, std::string_view name) {
    // Compiles in a state of its own, which is closed even when LoadChunk throws.
    const std::unique_ptr<lua_State, void (*)(lua_State*)> state(NewState(), &lua_close);
    lua_State* L = state.get();
    LoadChunk(L, code, name);
    return DumpCanonical(L);
}

void PushScope(lua_State* L, std::string_view fullName) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    // Visits only the parts before a dot. For "Engine.Bytes.New" it enters Engine, then Bytes, and
    // leaves Bytes on the stack. A name without dots leaves the globals table.
    for (size_t start = 0, dot = fullName.find('.'); dot != std::string_view::npos;
         start = dot + 1, dot = fullName.find('.', start)) {
        PushString(L, fullName.substr(start, dot - start));
        lua_rawget(L, -2);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            PushString(L, fullName.substr(start, dot - start));
            // One copy goes into the outer table, and the other stays as the next scope.
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        } else if (!lua_istable(L, -1)) {
            throw LuaError("{} cannot be published, as {} is no table.", fullName, fullName.substr(0, dot));
        }
        lua_remove(L, -2);
    }
}

void Publish(lua_State* L, std::string_view fullName) {
    const int value = lua_gettop(L);
    PushScope(L, fullName);
    const int scope = value + 1;
    // Without a dot, rfind gives npos, and npos + 1 wraps to 0, so the whole name is used.
    PushString(L, fullName.substr(fullName.rfind('.') + 1));
    const int name = scope + 1;
    // Nested types may have been published before the class that holds them.
    lua_pushvalue(L, name);
    lua_rawget(L, scope);
    if (lua_istable(L, -1) && lua_istable(L, value)) {
        // Copies entries of the old table that the new one lacks, so the new one's own entries
        // win. Writing to the new table does not disturb the traversal of the old.
        for (lua_pushnil(L); lua_next(L, -2) != 0; lua_pop(L, 1)) {
            lua_pushvalue(L, -2);
            lua_rawget(L, value);
            const bool isTaken = !lua_isnil(L, -1);
            lua_pop(L, 1);
            if (!isTaken) {
                lua_pushvalue(L, -2);
                lua_pushvalue(L, -2);
                lua_rawset(L, value);
            }
        }
    }
    lua_pop(L, 1);
    lua_pushvalue(L, value);
    // Consumes the name pushed earlier together with the value. The settop below then removes the
    // scope and the original value.
    lua_rawset(L, scope);
    lua_settop(L, value - 1);
}

}  // namespace engine::script
