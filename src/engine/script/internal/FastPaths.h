#pragma once

#include "engine/script/internal/Invoke.h"

struct lua_State;

// The members that scripts use most are also reached through LuaJIT's FFI, whose calls the compiler turns into plain
// calls of C functions, where it cannot compile a call through the C API. Runtime.lua puts each fast path in front of
// the bound function, and hands that everything but the common case.
namespace engine::script {

/// Gives Runtime.lua the entry points. Once per state, before any class is bound.
void OpenFastPaths(lua_State* L);

/// Which fast path Runtime.lua has for reading or calling the member, such as "Vector3Get"; null for none.
const char* FastGetter(const Binding& binding);
/// The same for writing a field or a property.
const char* FastSetter(const Binding& binding);

}  // namespace engine::script
