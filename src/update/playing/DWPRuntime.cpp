/*
 * Downloads the files that the package lacks and holds back the loads that need them.
 * InitCoroutine reads the lists, after which InitBackDownload works out the background tasks. A
 * load asks CheckBundleAndDependence what is missing and passes that to a request method;
 * AddDownloadTask puts the request into mBuffer and hands its files to the downloader. Finished
 * names gather in mDownloadDoneQueue, and Update takes them out, strikes them off the waiting
 * requests and resumes those with none left. mDownloadingFiles keeps two requests from queuing one
 * file twice.
 */
#include "update/playing/DWPRuntime.h"

#include <algorithm>
#include <utility>

#include "assets/AssetBundleFileManager.h"
#include "assets/depot/DepotBundle.h"
#include "core/Debugger.h"
#include "engine/base/Files.h"
#include "engine/scene/Time.h"
#include "update/ranged/DownloadManager.h"
#include "update/ranged/HttpDownload.h"

using namespace engine;
using namespace ZelvaneGT;

namespace BraskEngine {

namespace {

constexpr float kSliceSeconds = 0.5f;
constexpr std::string_view pathFormatStr = "{0}/{1}{2}";

std::string ListedName(std::string_view fileName, std::string_view folderName, std::string_view extName) {
    // With a folder, "cfg", "a" and ".bin" give "cfg/a.bin". Without one the extension is not
    // added, so the file name has to carry it already.
    return folderName.empty() ? std::string(fileName) : Format(pathFormatStr, folderName, fileName, extName);
}

bool IsIndexed(std::string_view fileName) {
    std::string path;
    return AssetBundleFileManager::CheckBundleFileExists(fileName, path);
}

/// The index knows nothing of sub-folders.
bool IsDownloaded(std::string_view fileName) {
    return IsIndexed(fileName) || AssetBundleFileManager::CheckFileExist(fileName);
}

void Resume(const DWPRuntime::DownLoadRequestBuffer& request) {
    Debugger::Log("[DWP][DONE]All files for resource {0} is downloaded, call back to AssetDepot", request.resourceName);
    // An error in one load is caught here, so the other requests finished by the same file are
    // still resumed.
    try {
        if (request.resourceType == DWPRuntime::ResourceType::Scene) {
            AssetDepot::LoadSceneAsyncForDWPCallBack(request.resourceName, request.sceneLoader);
        } else if (request.resourceType == DWPRuntime::ResourceType::Resource) {
            AssetDepot::LoadAssetAsyncForDWPCallBack(request.resourceName, request.assetLoader);
        }
    } catch (const std::exception& error) {
        Debugger::LogException(error);
    }
}

}  // namespace

Routine DWPRuntime::InitCoroutine() {
    Debugger::Log("[DWP]Init!");
    if (mInitDone) {
        Debugger::Log("[DWP]Duplicated Init!!!!!");
        co_return;
    }
    const std::string folder = LocalListDirectory();
    Debugger::Log("[DWP]HTTP prefix {0}", HTTP_PREFIX);
    Debugger::Log("[DWP]Local directory {0}", folder);
    if (!Files::IsFolder(folder)) {
        Debugger::Log("[DWP]Create dir: {0}!!", folder);
        Files::MakeFolders(folder);
    }
    co_await CopyPlistFile(P1_LIST_NAME);
    co_await CopyPlistFile(P3_LIST_NAME);

    Downloader().InitManager(1);
    Downloader().SetDownloadPath(AssetBundleFileManager::GetDownloadPath());
    ReadListFiles();
    Downloader().RegiestTaskCompletedEvent(&OnDownloadDoneCallback);
    Downloader().RegiestLoadFailedEvent(&OnDownloadErrorCallback);
    // Set last, because Update, the request methods and GetDownloadManager take it to mean that
    // the lists and the downloader are ready.
    mInitDone = true;
}

Routine DWPRuntime::InitBackDownload() {
    Debugger::Log("[DWP]InitBackDownload!");
    if (s_background == Background::Prepared) {
        Debugger::Log("[DWP]Duplicated InitBackDownload!!!!!");
        co_return;
    }
    s_background = Background::Preparing;
    TaskList missing;
    int64_t size = 0;
    float sliceStart = Time::RealtimeSinceStartup();
    for (const FileListItem& item : BackgroundCandidates()) {
        // Checking many files can take long, so after half a second of work the rest waits for the
        // next frame.
        if (Time::RealtimeSinceStartup() - sliceStart > kSliceSeconds) {
            Debugger::Log(Concat("InitBackDownload:", sliceStart));
            co_await NextFrame();
            sliceStart = Time::RealtimeSinceStartup();
        }
        if (!IsDownloaded(item.fileName)) {
            missing.push_back(TaskFor(item));
            // Saturated, as absurd sizes could overflow.
            size +=
                std::clamp(item.length, INT64_MIN - std::min<int64_t>(size, 0), INT64_MAX - std::max<int64_t>(size, 0));
        }
    }
    backgroundList = std::move(missing);
    mHaveDownloadTask = !backgroundList.empty();
    mDownloadSize = size;
    // The state must be Prepared before StartBackgroundLoad runs, or that would only note the wish
    // again. PreparingToStart means that the start was asked for during the preparation.
    if (std::exchange(s_background, Background::Prepared) == Background::PreparingToStart) {
        StartBackgroundLoad();
    }
}

void DWPRuntime::StartBackgroundLoad() {
    if (s_background == Background::Preparing || s_background == Background::PreparingToStart) {
        s_background = Background::PreparingToStart;
    } else if (!backgroundList.empty()) {
        Debugger::Log("[DWP]StartBackgroundLoad {0}", backgroundList.size());
        Downloader().AddTaskList(backgroundList, false);
    }
}

DWPRuntime::TaskList DWPRuntime::MakeDownLoadTask() {
    TaskList missing;
    for (const FileListItem& item : BackgroundCandidates()) {
        if (!IsDownloaded(item.fileName)) {
            missing.push_back(TaskFor(item));
        }
    }
    return missing;
}

std::vector<FileListItem> DWPRuntime::BackgroundCandidates() {
    // A copy, so InitBackDownload can go on with it over several frames whatever happens to
    // mListDictionary.
    std::vector<FileListItem> candidates;
    for (const auto& [listName, items] : mListDictionary) {
        if (listName != P1_LIST_NAME) {
            candidates.insert(candidates.end(), items.begin(), items.end());
        }
    }
    return candidates;
}

TaskData DWPRuntime::TaskFor(const FileListItem& item) {
    // The version follows as a query: for "a.ab" and version 7 the URL ends in "a.ab?7". A new
    // version thus gives a new URL, which a cache on the way does not answer with the old file.
    return {Concat(HTTP_PREFIX, item.fileName, "?", package_version), item.fileName, item.length, item.md5,
            AssetBundleFileManager::GetDownloadPath()};
}

bool DWPRuntime::CheckNeedDownload(std::string_view bundleName) {
    const std::string name = Files::NameOf(bundleName);
    // Bundles are looked up by bare name, without folders, and one for which the downloader has no
    // task is not reported.
    return !mFilesInStreamingAssetOrP1.contains(name) && Downloader().HasTaskByFileName(name) && !IsIndexed(name);
}

bool DWPRuntime::CheckNeedDownloadNotAB(std::string_view fileName, std::string_view folderName,
                                        std::string_view extName) {
    const std::string name = ListedName(fileName, folderName, extName);
    // Looks at the disk, not the index, because these names may contain a folder.
    return !mFilesInStreamingAssetOrP1.contains(name) && !AssetBundleFileManager::CheckFileExist(name);
}

DWPRuntime::FileNames DWPRuntime::CheckBundleAndDependence(const AssetDepot::Bundle& bundle) {
    FileNames missing;
    const auto check = [&missing](const std::string& name) {
        if (CheckNeedDownload(name) && std::ranges::find(missing, name) == missing.end()) {
            missing.push_back(name);
        }
    };
    if (mInitDone) {
        check(bundle.BundleName());
        for (const AssetDepot::BundlePtr& dependency : bundle.GetAllDependencies()) {
            check(dependency->BundleName());
        }
    }
    return missing;
}

void DWPRuntime::RequestDownloadResource(const std::string& name, FileNames files, AssetLoaderPtr loader,
                                         bool showWindow) {
    if (mInitDone) {
        AddDownloadTask({.resourceType = ResourceType::Resource,
                         .resourceName = name,
                         .fileList = std::move(files),
                         .assetLoader = std::move(loader)},
                        showWindow);
    }
}

void DWPRuntime::RequestDownloadScene(const std::string& name, FileNames files, SceneLoaderPtr loader) {
    if (mInitDone) {
        AddDownloadTask({.resourceType = ResourceType::Scene,
                         .resourceName = name,
                         .fileList = std::move(files),
                         .sceneLoader = std::move(loader)},
                        true);
    }
}

void DWPRuntime::FetchAgain(const std::string& fileName) {
    // A file qualifies if a list names it, the package does not hold it and no task for it is
    // queued. No request joins mBuffer, so no load is resumed by it.
    const FileListItem* item = GetFileItemByFileName(fileName);
    if (!mInitDone || !item || mFilesInStreamingAssetOrP1.contains(fileName) ||
        Downloader().HasTaskByFileName(fileName)) {
        return;
    }
    Debugger::Log("[DWP]{0} is fetched again", fileName);
    Downloader().ForgetFetched(fileName);
    Downloader().AddTaskList({TaskFor(*item)}, true);
}

void DWPRuntime::RequestDownloadOneFile(std::string_view fileName, std::string_view folderName,
                                        std::string_view extName) {
    AddDownloadTask({.resourceName = std::string(fileName), .fileList = {ListedName(fileName, folderName, extName)}},
                    false);
}

void DWPRuntime::AddDownloadTask(DownLoadRequestBuffer request, bool showWindow) {
    Debugger::Log("[DWP-R]Files for resource {0} is added to buffer", request.resourceName);
    for (size_t index = 0; index < request.fileList.size(); ++index) {
        Debugger::Log("[DWP-R]  [{0}]File {1}", index, request.fileList[index]);
    }

    TaskList tasks;
    for (const std::string& name : request.fileList) {
        if (const FileListItem* item = GetFileItemByFileName(name); !item) {
            Debugger::LogError("[DWP]File {0} not in dictionary", name);
            // Counts as done at once, since no download will report it and the request would wait
            // for good. The name is dealt with in Update, when the request is in mBuffer.
            OnDownloadDoneCallback(name);
        } else if (mDownloadingFiles.insert(name).second) {
            // The first request for a file makes its task. If A waits for x and then B for x and
            // y, B adds a task for y alone, and x reports to both.
            tasks.push_back(TaskFor(*item));
        }
    }
    // Even without new tasks the request has to be stored, as it may wait for files that others
    // have queued.
    mBuffer.push_back(std::move(request));

    if (!tasks.empty()) {
        HttpDownload::Instance().SetHighPriorityLoad(true);
        Downloader().AddTaskList(tasks, true);
        addDownloadTaskCallback(tasks, showWindow);
    }
}

void DWPRuntime::Update() {
    if (!mInitDone) {
        return;
    }
    Downloader().Update();
    // The queue is emptied before the loop, so names that a resumed load adds go to the next
    // Update and do not disturb the iteration.
    for (const std::string& fileName : std::exchange(mDownloadDoneQueue, {})) {
        OnDownloadDone(fileName);
    }
}

void DWPRuntime::OnDownloadDone(const std::string& fileName) {
    // An unlisted name comes here without a file, and in the index it would hide the package's copy.
    if (AssetBundleFileManager::CheckFileExist(fileName)) {
        AssetBundleFileManager::AddHashSet(fileName);
    }
    // Cleared before the loads resume, so that one of them can queue the file again.
    mDownloadingFiles.erase(fileName);
    const std::vector<DownLoadRequestBuffer> completed = TakeRequestsCompletedBy(fileName);
    std::ranges::for_each(completed, &Resume);
    // Tested after the resumed loads have run: a request that they added keeps the high priority
    // on.
    if (!completed.empty() && mBuffer.empty()) {
        HttpDownload::Instance().SetHighPriorityLoad(false);
    }
}

/// Newest first.
std::vector<DWPRuntime::DownLoadRequestBuffer> DWPRuntime::TakeRequestsCompletedBy(const std::string& fileName) {
    std::vector<DownLoadRequestBuffer> completed;
    // Walks backwards, and erase returns the place after the removed one, so the next step down
    // hits the element before it. With A and C waiting for x alone and B for x and y, the result
    // is C, A, and B stays with y.
    for (auto request = mBuffer.end(); request != mBuffer.begin();) {
        --request;
        // Every occurrence, since the file will not come again for a second one.
        if (std::erase(request->fileList, fileName) > 0 && request->fileList.empty()) {
            completed.push_back(std::move(*request));
            request = mBuffer.erase(request);
        }
    }
    return completed;
}

void DWPRuntime::OnDownloadErrorCallback(const std::string& reason) {
    Debugger::LogError("[DWP]Download error: {0}", reason);
}

void DWPRuntime::OnQuit() {
    // Downloader() would build the manager on its first call, which quitting without an
    // initialisation avoids.
    if (mInitDone) {
        Downloader().OnManagerQuit();
    }
}

void DWPRuntime::Reset() {
    // InitBackDownload may run again from here. mInitDone stays set, so the lists that were read
    // remain in use.
    s_background = Background::Unprepared;
    mDownloadSize = 0;
    // Their tasks go, so a later request must queue them again.
    mDownloadingFiles.clear();
    Downloader().Reset();
}

void DWPRuntime::RegisterAddDownloadTaskCallback(const AddTaskCallback& callback) {
    addDownloadTaskCallback += callback;
}

void DWPRuntime::UnRegisterAddDownloadTaskCallback(const AddTaskCallback& callback) {
    addDownloadTaskCallback -= callback;
}

DownloadManager* DWPRuntime::GetDownloadManager() {
    return mInitDone ? &Downloader() : nullptr;
}

DownloadManager& DWPRuntime::Downloader() {
    static DownloadManager mDownloader;
    return mDownloader;
}

}  // namespace BraskEngine
