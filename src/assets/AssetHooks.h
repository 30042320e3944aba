#pragma once

#include <string>
#include <vector>

#include "assets/AssetDepot.h"
#include "engine/object/Event.h"

namespace engine {
class Animator;
}

/// What the asset code needs of the folders above it. The owner of each group connects it; whatever is left unconnected
/// does nothing and answers with a zero. Main thread only.
namespace BraskEngine::AssetHooks {

/// The download-while-playing runtime. It resumes a request through the depot's `...ForDWPCallBack` functions.
struct Downloads {
    using Files = std::vector<std::string>;

    /// The files of the bundle and its dependencies that are still to be fetched.
    static inline engine::Delegate<Files(const AssetDepot::Bundle&)> CheckBundleAndDependence;
    /// The loader is null when there is nothing to resume.
    static inline engine::Delegate<void(const std::string& name, Files, AssetLoaderPtr, bool showWindow)>
        RequestDownloadResource;
    static inline engine::Delegate<void(const std::string& name, Files, SceneLoaderPtr)> RequestDownloadScene;
    static inline engine::Action<> Update;
    static inline engine::Action<> OnQuit;
};

/// The logs from which the download lists are built.
struct UsageLog {
    static inline engine::Action<> StartAssetUsageLog;
    /// Called for every bundle that has to be loaded: the owner checks its own switch.
    static inline engine::Action<const std::string&> WriteAssetUsageTimeLog;
    static inline engine::Action<const std::string&> WriteAssetNeedDownTimeLog;
};

struct Updates {
    static inline engine::Delegate<bool()> GetRepairing;
    /// The md5 that is on record for a bundle.
    static inline engine::Delegate<std::string(const std::string& bundleName)> GetStoredMd5;
};

/// The start-up dialog.
struct Dialog {
    /// Shows it with two buttons, which only close it.
    static inline engine::Delegate<void(const std::string& title, const std::string& text, const std::string& ok,
                                        const std::string& cancel)>
        ShowErrorTips;
    static inline engine::Action<> DeleteDlgTips;
    /// Once the depot has taken the new manifest: a dialog still waiting for its template loads it again.
    static inline engine::Action<> ResumeDlgTips;
    /// For a start that cannot read what it must have: offers a repair, and otherwise ends the process.
    static inline engine::Action<> OfferRepairOfDamage;
};

/// Before and after the depot takes a new manifest.
struct Fonts {
    static inline engine::Action<> ClearCurrentFont;
    static inline engine::Action<> LoadCurrentFont;
};

struct Shaders {
    static inline engine::Delegate<void(engine::Action<> onCompleted)> Init;
    static inline engine::Action<const std::string&> ShaderVariantCollectionWarmUp;
    static inline engine::Delegate<bool()> IsSpecialModelWarmUp;
};

struct Animation {
    /// For each animator of an object that a cache hands out.
    static inline engine::Action<engine::Handle<engine::Animator>> ResetAnimator;
    /// Clears the `TAInstancedAnimationManager`, and replaces it with a new one.
    static inline engine::Action<> RenewInstancedAnimationManager;
};

}  // namespace BraskEngine::AssetHooks
