/*
 * Fills and reads the two-way table of state names and hashes. Init requests the list of known
 * names, and OnLoaded passes each through GetHash, the one place that adds entries. Other names
 * join when they are first hashed.
 */
#include "character/animator/AnimatorHash.h"

#include <algorithm>

#include "assets/tasks/AsyncAssetloader.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"

using namespace engine;
using namespace BraskEngine;

void AnimatorStateNameAsset::AddName(const std::string& stateName) {
    if (std::ranges::find(StateNameList, stateName) == StateNameList.end()) {
        // The check above keeps names unique and in the order they were added.
        StateNameList.push_back(stateName);
    }
}

void AnimatorHash::Init() {
    const RefSetPtr refSet = RefSet::New();
    // Loading is asynchronous, so until it ends GetName knows only names that have already passed
    // through GetHash.
    AssetDepot::LoadAssetAsync(AssetName, refSet,
                               [refSet](const AssetLoaderPtr& loader) { OnLoaded(loader->Asset(), *refSet); });
}

void AnimatorHash::OnLoaded(Handle<Object> asset, RefSet& refSet) {
    if (!asset) {
        refSet.ReleaseRef();
        return;
    }
    const auto names = asset.As<AnimatorStateNameAsset>();
    if (!names) {
        Log::Error("加载NameHashAsset失败！");
        return;
    }
    for (const std::string& name : names->StateNameList) {
        // The result is dropped on purpose; the call is made to fill both maps.
        GetHash(name);
    }
}

int AnimatorHash::GetHash(std::string_view stateName) {
    if (const int* known = HashMap.TryGet(stateName)) {
        return *known;
    }
    const int hash = Animator::StringToHash(stateName);
    // Both maps are filled together, so a name hashed here can also be found by its hash.
    NameMap.emplace(hash, std::string(stateName));
    HashMap.emplace(std::string(stateName), hash);
    return hash;
}

std::string AnimatorHash::GetName(int nameHash) {
    const std::string* name = NameMap.TryGet(nameHash);
    return name ? *name : std::to_string(nameHash);
}

void AnimatorStateNameAsset::Describe(ClassBuilder<AnimatorStateNameAsset>& type) {
    type.Field("StateNameList", &AnimatorStateNameAsset::StateNameList, Saved);
}
