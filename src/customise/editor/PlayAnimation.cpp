#include "customise/editor/PlayAnimation.h"

#include "engine/animation/Animator.h"

namespace CharacterCustomize {

using namespace engine;

const int PlayAnimation::disableEyeJiterBool = Animator::StringToHash("NoEyeBlink");

namespace {

void SetNoEyeBlink(const Handle<Animator>& animator, bool value) {
    if (animator && animator->IsActiveAndEnabled()) {
        animator->SetBool(PlayAnimation::disableEyeJiterBool, value);
    }
}

}  // namespace

void PlayAnimation::DisableEyeJiter(Handle<Animator> animator) {
    SetNoEyeBlink(animator, true);
}

void PlayAnimation::EnableEyeJiter(Handle<Animator> animator) {
    SetNoEyeBlink(animator, false);
}

void PlayAnimation::Describe(ClassBuilder<PlayAnimation>& type) {
    type.Field("disableEyeJiterBool", &disableEyeJiterBool, Scripted)
        .Method("DisableEyeJiter", &PlayAnimation::DisableEyeJiter, Scripted)
        .Method("EnableEyeJiter", &PlayAnimation::EnableEyeJiter, Scripted);
}

}  // namespace CharacterCustomize
