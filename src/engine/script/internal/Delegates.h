#pragma once

#include "engine/script/internal/Marshal.h"

namespace engine::script {

/// Adds `Engine.Delegate`, and the methods of events.
void OpenDelegates(lua_State* L);

/// A function, or one that `Engine.Delegate` has paired with its self.
bool IsCallable(lua_State* L, int index);

/// Nil gives an empty delegate.
bool ReadDelegate(lua_State* L, int index, const Signature& signature, DelegateBase& delegate);

/// A script's own function comes back as itself; C++ code is wrapped in one.
void PushDelegate(lua_State* L, const Type& type, const DelegateBase& delegate);

}  // namespace engine::script
