/*
 * Loads, for a body and career, an override controller and a transition store, and reports once
 * when all requested assets have arrived. Load fills two caches through LoadInto, which counts
 * requests and arrivals. Update compares the counts and runs the callback, and the getters read
 * the caches. Reset returns everything but the callback to the start.
 */
#include "character/animator/AnimatorRuntimeAssets.h"

#include "assets/tasks/AsyncAssetloader.h"
#include "character/animator/AnimatorTransition.h"
#include "core/Debugger.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/base/Text.h"

using namespace engine;
using namespace BraskEngine;

namespace {

/// A child's body shares the transitions of the grown one.
std::string TransitionStoreName(std::string_view controllerName) {
    // For example, "Little_x_Ovr_ctrl" becomes "Little_x_Transition_data" and then
    // "x_Transition_data".
    return Text::Replace(Text::Replace(controllerName, "Ovr_ctrl", "Transition_data"), "Little_", "");
}

}  // namespace

void AnimatorRuntimeAssets::Load(int body, int career, const std::string& controllerName) {
    Debugger::Log("AnimatorRuntimeAssets  Load");
    // The two assets are checked separately, so a call adds 0, 1 or 2 requests. The getters cast
    // to the expected type, so a cached object of another type counts as absent and is requested
    // again.
    if (!GetOverrideController(body, career)) {
        LoadInto(_overrideControllers, body, career, controllerName);
    }
    if (!GetTransitionAsset(body, career)) {
        LoadInto(_transitionAsses, body, career, TransitionStoreName(controllerName));
    }
}

// The callback keeps a reference to the cache, which therefore has to be a member of this object
// and not a local.
void AnimatorRuntimeAssets::LoadInto(CareerAssets& cache, int body, int career, const std::string& name) {
    ++_loadCount;
    AssetDepot::LoadAssetAsync(name, _refSet, Bind(this, [this, &cache, body, career](const AssetLoaderPtr& loader) {
                                   cache.Set(body, career, loader->Asset());
                                   // Also counts a load that brought nothing, so a failed asset
                                   // does not hold up the callback.
                                   ++_loadedCount;
                               }));
}

Handle<AnimatorOverrideController> AnimatorRuntimeAssets::GetOverrideController(int body, int career) const {
    return _overrideControllers.Get(body, career).As<AnimatorOverrideController>();
}

Handle<AnimatorTransitionStore> AnimatorRuntimeAssets::GetTransitionAsset(int body, int career) const {
    return _transitionAsses.Get(body, career).As<AnimatorTransitionStore>();
}

void AnimatorRuntimeAssets::SetLoadedCallBack(const Action<>& callback) {
    _onLoadedDone = callback;
    // A caller that registers after loading has finished is told at once. A new callback replaces
    // the former one.
    if (_loadedDone) {
        _onLoadedDone();
    }
}

void AnimatorRuntimeAssets::Update() {
    // The test for more than 0 keeps the initial 0 == 0 from passing as done. Two calls to Load
    // with new pairs make 4 requests, so the callback waits for the fourth arrival. After that,
    // the flag keeps it from running again until Reset.
    if (!_loadedDone && _loadedCount > 0 && _loadedCount == _loadCount) {
        _onLoadedDone();
        _loadedDone = true;
    }
}

// Leaves _loadedDone alone; only Reset makes Update report again.
void AnimatorRuntimeAssets::ResetLoadCount() {
    _loadCount = 0;
    _loadedCount = 0;
}

void AnimatorRuntimeAssets::Reset() {
    Debugger::Log("AnimatorRuntimeAssets  Reset");
    _loadedDone = false;
    ResetLoadCount();
    // One RefSet holds the assets of both caches, so both are emptied with it.
    _refSet->ReleaseRef();
    _overrideControllers.Clear();
    _transitionAsses.Clear();
}

void AnimatorRuntimeAssets::Describe(ClassBuilder<AnimatorRuntimeAssets>& type) {
    type.Property("Instance", &Instance, Scripted)
        .Method("Load", &AnimatorRuntimeAssets::Load, Scripted)
        .Method("ResetLoadCount", &AnimatorRuntimeAssets::ResetLoadCount, Scripted)
        .Method("GetOverrideController", &AnimatorRuntimeAssets::GetOverrideController, Scripted)
        .Method("GetTransitionAsset", &AnimatorRuntimeAssets::GetTransitionAsset, Scripted)
        .Method("IsLoadDone", &AnimatorRuntimeAssets::IsLoadDone, Scripted)
        .Method("SetLoadedCallBack", &AnimatorRuntimeAssets::SetLoadedCallBack, Scripted)
        .Method("Reset", &AnimatorRuntimeAssets::Reset, Scripted);
}
