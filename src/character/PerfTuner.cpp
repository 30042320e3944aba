#include "character/PerfTuner.h"

#include <cmath>

#include "character/animator/AnimatorTransition.h"
#include "core/Debugger.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Layers.h"

using namespace engine;

namespace {

constexpr int kNoLayer = -1;

int LayerWithState(Animator& animator, int nameHash, int wantedLayer) {
    for (int layer = 0; layer < animator.LayerCount(); ++layer) {
        if ((wantedLayer == Animator::kAnyLayer || layer == wantedLayer) && animator.HasState(layer, nameHash)) {
            return layer;
        }
    }
    return kNoLayer;
}

void ResetParameter(Animator& animator, const AnimatorControllerParameter& parameter) {
    switch (parameter.type) {
        case AnimatorControllerParameterType::Float:
            return animator.SetFloat(parameter.nameHash, parameter.defaultFloat);
        case AnimatorControllerParameterType::Int:
            return animator.SetInteger(parameter.nameHash, parameter.defaultInt);
        case AnimatorControllerParameterType::Bool:
            return animator.SetBool(parameter.nameHash, parameter.defaultBool);
        case AnimatorControllerParameterType::Trigger:
            return animator.ResetTrigger(parameter.nameHash);
    }
}

}  // namespace

void PerfTuner::Init() {
    TpsHitLayerMask = Layers::GetMask({"Terrain", "DynamicObj", "Floor", "LocalPlayer", "Player", "Monster", "NPC"});
    TPSTargetMask = Layers::GetMask({"LocalPlayer", "Player", "Monster", "NPC"});
    ThrownHitLayerMask = Layers::GetMask({"Terrain", "DynamicObj", "Floor"});
}

void PerfTuner::CrossFade(Handle<Animator> animator, int nameHash, float speed, int layer, float fadeValue) {
    layer = animator ? LayerWithState(*animator, nameHash, layer) : kNoLayer;
    if (layer == kNoLayer) {
        return;
    }
    if (!Mathf::Approximately(animator->Speed(), speed)) {
        animator->SetSpeed(speed);
    }
    const bool mayFade = !animator->IsInTransition(layer);
    if (mayFade && !std::isnan(fadeValue)) {
        animator->CrossFadeInFixedTime(nameHash, fadeValue, layer);
    } else if (!mayFade || !TryStoredTransition(*animator, nameHash, layer)) {
        animator->Play(nameHash, layer, 0);
    }
    PreStateDic[animator] = nameHash;
}

bool PerfTuner::TryStoredTransition(Animator& animator, int nameHash, int layer) {
    const auto previous = PreStateDic.find(&animator);
    const auto table = TransitionDict.find(&animator);
    if (previous == PreStateDic.end() || table == TransitionDict.end() || !table->second) {
        return false;
    }
    const std::optional<AnimatorTransitionData> data = table->second->GetTransitionData(previous->second, nameHash);
    if (!data) {
        return false;
    }
    if (data->FixedDuration) {
        animator.CrossFadeInFixedTime(nameHash, data->TransitionDuration, layer, data->TransitionOffset);
    } else {
        animator.CrossFade(nameHash, data->TransitionDuration, layer, data->TransitionOffset);
    }
    return true;
}

void PerfTuner::CacheTransition(AnimatorTransition& transitionComponent) {
    const Handle<Animator> animator = transitionComponent.GetComponent<Animator>();
    if (!animator) {
        Debugger::LogError("{0}上没有Animator，无需AnimatorTransition组件！", transitionComponent.Name());
        return;
    }
    TransitionDict.emplace(animator, &transitionComponent);
    PreStateDic[animator] = animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
}

void PerfTuner::SetTransitionAsset(GameObject& go, Handle<AnimatorTransitionStore> transitionStore) {
    if (const auto transition = go.GetComponent<AnimatorTransition>()) {
        transition->StoreAsset = transitionStore;
        transition->SetUp();
    }
}

void PerfTuner::ResetAnimator(Handle<Animator> animator) {
    if (!animator) {
        return;
    }
    for (int layer = 0; layer < animator->LayerCount(); ++layer) {
        for (const char* state : {"Idle", "idle01", "None"}) {
            if (animator->HasState(layer, state)) {
                animator->SetSpeed(1);
                animator->Play(state, layer, 0);
            }
        }
    }
    for (const AnimatorControllerParameter& parameter : animator->Parameters()) {
        ResetParameter(*animator, parameter);
    }
}

