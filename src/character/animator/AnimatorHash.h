#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assets/AssetDepot.h"
#include "engine/base/OrderedMap.h"
#include "engine/content/DataAsset.h"

/// The state names that `AnimatorHash` knows from the start.
class AnimatorStateNameAsset : public engine::DataAsset {
    BRASK_CLASS(AnimatorStateNameAsset, engine::DataAsset)

public:
    void AddName(const std::string& stateName);

    std::vector<std::string> StateNameList;
};

/// A two-way table between the names of animator states and their hashes. It only grows. Main thread only.
class AnimatorHash {
public:
    static constexpr char AssetName[] = "AnimatorStateNameAsset";

    /// Starts to load the known names.
    static void Init();
    static int GetHash(std::string_view stateName);
    /// An unknown hash gives its number.
    static std::string GetName(int nameHash);

private:
    static void OnLoaded(engine::Handle<engine::Object> asset, BraskEngine::RefSet& refSet);

    static inline engine::OrderedMap<std::string, int> HashMap;
    static inline engine::OrderedMap<int, std::string> NameMap;
};
