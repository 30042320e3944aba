/*
 * Inspects a single Lua value and converts it to C++. A reference without an anchor is treated as
 * nil; any other value is pushed for the length of the call and examined at the top of the stack.
 * Conversions for custom types live in one map shared by all states, and have to be registered
 * before they are looked up.
 */
#include "engine/script/LuaValue.h"

#include <unordered_map>

#include "engine/script/LuaError.h"
#include "engine/script/internal/Marshal.h"
#include "engine/script/internal/Pushed.h"

namespace engine {

using namespace script;

namespace {

// Keyed by the address of the `Type`, so registering and looking up must use the same object.
// Being local to the function, the map exists from its first use, whenever that is.
std::unordered_map<const Type*, LuaConversion>& Conversions() {
    static std::unordered_map<const Type*, LuaConversion> conversions;
    return conversions;
}

}  // namespace

// Only a missing anchor gives `Nil`. Userdata and coroutines end up as `Other`.
LuaKind LuaValue::Kind() const {
    const Anchor* anchor = Vm::AnchorOf(*this);
    if (!anchor) {
        return LuaKind::Nil;
    }
    const Pushed value(*anchor);
    switch (lua_type(value.L, -1)) {
        case LUA_TBOOLEAN:
            return LuaKind::Boolean;
        case LUA_TNUMBER:
            return LuaKind::Number;
        case LUA_TSTRING:
            return LuaKind::String;
        case LUA_TTABLE:
            return LuaKind::Table;
        case LUA_TFUNCTION:
            return LuaKind::Function;
        default:
            return LuaKind::Other;
    }
}

std::string LuaValue::TypeName() const {
    const Anchor* anchor = Vm::AnchorOf(*this);
    if (!anchor) {
        return "nil";
    }
    const Pushed value(*anchor);
    return luaL_typename(value.L, -1);
}

std::string LuaValue::ToString() const {
    const Anchor* anchor = Vm::AnchorOf(*this);
    if (!anchor) {
        return "nil";
    }
    const Pushed value(*anchor);
    CallRuntime(value.L, "ToString", 1, 1);
    // Copied while the result is still on the stack, as the view points into memory that Lua owns.
    return std::string(ToStringView(value.L, -1));
}

// For nil `result` keeps what it held, which is how `As` comes to return `T()`.
void LuaValue::ConvertTo(const Type& type, void* result) const {
    if (const Anchor* anchor = Vm::AnchorOf(*this)) {
        const Pushed value(*anchor);
        ReadOrThrow(value.L, -1, type, result);
    }
}

// Nil counts as a failure here, unlike in `ConvertTo`. The temporary `Pushed` lasts until `Read`
// has finished.
bool LuaValue::TryConvertTo(const Type& type, void* result) const {
    const Anchor* anchor = Vm::AnchorOf(*this);
    return anchor && Read(Pushed(*anchor).L, -1, type, result);
}

// A second registration for a type replaces the first.
void LuaConversion::Register(const Type& type, LuaConversion conversion) {
    Conversions()[&type] = conversion;
}

const LuaConversion& LuaConversion::Of(const Type& type) {
    const auto found = Conversions().find(&type);
    if (found == Conversions().end()) {
        throw LuaError("A type with a custom script tag needs LuaConversion::Register.");
    }
    // The reference stays valid when more types are registered, since an `unordered_map` does not
    // move its elements.
    return found->second;
}

}  // namespace engine
