/*
 * Receives events from animation clips and forwards them to a script function, to the object's
 * active state or to the face of the model. The script function and the head's animator are looked
 * up at the first event that needs them and then kept.
 */
#include "character/events/AnimationEventReceivers.h"

#include "core/Debugger.h"
#include "engine/animation/Animator.h"
#include "engine/base/Text.h"
#include "lua/LuaScriptMgr.h"

using namespace engine;

namespace {

// The result is an empty function when there is no script manager or no global table.
LuaFunction FindEventFunction() {
    const auto* scripts = BraskClient::LuaScriptMgr::Instance();
    const LuaTable globals = scripts ? scripts->GetTable("_G") : LuaTable();
    if (!globals) {
        Debugger::LogError("NormalAnimationEventTrigger _G is null ");
        return {};
    }
    return globals.GetTable("bookAnimation").GetFunction("onEventFunction");
}

}  // namespace

void NormalAnimationEventTrigger::OnEventFunction(int envetnType) {
    // An empty function does not count as found, so the lookup is repeated at the next event.
    if (!EventAnimation) {
        EventAnimation = FindEventFunction();
    }
    EventAnimation.Call(envetnType);
}

void TAAnimationEventPlayExpression::SetAnimator() {
    for (const Handle<Animator> animator : GetComponentsInChildren<Animator>()) {
        // The name is lowered first, so "Girl_HEAD_01" matches as well. When nothing matches,
        // `headAnimator` keeps its value.
        if (Text::Contains(Text::ToLower(animator->Name()), "head")) {
            headAnimator = animator;
            break;
        }
    }
    if (headAnimator) {
        mouthAnimation = headAnimator->GetComponent<MouthAnimation>();
    }
}

void TAAnimationEventPlayExpression::BoBiaoQing(std::string_view animationName) {
    // SetAnimator also fills `mouthAnimation`. If `headAnimator` was assigned beforehand it is not
    // called, so `mouthAnimation` has to be assigned along with it.
    if (!headAnimator) {
        SetAnimator();
    }
    if (!headAnimator) {
        return;
    }
    // The mouth is told the expression even if the face layer has no state of that name.
    if (mouthAnimation) {
        mouthAnimation->SetCurExpressionType(animationName);
    }
    const int layer = headAnimator->GetLayerIndex("face");
    if (layer >= 0 && headAnimator->HasState(layer, animationName)) {
        headAnimator->Play(animationName, layer, 0);
    }
}

void NormalAnimationEventTrigger::Describe(ClassBuilder<NormalAnimationEventTrigger>& type) {
    type.Method("OnEventFunction", &NormalAnimationEventTrigger::OnEventFunction, ByName);
}

void AnimationEventHandler::Describe(ClassBuilder<AnimationEventHandler>& type) {
    type.Method("SetActive", &AnimationEventHandler::SetActive, ByName)
        .Method("SetDisable", &AnimationEventHandler::SetDisable, ByName);
}

void TAAnimationEventPlayExpression::Describe(ClassBuilder<TAAnimationEventPlayExpression>& type) {
    type.Field("headAnimator", &TAAnimationEventPlayExpression::headAnimator, Saved | Scripted)
        .Field("mouthAnimation", &TAAnimationEventPlayExpression::mouthAnimation, Saved | Scripted)
        .Method("BoBiaoQing", &TAAnimationEventPlayExpression::BoBiaoQing, Scripted);
}
