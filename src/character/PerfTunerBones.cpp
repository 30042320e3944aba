/*
 * Switches a model between its full bone hierarchy and the optimised one without losing what hangs
 * on the named bones. Both directions take the children off, let the animator change the hierarchy
 * and put the children back from snapshots. Optimising ends in a delayed callback, which also
 * replays a trigger, while the way back finishes within the call. The list of names to keep must
 * be set before either one.
 */
#include "character/PerfTuner.h"
#include "core/EngineExtends.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

constexpr char kMountParent[] = "RidePoint";
constexpr char kMountedIdle[] = "rideidle_001";
constexpr char kHurtPoint[] = "HurtPoint";
constexpr char kEffectPoint[] = "ef_null";
constexpr Vector3 kHurtPointPlace = {0, 1, 0};

// Guards the dereference of SOptimizeTransformKeepNames: both hierarchy methods call it first and
// stop when it fails.
bool RequireKeepNames() {
    if (!PerfTuner::OptimizeTransformKeepNames()) {
        Log::Error("OptimizeTransformKeepNames NOT FOUND IN LUA");
        return false;
    }
    return true;
}

void SetRenderersEnabled(GameObject& model, bool enabled) {
    for (const Handle<Renderer> renderer : model.GetComponentsInChildren<Renderer>()) {
        renderer->SetEnabled(enabled);
    }
}

}  // namespace

void PerfTuner::SetOptimizeTransformKeepNames(std::optional<std::vector<std::string>> names) {
    SOptimizeTransformKeepNames = std::move(names);
}

// Adds to both output lists without clearing them. A name with no bone in the model is skipped, so
// validNames holds only bones that were found, including those without children.
void PerfTuner::DettachChildren(GameObject& model, const std::vector<std::string>& names,
                                std::vector<TransformSnapShot>& detached, std::vector<std::string>& validNames) {
    for (const std::string& name : names) {
        const Handle<Transform> bone = EngineExtends::GetChildWithName(*model.GetTransform(), name);
        if (!bone) {
            continue;
        }
        validNames.push_back(name);
        // The snapshots must be taken before DetachChildren, because afterwards the bone has no
        // children left to walk. The bone's name is stored as well, for finding the parent again
        // later.
        for (Transform* child : bone->Children()) {
            detached.emplace_back(child, bone, bone->Name());
        }
        bone->DetachChildren();
    }
}

void PerfTuner::AttachChildren(GameObject& model, const std::vector<TransformSnapShot>& detached) {
    // Each snapshot is copied because its parent may be filled in here while the list is const. If
    // the old parent no longer exists, the transform now bearing its name takes over.
    for (TransformSnapShot snapshot : detached) {
        if (!snapshot.m_originParent) {
            snapshot.m_originParent = EngineExtends::GetChildWithName(*model.GetTransform(), snapshot.m_tag);
        }
        snapshot.ReParent();
    }
}

void PerfTuner::OptimizeTransformHierarchy(Handle<GameObject> model) {
    if (!model || !RequireKeepNames()) {
        return;
    }
    const Handle<Transform> parent = model->GetTransform()->Parent();
    const bool mounted = parent && parent->Name() == kMountParent;
    const Handle<Animator> animator = model->GetComponent<Animator>();
    if (!animator) {
        return;
    }
    // A mounted model is hidden until CompleteOptimisation shows it again. This comes after the
    // animator check, so the early return above cannot leave it hidden.
    if (mounted) {
        SetRenderersEnabled(*model, false);
    }
    std::vector<TransformSnapShot> detached;
    std::vector<std::string> validNames;
    DettachChildren(*model, *SOptimizeTransformKeepNames, detached, validNames);
    // An effect point names its bone to keep, and itself waits aside; names added here are walked too.
    for (size_t index = 0; index < validNames.size(); ++index) {
        if (!Text::Contains(validNames[index], kEffectPoint)) {
            continue;
        }
        const Handle<Transform> point = EngineExtends::GetChildWithName(*model->GetTransform(), validNames[index]);
        if (!point || !point->Parent()) {
            continue;
        }
        const Handle<Transform> bone = point->Parent();
        // With "ef_null_1" under "Hand", "Hand" is added to the names and the point is set aside
        // with "Hand" as its parent; the loop then visits "Hand" and passes over it. The walk goes
        // by index because this push may move the vector's storage.
        validNames.push_back(bone->Name());
        detached.emplace_back(point, bone, bone->Name());
        point->SetParent(nullptr);
    }
    animator->OptimizeTransformHierarchy(validNames);
    // Looked up after the optimisation, so a hurt point that is no longer to be found under the
    // model is made anew, one unit above the model's origin.
    if (!EngineExtends::GetChildWithName(*model->GetTransform(), kHurtPoint)) {
        const Handle<GameObject> hurtPoint = GameObject::Create(kHurtPoint);
        hurtPoint->GetTransform()->SetParent(model->GetTransform(), false);
        hurtPoint->GetTransform()->SetLocalScale(Vector3::One());
        hurtPoint->GetTransform()->SetLocalPosition(kHurtPointPlace);
    }
    // Everything is captured by value, since the callback outlives this call's local lists.
    DelayInvoke(DelayInvokeCb(
        [model, animator, detached, mounted] { CompleteOptimisation(model, animator, detached, mounted); }));
}

void PerfTuner::CompleteOptimisation(Handle<GameObject> model, Handle<Animator> animator,
                                     const std::vector<TransformSnapShot>& detached, bool mounted) {
    // The model or its animator may have been destroyed between the request and this callback.
    if (!model || !animator) {
        return;
    }
    AttachChildren(*model, detached);
    // On foot, the last recorded trigger is replayed, if there is one. A mounted model gets the
    // riding idle instead, whatever was recorded, and its renderers come back last.
    if (!mounted) {
        if (const auto last = AnimatorLastTrigger.find(animator); last != AnimatorLastTrigger.end()) {
            ReplayTrigger(*animator, last->second);
        }
        return;
    }
    ReplayTrigger(*animator, Animator::StringToHash(kMountedIdle));
    SetRenderersEnabled(*model, true);
}

// Resets before setting, so a trigger still pending from earlier does not count as this replay. An
// animator that is not ready needs SInstance to run the wait; without it nothing is replayed.
// AnimatorLastTrigger is left alone.
void PerfTuner::ReplayTrigger(Animator& animator, int hash) {
    animator.ResetTrigger(hash);
    if (AnimatorIsInitialized(&animator)) {
        animator.SetTrigger(hash);
    } else if (SInstance) {
        SInstance->StartRoutine(DelaySetTrigger(&animator, hash));
    }
}

void PerfTuner::DeoptimizeTransformHierarchy(Handle<GameObject> model) {
    if (!model || !RequireKeepNames()) {
        return;
    }
    const Handle<Animator> animator = model->GetComponent<Animator>();
    // An animator that still has its hierarchy needs no work, so calling this twice is harmless.
    if (!animator || animator->HasTransformHierarchy()) {
        return;
    }
    std::vector<TransformSnapShot> detached;
    std::vector<std::string> validNames;
    DettachChildren(*model, *SOptimizeTransformKeepNames, detached, validNames);
    animator->DeoptimizeTransformHierarchy();
    AttachChildren(*model, detached);
}
