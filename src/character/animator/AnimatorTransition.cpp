/*
 * Turns a store's flat list of state pairs into an ordered map, so that a fade can be looked up by
 * origin and destination without walking the list. The maps sit in one static table keyed by the
 * store's handle. `SetUp`, which `Awake` calls, fills the table and then hands the component to
 * `PerfTuner`; `InitDictionary` rebuilds the store's map, and `GetTransitionData` only reads it.
 */
#include "character/animator/AnimatorTransition.h"

#include <algorithm>

#include "character/PerfTuner.h"
#include "engine/base/Log.h"

using namespace engine;

// Walks `List` itself and not the index, so it also sees entries added since the store was last
// indexed.
bool AnimatorTransitionStore::Contain(int originNameHash, int destinationNameHash) const {
    return std::ranges::any_of(List, [&](const AnimatorTransitionMap& entry) {
        return entry.OriginStateNameHash == originNameHash && entry.DestinationStateNameHash == destinationNameHash;
    });
}

void AnimatorTransition::SetUp() {
    if (StoreAsset) {
        IndexStore();
        PerfTuner::CacheTransition(*this);
    }
}

void AnimatorTransition::InitDictionary() {
    // Without this the call would do nothing, because `IndexStore` returns early for a store that
    // is already in the table.
    Transitions.erase(StoreAsset);
    IndexStore();
}

void AnimatorTransition::IndexStore() {
    if (!StoreAsset) {
        Log::Warning(Name() + " AnimatorTransition no StoreAsset!");
        return;
    }
    if (Transitions.contains(StoreAsset)) {
        return;
    }
    // The map is created even for an empty list, so an empty store also counts as indexed from
    // here on.
    Index& index = Transitions[StoreAsset];
    for (const AnimatorTransitionMap& entry : StoreAsset->List) {
        index.try_emplace({entry.OriginStateNameHash, entry.DestinationStateNameHash}, entry.TransitionData);
    }
}

std::optional<AnimatorTransitionData> AnimatorTransition::GetTransitionData(int originNameHash,
                                                                            int destinationNameHash) const {
    // Nothing is indexed on demand: a store assigned after `SetUp` gives no transitions until it
    // is indexed, by this component or by another that shares it.
    const auto index = Transitions.find(StoreAsset);
    if (!StoreAsset || index == Transitions.end()) {
        return std::nullopt;
    }
    // The pair is ordered, so an entry from state 1 to state 2 is not found when asked for 2 to 1.
    const auto entry = index->second.find({originNameHash, destinationNameHash});
    return entry != index->second.end() ? std::optional(entry->second) : std::nullopt;
}

void AnimatorTransitionData::Describe(ClassBuilder<AnimatorTransitionData>& type) {
    type.Field("ExitTime", &AnimatorTransitionData::ExitTime, Saved)
        .Field("FixedDuration", &AnimatorTransitionData::FixedDuration, Saved)
        .Field("TransitionDuration", &AnimatorTransitionData::TransitionDuration, Saved)
        .Field("TransitionOffset", &AnimatorTransitionData::TransitionOffset, Saved);
}

void AnimatorTransitionMap::Describe(ClassBuilder<AnimatorTransitionMap>& type) {
    type.Field("OriginStateNameHash", &AnimatorTransitionMap::OriginStateNameHash, Saved)
        .Field("DestinationStateNameHash", &AnimatorTransitionMap::DestinationStateNameHash, Saved)
        .Field("TransitionData", &AnimatorTransitionMap::TransitionData, Saved);
}

void AnimatorTransitionStore::Describe(ClassBuilder<AnimatorTransitionStore>& type) {
    type.Field("List", &AnimatorTransitionStore::List, Saved);
}

void AnimatorTransition::Describe(ClassBuilder<AnimatorTransition>& type) {
    type.Field("StoreAsset", &AnimatorTransition::StoreAsset, Saved)
        .Method("InitDictionary", &AnimatorTransition::InitDictionary, ByName);
}
