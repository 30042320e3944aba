/*
 * Adjusts single components of a character object: pooled behaviours, effect sound, sway bones and
 * head look-at. The methods share no state and differ in how they meet something missing: some
 * log, some return quietly, one throws and the look-at ones add the component.
 */
#include "character/PerfTuner.h"

#include <fmt/format.h>

#include <stdexcept>

#include "audio/components/EmitterSound.h"
#include "character/ik/AnimatorHeadLookAtCtrl.h"
#include "character/sway/MWSwayBone.h"
#include "core/Debugger.h"
#include "core/EngineExtends.h"
#include "core/lifetime/IPoolReset.h"
#include "engine/scene/GameObject.h"

using namespace engine;
using Halvar::Animator::AnimatorHeadLookAtCtrl;
using Morwen::Animation::MWSwayBone;

void PerfTuner::SetUnitObjectLuaReuse(Handle<GameObject> go) {
    if (!go) {
        Debugger::LogError("SetUnitObjectLuaReuse GameObject is null");
        return;
    }
    // A component may destroy others while it re-arms.
    for (const Handle<Behaviour> behaviour : go->GetComponentsInChildren<Behaviour>(true)) {
        // The handle is tested on each turn because an earlier LuaReuse may have destroyed this
        // behaviour. Behaviours that do not implement IPoolReset are passed over.
        if (IPoolReset* reusable = behaviour ? behaviour->As<IPoolReset>() : nullptr) {
            reusable->LuaReuse();
        }
    }
}

// Strict, unlike its neighbours: a missing object or component throws, and the second message
// names the object.
void PerfTuner::EffectSoundSetUnderPlayerControl(Handle<GameObject> go, bool isMain) {
    if (!go) {
        throw std::invalid_argument("EffectSoundSetUnderPlayerControl: the object is missing");
    }
    const auto sound = go->GetComponent<GameAudio::Components::EffectSound>();
    if (!sound) {
        throw std::invalid_argument(
            fmt::format("EffectSoundSetUnderPlayerControl: \"{}\" has no EffectSound", go->Name()));
    }
    sound->UnderPlayerControl = isMain;
}

void PerfTuner::SetSwayBoneState(Handle<GameObject> go, bool active) {
    if (!go) {
        return;
    }
    for (const Handle<MWSwayBone> sway : go->GetComponentsInChildren<MWSwayBone>()) {
        if (sway) {
            sway->SetEnabled(active);
        }
    }
}

// Returns false only for a missing object. A missing controller is logged as a warning and added,
// so the request still takes effect.
bool PerfTuner::SetAnimatorHeadLookAt(Handle<GameObject> go, Handle<Transform> lookObj, bool isLook, bool immediate) {
    if (!go) {
        return false;
    }
    Handle<AnimatorHeadLookAtCtrl> lookAt = go->GetComponent<AnimatorHeadLookAtCtrl>();
    if (!lookAt) {
        Debugger::LogWarning("SetAnimatorHeadLookAt 错误：" + go->Name() + "预设体上无 AnimatorHeadLookAtCtrl 脚本");
        lookAt = go->AddComponent<AnimatorHeadLookAtCtrl>();
    }
    if (isLook) {
        // The target is in place before looking is enabled; in the other branch it is cleared
        // before looking is disabled.
        lookAt->HeadTargetObj = lookObj;
        lookAt->ImmediatelyEnableLookAt();
        lookAt->EnableLookAt(true);
    } else {
        lookAt->HeadTargetObj = nullptr;
        lookAt->EnableLookAt(false);
    }
    // Applies to both branches, so turning the look off can be immediate as well.
    if (immediate) {
        lookAt->LookImmediate();
    }
    return true;
}

void PerfTuner::SetHeadLookAtAngleLimit(Handle<GameObject> go, float left, float right, float up, float down) {
    if (!go) {
        return;
    }
    const Handle<AnimatorHeadLookAtCtrl> lookAt = EngineExtends::AddUniqueCompoment<AnimatorHeadLookAtCtrl>(*go);
    // A model without a neck and a head has no segment to limit.
    if (!lookAt->segments.empty()) {
        // Only the first segment is limited; the angles go in as left, right, up, down.
        lookAt->segments.front().maxBendingAngle = {left, right, up, down};
    }
}
