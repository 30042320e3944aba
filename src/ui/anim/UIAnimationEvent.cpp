/*
 * Starts a clip on an object and routes the clip's events to Lua through a relay component on that
 * same object. An object has one relay, so a later `PlayAnimation` replaces both function and clip
 * name.
 */
#include "ui/anim/UIAnimationEvent.h"

#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"

using namespace engine;

void UIAnimationEvent::SetLuaFunction(const LuaFunction& function) {
    m_luaFunc = function;
}

void UIAnimationEvent::OnEventCall(const std::string& eventName) {
    m_luaFunc.Call(m_aniName, eventName);
}

void UIAnimationEvent::PlayAnimation(Handle<GameObject> go, const std::string& clipName,
                                     const LuaFunction& luaFunction) {
    const Handle<Animation> animation = go ? go->GetComponent<Animation>() : nullptr;
    if (!animation || !animation->GetClip(clipName)) {
        return;
    }
    // The relay is filled before the clip starts, so that even an event at its very beginning
    // reaches the new function.
    const Handle<UIAnimationEvent> relay = go->GetOrAddComponent<UIAnimationEvent>();
    relay->SetLuaFunction(luaFunction);
    relay->m_aniName = clipName;
    animation->Play(clipName);
}

void UIAnimationEvent::OnDestroy() {
    m_luaFunc = {};
}

void UIAnimationEvent::Describe(ClassBuilder<UIAnimationEvent>& type) {
    type.Field("m_aniName", &UIAnimationEvent::m_aniName, Saved)
        .Method("SetLuaFunction", &UIAnimationEvent::SetLuaFunction, ByName)
        .Method("OnEventCall", &UIAnimationEvent::OnEventCall, ByName);
}
