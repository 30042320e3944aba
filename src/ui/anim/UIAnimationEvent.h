#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"

/// Relays the events of a clip that the object's `Animation` plays to a Lua function, with the clip's name and the
/// event's text. `PerfTuner.PlayAnimation` sets it up.
class UIAnimationEvent : public engine::Behaviour {
    BRASK_CLASS(UIAnimationEvent, engine::Behaviour)

public:
    /// Lets go of the function that it replaces.
    void SetLuaFunction(const engine::LuaFunction& function);
    /// Named so in the clips' events.
    void OnEventCall(const std::string& eventName);

    /// Nothing when the object has no `Animation` with a clip of that name.
    static void PlayAnimation(engine::Handle<engine::GameObject> go, const std::string& clipName,
                              const engine::LuaFunction& luaFunction);

    std::string m_aniName;
    engine::LuaFunction m_luaFunc;

protected:
    void OnDestroy() override;
};
