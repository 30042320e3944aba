/*
 * Tells whether a bundle still has to be downloaded, and passes download commands and progress
 * queries on to the Java class of an SDK. InitCoroutine loads the package's list first; the bundle
 * checks then look in that list, in the names already found, in the download folder and in the
 * SDK's cache. Calls into Java run through Guarded, so an exception there ends as a log entry and
 * a zero result. Describe offers most of this to the scripts.
 */
#include "update/playing/LebianDataManager.h"

#include <algorithm>

#include "assets/AssetBundleFileManager.h"
#include "assets/depot/DepotBundle.h"
#include "core/Debugger.h"
#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "engine/device/Host.h"
#include "engine/web/WebRequest.h"
#include "platform/NexoraManager.h"
#include "update/playing/DWPRuntime.h"

using namespace engine;
using namespace BraskClient;
using namespace BraskEngine;

namespace {

constexpr std::string_view kSdkClass = "com.excelliance.lbsdk.LebianSdk";
// Where bundles lie below the SDK's cache path. The final slash is part of it.
constexpr std::string_view ABPath = "assets/Android/AllResources/";
constexpr double kListTimeout = 5;
// The answer of singleFileDownload that sets mDownloadError.
constexpr int kRefused = -1;

// Puts the current activity in front of the arguments, so callers pass just what follows it.
// Result can't be deduced and has to be named, except for void.
template <class Result = void, class... Args>
Result CallSdk(std::string_view method, const Args&... arguments) {
    return Host::GetClass(kSdkClass)->Call<Result>(method, Host::CurrentActivity(), arguments...);
}

/// A failure is logged behind the prefix, and gives the result's zero.
template <class Call>
auto Guarded(std::string_view errorPrefix, Call call) -> decltype(call()) {
    // Works for calls without a result as well, since void() is a valid value to return. Otherwise
    // a failure gives false, 0 or an empty optional, and callers can't tell it from a real answer
    // of that value.
    try {
        return call();
    } catch (const std::exception& error) {
        Debugger::LogError(Concat(errorPrefix, error.what()));
        return decltype(call())();
    }
}

// The bundle's own name comes first, so a check that stops at the first missing file looks at the
// bundle before its dependencies.
std::vector<std::string> NameAndDependencies(const AssetDepot::Bundle& bundle) {
    std::vector<std::string> names = {bundle.BundleName()};
    for (const AssetDepot::BundlePtr& dependency : bundle.GetAllDependencies()) {
        names.push_back(dependency->BundleName());
    }
    return names;
}

}  // namespace

Routine LebianDataManager::InitCoroutine() {
    Debugger::Log("[LebianMgr]Init!");
    if (mInitDone) {
        Debugger::Log("[LebianMgr]Duplicated Init!!!!!");
        co_return;
    }
    const std::string source = Define::AppContentPath() + DWPRuntime::P1_LIST_NAME;
    if (Application::Platform() == RuntimePlatform::Android) {
        const auto request = WebRequest::Get(source);
        request->SetTimeout(kListTimeout);
        co_await request->Send();
        if (request->HasError()) {
            // An error's text is no list, and reporting it would announce a list that never came.
            Debugger::LogError(Concat("[LebianMgr]", request->ErrorText(), " path:", source));
        } else {
            TakePackageList(request->GetText());
            NexoraManager::Instance().Report(ReportEvent::LebianGetP1Sucess);
        }
    } else if (Files::IsFile(source)) {
        // Here the lines go into the lookup set alone; mVideoList and mAudioList are filled by
        // TakePackageList, on the Android path.
        const std::vector<std::string> lines = Text::SplitLines(Files::ReadText(source));
        mList1Dictionary.insert(lines.begin(), lines.end());
    } else {
        Debugger::LogError("[LebianMgr] path:" + source);
    }
    // Set after a failed load too. The bundle checks then work with an empty package list and rely
    // on the files they find on disk.
    mInitDone = true;
}

void LebianDataManager::TakePackageList(std::string_view text) {
    for (const std::string& name : Text::Split(text, '\n')) {
        // The result of the insertion keeps repeated lines out of the lists: "Video/a" standing
        // twice in the text enters mVideoList once.
        const bool isNew = mList1Dictionary.insert(name).second;
        if (isNew && name.starts_with("Video/")) {
            mVideoList.push_back(name);
        } else if (isNew && name.starts_with("Audio/")) {
            mAudioList.push_back(name);
        }
    }
}

