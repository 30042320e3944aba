/*
 * Drives animators by hashed triggers and states and keeps what was last asked of each one in maps
 * keyed by the animator. A trigger for an animator that is not ready goes to a coroutine, which
 * waits frame by frame and then sets it. The readers of triggers and states answer from these
 * maps, not from the animator itself. Clip lengths have a cache of their own, which Reset empties.
 */
#include "character/PerfTuner.h"

#include <fmt/format.h>

#include <stdexcept>

#include "audio/components/AnimationSound.h"
#include "character/animator/ActionHashMgr.h"
#include "core/CoroutineManager.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

/// A clip named "Prefix^Name" answers to "Name"; a leading "^" is part of the name.
std::string_view ClipAnswerName(std::string_view name) {
    // Only the first caret splits: "Hero^Run" gives "Run", "A^B^C" gives "B^C", and "^Run" stays
    // whole because its caret is at 0. The result is a view into the argument's characters, so it
    // must not outlive them.
    const size_t caret = name.find('^');
    return caret != std::string_view::npos && caret > 0 ? name.substr(caret + 1) : name;
}

// Searches with find rather than operator[], so asking about an unknown animator adds no entry to
// the map.
template <class Map>
auto Lookup(const Map& map, const Handle<Animator>& animator, typename Map::mapped_type fallback) {
    const auto found = map.find(animator);
    return found != map.end() ? found->second : fallback;
}

}  // namespace

// Drops the cached clip lengths only; the remembered triggers and states stay.
void PerfTuner::Reset() {
    AnimatorClipNumber.clear();
}

void PerfTuner::SetTrigger(Animator& animator, int id) {
    const int hash = BraskClient::ActionHashMgr::GetActionHash(id);
    if (AnimatorIsInitialized(&animator)) {
        animator.SetTrigger(hash);
    } else {
        CoroutineManager::StartCoroutine(DelaySetTrigger(&animator, hash));
    }
    // Recorded at once, even while the coroutine is still waiting, so LastTrigger reports the
    // trigger asked for and not the one already applied.
    AnimatorLastTrigger[&animator] = hash;
}

void PerfTuner::ResetTrigger(Animator& animator, int id) {
    const int hash = BraskClient::ActionHashMgr::GetActionHash(id);
    animator.ResetTrigger(hash);
    AnimatorLastTrigger[&animator] = hash;
}

// The handle is a by-value parameter, so it lives in the coroutine across the waits and can be
// tested again after each one.
Routine PerfTuner::DelaySetTrigger(Handle<Animator> animator, int hash) {
    while (!AnimatorIsInitialized(animator)) {
        co_await NextFrame();
    }
    // The wait also ends when the animator is gone or has lost its object, since
    // AnimatorIsInitialized returns true then; hence this second test before use.
    if (animator && animator->GetGameObject()) {
        animator->SetTrigger(hash);
    }
}

// Keeps its own record by name in PreTrigerDic, which LastTrigger does not read. The previous
// trigger is reset first, so that one not yet consumed cannot fire along with the new one.
void PerfTuner::SetTrigger(Animator& animator, const std::string& trigger, float speed) {
    animator.SetSpeed(speed);
    const auto previous = PreTrigerDic.find(&animator);
    if (previous != PreTrigerDic.end()) {
        animator.ResetTrigger(previous->second);
        previous->second = trigger;
    } else {
        PreTrigerDic.emplace(&animator, trigger);
    }
    animator.SetTrigger(trigger);
    // A step of zero seconds lets the animator act on the trigger within this call without moving
    // time on.
    animator.Evaluate(0);
}

int PerfTuner::LastTrigger(Handle<Animator> animator) {
    return Lookup(AnimatorLastTrigger, animator, 0);
}

// Returns the hash last stored by CacheState or PlayInNormalizedTime, or 0 if neither has run for
// this animator.
int PerfTuner::GetCurrentStateHash(Handle<Animator> animator) {
    return Lookup(PreStateDic, animator, 0);
}

void PerfTuner::CacheState(Handle<Animator> animator, int hash) {
    PreStateDic[animator] = hash;
}