void PerfTuner::PlayAnim(Handle<Animator> animator, const std::string& stateName, float normalizedTime, float speed,
                         int layer) {
    if (!animator) {
        return;
    }
    animator->SetFloat("Speed", speed);
    animator->Play(stateName, layer, normalizedTime);
}

void PerfTuner::Describe(ClassBuilder<PerfTuner>& type) {
    type.Field("ObstacleMask", &ObstacleMask, Scripted)
        .Field("HandleHookParent", &HandleHookParent, Scripted)
        .Method("Init", &Init, Scripted)
        .Method("ResetGO", &ResetGO, Scripted)
        .Method("Distance", &Distance, Scripted)
        .Method("SetLayer", &SetLayer, Scripted)
        .Method("SetLODObjActive", &SetLODObjActive, Scripted)
        .Method("SetEffectDepth", &SetEffectDepth, Scripted)
        .Method("SetLocalPosByGO", &SetLocalPosByGO, Scripted)
        .Method("SetLocalScaleByGO", &SetLocalScaleByGO, Scripted)
        .Method("SetLocalPosByUIGO", &SetLocalPosByUIGO, Scripted)
        .Method("SetParent", Overload<GameObject&, Handle<Transform>>(&SetParent), Scripted)
        .Method("SetParent", Overload<GameObject&, Handle<GameObject>>(&SetParent), Scripted)
        .Method("SetActive", &SetActive, Scripted)
        .Method("IsAncestor", &IsAncestor, Scripted)
        .Method("Parabola", &Parabola, Scripted)
        .Method("CrossFade", &CrossFade, Scripted)
        .Method("CacheTransition", &CacheTransition, Scripted)
        .Method("SetTransitionAsset", &SetTransitionAsset, Scripted)
        .Method("ResetAnimator", &ResetAnimator, Scripted)
        .Method("PlayAnim", &PlayAnim, Scripted)
        .Method("Reset", &Reset, Scripted)
        .Method("SetTrigger", Overload<Animator&, int>(&SetTrigger), Scripted)
        .Method("SetTrigger", Overload<Animator&, const std::string&, float>(&SetTrigger), Scripted)
        .Method("ResetTrigger", &ResetTrigger, Scripted)
        .Method("LastTrigger", &LastTrigger, Scripted)
        .Method("GetCurrentStateHash", &GetCurrentStateHash, Scripted)
        .Method("CacheState", &CacheState, Scripted)
        .Method("PlayAnimationWhenExist", &PlayAnimationWhenExist, Scripted)
        .Method("GetAnimationLayerIndex", &GetAnimationLayerIndex, Scripted)
        .Method("PlayInNormalizedTime", &PlayInNormalizedTime, Scripted)
        .Method("GetAnimationClipLength", &GetAnimationClipLength, Scripted)
        .Method("GetCurrentClipName", &GetCurrentClipName, Scripted)
        .Method("CompyAnimator", &CompyAnimator, Scripted)
        .Method("SetAnimationSoundSuffix", &SetAnimationSoundSuffix, Scripted)
        .Method("SetSkillResNameData", &SetSkillResNameData, Scripted)
        .Method("CheckAnimationClip", &CheckAnimationClip, Scripted)
        .Method("PreloadAnimationClipWithCallback", &PreloadAnimationClipWithCallback, Scripted)
        .Method("PreLoadAnimationClip", &PreLoadAnimationClip, Scripted)
        .Method("SetDynamicAnimationClip",
                Overload<Handle<Animator>, const std::string&, const LuaFunction&, const LuaTable&>(
                    &SetDynamicAnimationClip),
                Scripted)
        .Method("SetDynamicAnimationClip", Overload<Handle<Animator>, Handle<AnimationClip>>(&SetDynamicAnimationClip),
                Scripted)
        .Method("SetUnitObjectLuaReuse", &SetUnitObjectLuaReuse, Scripted)
        .Method("SetSwayBoneState", &SetSwayBoneState, Scripted)
        .Method("EffectSoundSetUnderPlayerControl", &EffectSoundSetUnderPlayerControl, Scripted)
        .Method("SetAnimatorHeadLookAt", &SetAnimatorHeadLookAt, Scripted)
        .Method("SetHeadLookAtAngleLimit", &SetHeadLookAtAngleLimit, Scripted);
}
