#pragma once

#include "engine/script/internal/Marshal.h"

// Vectors, quaternions and colours are tables in Lua, and are copied across.
namespace engine::script {

/// Publishes their class tables, which the base scripts fill in.
void OpenMathValues(lua_State* L);

inline bool IsMathValue(const Type& type) {
    return type.kind >= TypeKind::Vector2 && type.kind <= TypeKind::Color32;
}

/// The type whose class the table has; null for a plain one.
const Type* MathTypeAt(lua_State* L, int index);

void PushMathValue(lua_State* L, const Type& type, const void* value);
/// Takes any table with the first two fields. A missing alpha is opaque, and any other missing field 0.
bool ReadMathValue(lua_State* L, int index, const Type& type, void* value);
Fit MatchMathValue(lua_State* L, int index, const Type& type);

}  // namespace engine::script