// Goes from cheap to costly: two lookups in memory, then the disk. A missing file is not
// remembered, so the next call looks again and notices one that has arrived meanwhile. A found one
// is remembered, and its later deletion goes unnoticed while its name stays in the set.
bool LebianDataManager::CheckNeedDownload(const std::string& bundleName) {
    if (CheckInPackage(bundleName) || mExistFileDictionary.contains(bundleName)) {
        return false;
    }
    std::string path;
    if (!AssetBundleFileManager::CheckBundleFileExists(bundleName, path) && !IsLebianResExist(bundleName)) {
        return true;
    }
    mExistFileDictionary.insert(bundleName);
    return false;
}

bool LebianDataManager::CheckBundleAndDependenceNeedDownload(const AssetDepot::Bundle& bundle) {
    // Before the initialisation nothing counts as missing, so early loads are not held up by a
    // list that isn't there yet.
    return mInitDone && std::ranges::any_of(NameAndDependencies(bundle), &CheckNeedDownload);
}

// Unlike the check above, this doesn't stop at the first hit, so the log names all the missing
// files of the bundle.
void LebianDataManager::LogBundleAndDependenceNeedDownload(const AssetDepot::Bundle& bundle) {
    for (const std::string& name : NameAndDependencies(bundle)) {
        if (mInitDone && CheckNeedDownload(name)) {
            Debugger::Log("LogBundleAndDependenceNeedDownload:" + name);
        }
    }
}

bool LebianDataManager::CheckResourceNeedDownload(std::string_view resourceName) {
    // A resource that belongs to no known bundle gives null here, and so counts as not needing a
    // download.
    const AssetDepot::BundlePtr bundle = AssetDepot::GetBundleByResName(resourceName);
    return bundle && CheckBundleAndDependenceNeedDownload(*bundle);
}

std::optional<std::string> LebianDataManager::GetLebianCachePath() {
    // A failed or empty answer is not kept as final: the next call asks the SDK again. Once a path
    // has come, Java is no longer called for it.
    if (!resCachePath || resCachePath->empty()) {
        resCachePath = Guarded("GetLebianCachePath LebianError", [] {
            const auto path = CallSdk<std::string>("getResCachePath");
            Debugger::Log("GetLebianCachePath " + path);
            return std::optional(path);
        });
    }
    return resCachePath;
}

std::string LebianDataManager::GetLebianABCachePath() {
    if (resABCachePath.empty()) {
        resABCachePath = Concat(GetLebianCachePath().value_or(""), ABPath);
    }
    return resABCachePath;
}

bool LebianDataManager::IsLebianResExist(std::string_view bundleFileName) {
    // The names come from scripts, and must not probe for files outside the cache.
    return Files::IsSafeName(bundleFileName) && Files::IsFile(Files::Join(GetLebianABCachePath(), bundleFileName));
}

// Gives the full path of a file in the SDK's cache, or an empty string if there is none. For
// "Video/a" it looks for "assets/Video/a" below the cache path.
std::string LebianDataManager::CheckLebianRootResExist(std::string_view path) {
    const auto trace = [](std::string_view text) {
        if (mIsDebug) {
            Debugger::Log(Concat("CheckLebianRootResExist:", text));
        }
    };
    const std::string name = Concat("assets/", path);
    trace(name);
    const std::string fullPath = Files::Join(GetLebianCachePath().value_or(""), name);
    trace(fullPath);
    // Also a name from the scripts.
    if (!Files::IsSafeName(name) || !Files::IsFile(fullPath)) {
        return {};
    }
    trace(" Is Exist");
    return fullPath;
}

void LebianDataManager::SingleFileDownload(std::string_view fileName) {
    const std::string path = Concat("assets/", fileName);
    // Cleared before the call, so that a refusal of an earlier file isn't taken for one of this
    // file. Scripts can read the field afterwards.
    mDownloadError = false;
    Debugger::Log("SingleFileDownload:" + path);
    Guarded("LebianError SingleFileDownload", [&] {
        const int answer = CallSdk<int>("singleFileDownload", path);
        Debugger::Log(Concat("SingleFileDownload:", answer));
        mDownloadError = answer == kRefused;
    });
}

