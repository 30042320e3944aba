/*
 * Replaces an animator's clips with those listed for a body and career. Load fetches the name
 * tables into a static cache and counts requests and arrivals; IsLoadDone compares the two.
 * SetOverrideAnimationClip then looks the clip's name up in the table, and a ClipRequest loads it
 * and puts it in place later. The tables share one static RefSet, while each clip request has its
 * own.
 */
#include "character/animator/AnimatorOverrideNameAsset.h"

#include <algorithm>

#include "assets/AssetNode.h"
#include "assets/tasks/AsyncAssetloader.h"
#include "core/Debugger.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/content/Resources.h"

using namespace engine;
using namespace BraskEngine;

namespace {

// Reuses an override controller that the animator already has; otherwise wraps the current one and
// installs the wrapper. The animator must have a controller, which SetOverrideAnimationClip checks
// first.
Handle<AnimatorOverrideController> EnsureOverrideController(Animator& animator) {
    auto controller = animator.Controller().As<AnimatorOverrideController>();
    if (!controller) {
        controller = CreateObject<AnimatorOverrideController>(animator.Controller());
        Resources::UnloadWhenUnused(controller);
        animator.SetController(controller);
    }
    return controller;
}

/// A clip on its way to an animator. It stays loaded for as long as the animator's object lives.
struct ClipRequest {
    void Start(const std::string& resourceName) const {
        AssetDepot::LoadAssetAsync(resourceName, refSet, *this)->Type = &ClassOf<AnimationClip>();
    }

    void operator()(const AssetLoaderPtr& loader) const {
        // The object or its controller may be gone by the time the clip arrives. Then, as after a
        // failed load, the reference is given up and the callback is not called.
        if (!loader->Asset() || !node || !controller) {
            refSet->ReleaseRef();
            return;
        }
        // Hands the reference to the node on the animator's object, which ties the clip's lifetime
        // to that object.
        node->AddRef(refSet);
        controller->SetClip(originalName, loader->AssetAs<AnimationClip>());
        callBack.Call(luaTable);
    }

    Handle<AssetNode> node;
    Handle<AnimatorOverrideController> controller;
    std::string originalName;
    LuaFunction callBack;
    LuaTable luaTable;
    RefSetPtr refSet = RefSet::New();
};

}  // namespace

void AnimatorOverrideNameAsset::Load(int body, int career, const std::string& assetName) {
    Debugger::Log("AnimatorOverrideNameAsset  Load");
    // Only a finished load is found here. Two calls for the same pair before the first arrives
    // both send a request, and both are counted.
    if (_overrideNameAssets.Get(body, career)) {
        return;
    }
    ++_loadCount;
    AssetDepot::LoadAssetAsync(assetName, _refSet, [body, career](const AssetLoaderPtr& loader) {
        _overrideNameAssets.Set(body, career, loader->AssetAs<AnimatorOverrideNameAsset>());
        // Counted even when no table came, so IsLoadDone means that the requests have ended, not
        // that they succeeded. GetOverrideAnimationClipName therefore checks the table as well.
        ++_loadedCount;
    });
}

void AnimatorOverrideNameAsset::ResetLoadCount() {
    _loadCount = 0;
    _loadedCount = 0;
}

void AnimatorOverrideNameAsset::ResetData() {
    Debugger::Log("AnimatorOverrideNameAsset  Reset");
    ResetLoadCount();
    // Dropping the references and clearing the cache belong together, so that no lookup returns a
    // table whose reference has been released.
    _refSet->ReleaseRef();
    _overrideNameAssets.Clear();
}

// Tells three cases apart: no value when there is no usable entry, an empty string when the
// original is to stay, and otherwise the resource name to load.
std::optional<std::string> AnimatorOverrideNameAsset::GetOverrideAnimationClipName(const std::string& originalClipName,
                                                                                   int body, int career) {
    const auto table = _overrideNameAssets.Get(body, career).As<AnimatorOverrideNameAsset>();
    if (originalClipName.empty() || !IsLoadDone() || !table) {
        return std::nullopt;
    }
    const auto& originals = table->originalNames;
    const size_t index = std::ranges::find(originals, originalClipName) - originals.begin();
    // A missing name gives the index originals.size(), which fails here too. With 3 originals and
    // 2 overrides, index 1 is valid and index 2 has no partner.
    if (index >= std::min(originals.size(), table->overrideNames.size())) {
        return std::nullopt;
    }
    return table->overrideNames[index];
}

bool AnimatorOverrideNameAsset::SetOverrideAnimationClip(Handle<Animator> animator, const std::string& originalClipName,
                                                         int body, int career, const LuaFunction& callBack,
                                                         const LuaTable& luaTable) {
    if (!animator) {
        return false;
    }
    if (!animator->Controller()) {
        Debugger::LogError(
            "AnimatorOverrideNameAsset.SetOverrideAnimationClip, animator.runtimeAnimatorController is null, objName: " +
            animator->Name());
        return false;
    }
    // From here on the animator may have a new wrapper controller, even if the method later
    // returns false.
    const Handle<AnimatorOverrideController> controller = EnsureOverrideController(*animator);
    const Handle<AnimationClip> current = controller->GetClip(originalClipName);
    if (!current) {
        return false;
    }
    // GetClip returns the clip now playing that role, so a name other than the original's means a
    // replacement is already in place.
    const bool isOverridden = current->Name() != originalClipName;
    const std::optional<std::string> name =
        isOverridden ? std::string() : GetOverrideAnimationClipName(originalClipName, body, career);
    // Covers both an earlier replacement and an entry that keeps the original. Nothing needs
    // loading, so the callback runs before this method returns.
    if (name && name->empty()) {
        callBack.Call(luaTable);
        return true;
    }
    if (!name || !AssetDepot::ExistResource(*name)) {
        return false;
    }
    const Handle<AssetNode> node = animator->GetGameObject()->GetOrAddComponent<AssetNode>();
    ClipRequest{node, controller, originalClipName, callBack, luaTable}.Start(*name);
    return true;
}

void AnimatorOverrideNameAsset::Describe(ClassBuilder<AnimatorOverrideNameAsset>& type) {
    type.Constructor<>()
        .Field("originalNames", &AnimatorOverrideNameAsset::originalNames, Saved)
        .Field("overrideNames", &AnimatorOverrideNameAsset::overrideNames, Saved)
        .Method("Load", &Load, Scripted)
        .Method("ResetLoadCount", &ResetLoadCount, Scripted)
        .Method("IsLoadDone", &IsLoadDone, Scripted)
        .Method("ResetData", &ResetData, Scripted)
        .Method("GetOverrideAnimationClipName", &GetOverrideAnimationClipName, Scripted)
        .Method("SetOverrideAnimationClip", &SetOverrideAnimationClip, Scripted);
}
