#pragma once

#include <optional>
#include <string>
#include <vector>

#include "character/animator/CareerAssets.h"
#include "engine/content/DataAsset.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"

namespace engine {
class Animator;
}

/// For one body and career, the clips that are loaded on demand in place of the controller's own.
/// The static side keeps the loaded tables.
class AnimatorOverrideNameAsset : public engine::DataAsset {
    BRASK_CLASS(AnimatorOverrideNameAsset, engine::DataAsset)

public:
    static void Load(int body, int career, const std::string& assetName);
    static bool IsLoadDone() { return _loadCount >= 1 && _loadedCount == _loadCount; }
    static void ResetLoadCount();
    static void ResetData();

    static std::optional<std::string> GetOverrideAnimationClipName(const std::string& originalClipName, int body,
                                                                   int career);
    /// Calls `callBack(luaTable)` once the clip is in place. False when nothing was started. A failed load never calls.
    static bool SetOverrideAnimationClip(engine::Handle<engine::Animator> animator, const std::string& originalClipName,
                                         int body, int career, const engine::LuaFunction& callBack,
                                         const engine::LuaTable& luaTable);

    std::vector<std::string> originalNames;
    std::vector<std::string> overrideNames;  ///< Resource names. An empty one keeps the original.

private:
    static inline CareerAssets _overrideNameAssets;
    static inline int _loadCount = 0;
    static inline int _loadedCount = 0;
    static inline const BraskEngine::RefSetPtr _refSet = BraskEngine::RefSet::New();
};