void LebianDataManager::DownloadFullRes() {
    Guarded("LebianError DownloadFullRes", [] { CallSdk("downloadFullRes"); });
}

// The SDK has a method of its own for each state, so the flag chooses the name and is not passed
// along.
void LebianDataManager::SetEnable(bool enable) {
    Guarded("LebianError SetEnable", [enable] { CallSdk(enable ? "openDownload" : "closeDownload"); });
}

void LebianDataManager::QueryStreamingResourcePatch() {
    Guarded("LebianError QueryStreamingResourcePatch:", [] { CallSdk("queryStreamingResourcePatch"); });
}

void LebianDataManager::GetDownloadProportion() {
    // Goes to the activity itself and not to the SDK's class, hence without CallSdk and its
    // activity argument. Nothing is returned to the caller here.
    Guarded("LebianError GetDownloadProportion", [] { Host::CurrentActivity()->Call("getDownloadProportion"); });
}

void LebianDataManager::SetPrivacyChecked() {
    Debugger::Log("LebianDataManager lebianSetPrivacyChecked call");
}

bool LebianDataManager::IsDone() {
    // A failed call gives false, so the download then counts as unfinished.
    return Guarded("LebianError IsDone", [] { return CallSdk<bool>("isDownloadFinished"); });
}

int64_t LebianDataManager::GetCurrentDLSize() {
    return Guarded("LebianError GetCurrentDLSize", [] { return CallSdk<int64_t>("getCurrentDlSize"); });
}

int64_t LebianDataManager::GetTotalSize() {
    // A positive size is kept and saves further calls into Java. Zero, which is also what a
    // failure gives, is asked for again next time.
    if (totalSize <= 0) {
        totalSize = Guarded("LebianError GetTotalSize", [] { return CallSdk<int64_t>("getTotalSize"); });
    }
    return totalSize;
}

int LebianDataManager::GetProgress() {
    // Multiplied before the division, because whole numbers would lose the fraction: 50 of 200
    // gives 5000 / 200 = 25, whereas 50 / 200 would already be 0. The clamp keeps the product
    // within 64 bits.
    const int64_t hundredfold = std::clamp(GetCurrentDLSize(), INT64_MIN / 100, INT64_MAX / 100) * 100;
    const int64_t total = GetTotalSize();
    if (total == 0) {
        Debugger::LogError("totalSize=0");
    }
    return static_cast<int>(total == 0 ? hundredfold : hundredfold / total);
}

// The strings are the names registered for the scripts, so a member can be renamed in C++ as long
// as its string stays. Scripts may write mDownloadError, but the two lists are read-only to them.
void LebianDataManager::Describe(ClassBuilder<LebianDataManager>& type) {
    type.Field("mVideoList", &mVideoList, Scripted | ReadOnly)
        .Field("mAudioList", &mAudioList, Scripted | ReadOnly)
        .Field("mDownloadError", &mDownloadError, Scripted)
        .Method("IsLebianSmallPackage", &IsLebianSmallPackage, Scripted)
        .Method("CheckInPackage", &CheckInPackage, Scripted)
        .Method("CheckNeedDownload", &CheckNeedDownload, Scripted)
        .Method("CheckResourceNeedDownload", &CheckResourceNeedDownload, Scripted)
        .Method("GetLebianCachePath", &GetLebianCachePath, Scripted)
        .Method("GetLebianABCachePath", &GetLebianABCachePath, Scripted)
        .Method("IsLebianResExist", &IsLebianResExist, Scripted)
        .Method("CheckLebianRootResExist", &CheckLebianRootResExist, Scripted)
        .Method("SingleFileDownload", &SingleFileDownload, Scripted)
        .Method("DownloadFullRes", &DownloadFullRes, Scripted)
        .Method("SetEnable", &SetEnable, Scripted)
        .Method("IsDone", &IsDone, Scripted)
        .Method("GetCurrentDLSize", &GetCurrentDLSize, Scripted)
        .Method("GetTotalSize", &GetTotalSize, Scripted)
        .Method("GetProgress", &GetProgress, Scripted)
        .Method("GetDownloadProportion", &GetDownloadProportion, Scripted)
        .Method("QueryStreamingResourcePatch", &QueryStreamingResourcePatch, Scripted)
        .Method("SetPrivacyChecked", &SetPrivacyChecked, Scripted);
}
