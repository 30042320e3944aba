/*
 * Hides the objects below its transform, adds up frame time in Update and shows them when the wait
 * has run out. Restart begins a wait from zero, and Start, OnEnable and SetEnable all go through
 * it; SetDisable hides the children and holds the count until SetEnable. Showing and hiding both
 * happen in ActiveChildren, which switches whole children unless the component lists name parts of
 * them to switch instead.
 */
#include "skill/plugins/Fx_Delay.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/EffectControl.h"

using namespace engine;

namespace SkillsEditor {

// Leaves _isStart alone, so after SetDisable an OnEnable hides the children but no wait runs until
// SetEnable.
void Fx_Delay::Restart() {
    ActiveChildren(*GetTransform(), false);
    _isTimeOver = false;
    _isPause = false;
    _passTime = 0;
}

void Fx_Delay::Start() {
    Restart();
}

void Fx_Delay::OnEnable() {
    Restart();
}

void Fx_Delay::SetEnable() {
    _isStart = true;
    Restart();
}

void Fx_Delay::SetDisable() {
    _isStart = false;
    ActiveChildren(*GetTransform(), false);
}

void Fx_Delay::DelayFunc() {
    ActiveChildren(*GetTransform(), true);
}

void Fx_Delay::Update() {
    if (_isTimeOver || _isPause || !_isStart) {
        return;
    }
    _passTime += Time::DeltaTime();
    // The speed divides the delay below, so zero is replaced, in the field itself, by 1.
    if (speed == 0) {
        speed = 1;
    }
    // The limit is worked out anew each frame from the current speed: a delayTime of 1 at speed 2
    // ends after 0.5.
    if (_passTime >= delayTime / speed) {
        _isTimeOver = true;
        ActiveChildren(*GetTransform(), true);
    }
}

Handle<Animation> Fx_Delay::_FineAnimationArr(const GameObject& object) const {
    for (const Handle<Animation>& animation : animationArr) {
        if (animation && animation->GetGameObject() == &object) {
            return animation;
        }
    }
    return {};
}

Handle<Animator> Fx_Delay::_FineAnimatorArr(const GameObject& object) const {
    for (const Handle<Animator>& animator : animatorArr) {
        if (animator && animator->GetGameObject() == &object) {
            return animator;
        }
    }
    return {};
}

void Fx_Delay::ActiveChildren(Transform& root, bool isActive) {
    // Iterates over a copy, so that a change to the child list while objects are switched does not
    // upset the loop.
    const std::vector<Transform*> children(root.Children().begin(), root.Children().end());
    if (animationArr.empty() && animatorArr.empty()) {
        for (Transform* child : children) {
            GameObject& object = *child->GetGameObject();
            if (object.ActiveSelf() != isActive) {
                object.SetActive(isActive);
            }
        }
        return;
    }
    for (Transform* child : children) {
        GameObject& object = *child->GetGameObject();
        const Handle<Animation> animation = _FineAnimationArr(object);
        const Handle<Animator> animator = _FineAnimatorArr(object);
        if (animation && animation->IsEnabled() != isActive) {
            animation->SetEnabled(isActive);
            // Restarts only on the change from disabled to enabled; an animation already enabled
            // is not thrown back.
            if (isActive) {
                GameFramework::Battle::Core::EffectControl::RestartAnimation(*animation);
            }
        }
        if (animator && animator->IsEnabled() != isActive) {
            animator->SetEnabled(isActive);
        }
        if (!animation && !animator) {
            if (object.ActiveSelf() != isActive) {
                object.SetActive(isActive);
            }
            continue;
        }
        // A child with a listed component is kept active even when hiding: its component is
        // switched and the recursion deals with what lies below it.
        if (!object.ActiveSelf()) {
            object.SetActive(true);
        }
        ActiveChildren(*child, isActive);
    }
}

void Fx_Delay::Describe(ClassBuilder<Fx_Delay>& type) {
    type.Field("speed", &Fx_Delay::speed, Saved | Scripted)
        .Field("delayTime", &Fx_Delay::delayTime, Saved | Scripted)
        .Field("animationArr", &Fx_Delay::animationArr, Saved | Scripted)
        .Field("animatorArr", &Fx_Delay::animatorArr, Saved | Scripted)
        .Method("SetEnable", &Fx_Delay::SetEnable, Scripted)
        .Method("SetDisable", &Fx_Delay::SetDisable, Scripted)
        .Method("Pause", &Fx_Delay::Pause, Scripted)
        .Method("DelayFunc", &Fx_Delay::DelayFunc, Scripted)
        .Method("ActiveChildren", &Fx_Delay::ActiveChildren, Scripted)
        .Property("isTimeOver", &Fx_Delay::IsTimeOver, Scripted);
}

}  // namespace SkillsEditor