void PerfTuner::PlayAnimationWhenExist(Handle<Animator> animator, const std::string& stateName, float normalizedTime,
                                       float speed, int layer) {
    // The test comes before SetSpeed, so a missing state leaves the speed as it was.
    if (!animator || !animator->HasState(layer, Animator::StringToHash(stateName))) {
        return;
    }
    animator->SetSpeed(speed);
    animator->Play(stateName, layer, normalizedTime);
}

// The lowest layer holding the state wins. A null animator fails the loop condition and gives -1,
// the same answer as a state found nowhere.
int PerfTuner::GetAnimationLayerIndex(Handle<Animator> animator, int stateHash) {
    for (int layer = 0; animator && layer < animator->LayerCount(); ++layer) {
        if (animator->HasState(layer, stateHash)) {
            return layer;
        }
    }
    return -1;
}

void PerfTuner::PlayInNormalizedTime(Handle<Animator> animator, int nameHash, float normalizedTime, int layer) {
    if (!animator) {
        return;
    }
    animator->Play(nameHash, layer, normalizedTime);
    PreStateDic[animator] = nameHash;
}

// The cache is keyed by controller name, then clip name, so animators whose controllers share a
// name share the lengths. A miss is cached too, as 0, and each answer stays until Reset.
float PerfTuner::GetAnimationClipLength(Handle<Animator> animator, const std::string& animName) {
    const Handle<RuntimeAnimatorController> controller = animator ? animator->Controller() : nullptr;
    if (!controller) {
        return 0;
    }
    std::unordered_map<std::string, float>& lengths = AnimatorClipNumber[controller->Name()];
    if (const auto cached = lengths.find(animName); cached != lengths.end()) {
        return cached->second;
    }
    float length = 0;
    if (const auto graph = controller->Graph()) {
        for (const Handle<AnimationClip>& original : graph->clips) {
            // The name and length are taken from the clip the controller puts in place of the
            // original, so an override counts under its own name. With several matches the last
            // one sets the length.
            const Handle<AnimationClip> clip = controller->ClipFor(original);
            if (clip && ClipAnswerName(clip->Name()) == animName) {
                length = clip->Length();
            }
        }
    }
    lengths[animName] = length;
    return length;
}

// Returns the full name of the first clip present on layer 0, prefix and caret included, so
// "Hero^Run" is not shortened here.
std::string PerfTuner::GetCurrentClipName(Handle<Animator> animator) {
    if (!animator) {
        return {};
    }
    for (const AnimatorClipInfo& info : animator->GetCurrentAnimatorClipInfo(0)) {
        if (info.clip) {
            return info.clip->Name();
        }
    }
    return {};
}

// Copies from the second argument to the first. Only the settings below are carried over; the
// remembered triggers and states of either animator are untouched.
void PerfTuner::CompyAnimator(Handle<Animator> resAni, Handle<Animator> ani) {
    if (!resAni || !ani) {
        return;
    }
    resAni->SetController(ani->Controller());
    resAni->SetAvatar(ani->GetAvatar());
    resAni->SetAppliesRootMotion(ani->AppliesRootMotion());
    resAni->SetUpdateMode(ani->UpdateMode());
    resAni->SetCullingMode(ani->CullingMode());
}

void PerfTuner::SetAnimationSoundSuffix(Handle<GameObject> go, int suffix) {
    using Suffix = GameAudio::EventNameExpander::Suffix;
    // The range is checked before the cast and before the object is looked at, so a bad suffix
    // throws even for a null object, while a missing object or sound component is passed over
    // quietly.
    if (suffix < static_cast<int>(Suffix::None) || suffix > static_cast<int>(Suffix::Model)) {
        throw std::invalid_argument(
            fmt::format("SetAnimationSoundSuffix: the suffix {} is none of 0 (none), 1 (2D) and 2 (3D)", suffix));
    }
    const auto sound = go ? go->GetComponent<GameAudio::Components::AnimationSound>() : nullptr;
    if (sound) {
        sound->Expander().suffixExtension = static_cast<Suffix>(suffix);
    }
}

// True means there is nothing to wait for, which includes a null animator and one without an
// object. DelaySetTrigger depends on this to end its loop; callers must still test the handle
// before use.
bool PerfTuner::AnimatorIsInitialized(Handle<Animator> animator) {
    return !animator || !animator->GetGameObject() || animator->IsInitialized();
}
