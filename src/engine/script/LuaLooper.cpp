/*
 * Finds a state's event tables once at the start, wraps each in a Lua function, and calls two of
 * these every frame.
 */
#include "engine/script/LuaLooper.h"

#include "engine/script/LuaState.h"

namespace engine {

void LuaLooper::Start() {
    try {
        m_update = FindEvent("UpdateBeat");
        m_lateUpdate = FindEvent("LateUpdateBeat");
        // Only its presence is checked; the function is dropped.
        FindEvent("FixedUpdateBeat");
    } catch (const LuaError&) {
        // The looper is gone after this, so its members must not be touched on the way out.
        DestroyImmediate(this);
        throw;
    }
}

void LuaLooper::Update() {
    m_update.Call(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void LuaLooper::LateUpdate() {
    m_lateUpdate.Call();
}

/// An event is a table that is raised by calling it.
LuaFunction LuaLooper::FindEvent(const char* name) {
    // A state that has gone yields nil, and so ends in the same error as a missing table.
    const std::shared_ptr<LuaState> state = m_state.lock();
    const LuaValue event = state ? state->Find(name) : nullptr;
    if (event.Kind() != LuaKind::Table) {
        throw LuaError("Lua table {} does not exist", name);
    }
    // The returned function captures the table itself, so assigning the global anew later does not
    // change what is raised.
    return state->Load("local event = ... return function(...) event(...) end", name).Call<LuaFunction>(event);
}

void LuaLooper::Describe(ClassBuilder<LuaLooper>&) {}

}  // namespace engine
