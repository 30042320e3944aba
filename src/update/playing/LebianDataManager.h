#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "assets/AssetDepot.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/Routine.h"

/// The bridge to the small-package SDK, an Android library that fetches what a small package lacks into a cache of its
/// own. Where the host has no such SDK, each call logs an error and gives its neutral value. Main thread only.
class LebianDataManager {
    BRASK_CLASS(LebianDataManager)

public:
    /// The packaged files below "Video/" and "Audio/".
    static inline std::vector<std::string> mVideoList;
    static inline std::vector<std::string> mAudioList;
    /// The SDK refused the last `SingleFileDownload`.
    static inline bool mDownloadError = false;

    /// This build is no small package.
    static bool IsLebianSmallPackage() { return false; }
    /// Reads the names of the packaged files, one a line.
    static engine::Routine InitCoroutine();

    static bool CheckInPackage(const std::string& assetName) { return mList1Dictionary.contains(assetName); }
    static bool CheckNeedDownload(const std::string& bundleName);
    static bool CheckBundleAndDependenceNeedDownload(const BraskEngine::AssetDepot::Bundle& bundle);
    static void LogBundleAndDependenceNeedDownload(const BraskEngine::AssetDepot::Bundle& bundle);
    static bool CheckResourceNeedDownload(std::string_view resourceName);

    /// Nothing when the SDK does not answer.
    static std::optional<std::string> GetLebianCachePath();
    static std::string GetLebianABCachePath();
    static bool IsLebianResExist(std::string_view bundleFileName);
    /// The file's full path in the SDK's cache, or the empty text.
    static std::string CheckLebianRootResExist(std::string_view path);

    static void SingleFileDownload(std::string_view fileName);
    static void DownloadFullRes();
    static void SetEnable(bool enable);
    static void QueryStreamingResourcePatch();
    static void GetDownloadProportion();
    static void SetPrivacyChecked();

    static bool IsDone();
    static int64_t GetCurrentDLSize();
    static int64_t GetTotalSize();
    /// In percent.
    static int GetProgress();

private:
    static void TakePackageList(std::string_view text);

    static inline int64_t totalSize = 0;
    static inline std::optional<std::string> resCachePath;
    static inline std::string resABCachePath;
    static inline bool mInitDone = false;
    static inline std::unordered_set<std::string> mList1Dictionary;
    static inline std::unordered_set<std::string> mExistFileDictionary;  ///< The bundles that were once found.
    static inline bool mIsDebug = true;
};
