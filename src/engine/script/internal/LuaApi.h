#pragma once

#include <lua.hpp>

#include <exception>
#include <string_view>

namespace engine::script {

/// What the binding layer keeps at fixed places in a state's registry.
enum RegistrySlot : int {
    kTracebackSlot = 1,
    kSideThreadSlot,
    kRuntimeSlot,     ///< The helpers of Runtime.lua.
    kInt64CacheSlot,  ///< Weak: a value's bytes to its userdata.
    kInt64MetaSlot,
    kListMetaSlot,
    kMapMetaSlot,
    kBytesMetaSlot,
    kEventMetaSlot,
    kMethodMetaSlot,   ///< Of a function that is paired with its self.
    kObjectsSlot,      ///< An engine object's slot number to its userdata.
    kIdentitiesSlot,   ///< Weak: the address of anything else that has an identity to its userdata.
    kClassesSlot,      ///< A class table to its description.
    kWaitingSlot,      ///< Weak: a namespace table to its classes that are not bound yet, by name.
    kWaitingMetaSlot,  ///< Of such a namespace table.
    kPendingMetaSlot,  ///< Of a class table whose members are bound at its first use.
    kValueTypesSlot,   ///< The class tables of `TypeKind::Vector2` to `TypeKind::Color32`, one after the other.
    kFieldNamesSlot = kValueTypesSlot + 6,  ///< Their field names "x", "y", "z", "w", "r", "g", "b" and "a".
    kSlotEnd = kFieldNamesSlot + 8,
};

inline void PushSlot(lua_State* L, int slot) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot);
}

inline void PopToSlot(lua_State* L, int slot) {
    lua_rawseti(L, LUA_REGISTRYINDEX, slot);
}

inline int AbsoluteIndex(lua_State* L, int index) {
    return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
}

inline void PushString(lua_State* L, std::string_view text) {
    lua_pushlstring(L, text.empty() ? "" : text.data(), text.size());
}

/// Empty unless the value is a string or a number. A number turns into a string in place.
inline std::string_view ToStringView(lua_State* L, int index) {
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return {text, length};
}

inline bool HasMetatable(lua_State* L, int index, int slot) {
    if (!lua_getmetatable(L, index)) {
        return false;
    }
    PushSlot(L, slot);
    const bool same = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return same;
}

/// Lua raises an error for a key that is nil or NaN.
inline bool IsValidKey(lua_State* L, int index) {
    return !lua_isnil(L, index) && lua_rawequal(L, index, index);
}

/// Pushes a new table whose values ("v") or keys ("k") do not keep what they refer to alive.
inline void PushWeakTable(lua_State* L, const char* mode) {
    lua_newtable(L);
    lua_newtable(L);
    lua_pushstring(L, mode);
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
}

inline void PushWeakValueTable(lua_State* L) {
    PushWeakTable(L, "v");
}

inline void PushWeakKeyTable(lua_State* L) {
    PushWeakTable(L, "k");
}

/// Our userdata start with a tag that tells their kind, which is much cheaper to test than a metatable.
template <class T>
T* ToTagged(lua_State* L, int index) {
    T* data = static_cast<T*>(lua_touserdata(L, index));
    return data && lua_objlen(L, index) == sizeof(T) && data->tag == &T::kTag ? data : nullptr;
}

/// Makes a function that may throw fit to be called by Lua.
template <int (*function)(lua_State*)>
int CFunction(lua_State* L) {
    try {
        return function(L);
    } catch (const std::exception& error) {
        lua_settop(L, 0);
        luaL_where(L, 1);
        lua_pushstring(L, error.what());
    }
    // Outside the handler, so that the exception is gone before Lua unwinds.
    lua_concat(L, 2);
    return lua_error(L);
}

/// Puts the stack back to the height it had.
class StackScope {
public:
    explicit StackScope(lua_State* L) : m_state(L), m_top(lua_gettop(L)) {}
    ~StackScope() { lua_settop(m_state, m_top); }
    StackScope(const StackScope&) = delete;
    StackScope& operator=(const StackScope&) = delete;

    int Base() const { return m_top; }

private:
    lua_State* m_state;
    int m_top;
};

}  // namespace engine::script
