#pragma once

#include "engine/script/LuaReference.h"
#include "engine/script/internal/Box.h"

// Carries values between C++ and Lua, by their types' descriptions. Nothing here raises a Lua error: it throws.
namespace engine::script {

/// `visit` takes the addresses of a key and its value.
template <class Visit>
void ForEachEntry(const Type& mapType, const void* map, Visit visit) {
    mapType.map->forEach(const_cast<void*>(map), &visit, [](void* context, const void* key, void* value) {
        (*static_cast<Visit*>(context))(key, value);
    });
}

// To Lua (Push.cpp).

/// Pushes a copy. Only what cannot be copied, and what a pointer points at, is borrowed from `lender`.
void Push(lua_State* L, const Type& type, const void* value, Lender& lender);
void Push(lua_State* L, const LuaArgument& argument, Lender& lender);

/// Whether a script can change a value of this type where it lies.
bool IsLive(const Type& type);
/// For a type that `IsLive`.
void PushLive(lua_State* L, const Type& type, Place place);
/// Live where the type allows it, and otherwise a copy.
void PushBorrowed(lua_State* L, const Type& type, void* value, Lender& lender);

/// Makes the table at an absolute index hold what a list or a map holds.
void FillTable(lua_State* L, int table, const Type& type, const void* container, Lender& lender);

// From Lua (Read.cpp).

/// Assigns to `value`, which is constructed. Returns false when the Lua value does not fit; `value` may then have
/// changed. A view of a text is good while the Lua string is.
bool Read(lua_State* L, int index, const Type& type, void* value);
/// The same, but throws.
void ReadOrThrow(lua_State* L, int index, const Type& type, void* value);
/// A value of `type`. Throws when the Lua value does not fit.
Value ReadValue(lua_State* L, int index, const Type& type);
/// "number expected, got table"
std::string DescribeMismatch(lua_State* L, int index, const Type& type);

// Choosing among overloads (Match.cpp).

/// Stricter than `Read`, which also turns numbers into texts and back, and takes nil for false.
enum class Fit { None, Weak, Fair, Exact };

Fit Match(lua_State* L, int index, const Type& type);

}  // namespace engine::script
