#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "assets/AssetDepot.h"
#include "engine/base/DateTime.h"
#include "engine/base/OrderedMap.h"
#include "engine/object/Event.h"
#include "engine/scene/Routine.h"
#include "update/playing/ContentList.h"
#include "update/ranged/TaskData.h"

namespace engine {
class TextGraphic;
}

namespace ZelvaneGT {
class DownloadManager;
}

namespace BraskEngine {

/// Download while playing. The package carries only the files of "P1.txt"; those of the other content lists are fetched
/// in the background, or ahead of all else when a load waits for them. Main thread only.
class DWPRuntime {
public:
    using FileListItem = BraskEngine::FileListItem;
    using FileNames = std::vector<std::string>;
    using TaskList = std::vector<ZelvaneGT::TaskData>;
    using AddTaskCallback = engine::Action<const TaskList&, bool /*showWindow*/>;

    /// When a file was first used, in seconds since the start of that run of the game.
    struct TimeLineItem {
        std::string fileName;
        double timeElapsed = 0;
    };

    enum class ResourceType { Scene, Resource, File };

    /// A load that waits for files.
    struct DownLoadRequestBuffer {
        ResourceType resourceType = ResourceType::File;
        std::string resourceName;
        FileNames fileList;  ///< Those that are still awaited.
        engine::DateTime startTime = engine::DateTime::Now();
        SceneLoaderPtr sceneLoader;
        AssetLoaderPtr assetLoader;
    };

    static constexpr char P1_LIST_NAME[] = "P1.txt";
    static constexpr char P2_LIST_NAME[] = "P2.txt";
    static constexpr char P3_LIST_NAME[] = "P3.txt";

    /// Where the files and the lists are, each with a final slash. The version check sets all three.
    static inline std::string HTTP_PREFIX;
    static inline std::string PLIST_HTTP_PREFIX;
    static inline std::string package_version;

    /// Installs and reads the lists, and sets the downloader up. Until it is through, nothing counts as missing.
    static engine::Routine InitCoroutine();
    /// Finds, over several frames, the listed files that are not in the download folder.
    static engine::Routine InitBackDownload();
    /// Hands those to the downloader, or has that done as soon as a search in progress is through.
    static void StartBackgroundLoad();
    static void Update();
    static void OnQuit();
    /// For a repair: drops all downloads. The lists stay.
    static void Reset();

    /// A bundle counts as missing only while the downloader has a task for it.
    static bool CheckNeedDownload(std::string_view bundleName);
    static bool CheckFileExisted(std::string_view bundleName) { return !CheckNeedDownload(bundleName); }
    static bool CheckNeedDownloadNotAB(std::string_view fileName, std::string_view folderName,
                                       std::string_view extName);
    static FileNames CheckBundleAndDependence(const AssetDepot::Bundle& bundle);

    /// These resume the loader through the depot when the last file has come.
    static void RequestDownloadResource(const std::string& name, FileNames files, AssetLoaderPtr loader,
                                        bool showWindow);
    static void RequestDownloadScene(const std::string& name, FileNames files, SceneLoaderPtr loader);
    /// For a listed file of the download folder that proved damaged and was deleted: it is fetched again at once, and a
    /// load that needs it meanwhile waits for it. Files of the first list are the version check's to fetch.
    static void FetchAgain(const std::string& fileName);
    static void RequestDownloadOneFile(std::string_view fileName, std::string_view folderName,
                                       std::string_view extName);
    /// Hears of the downloads that a request has queued.
    static void RegisterAddDownloadTaskCallback(const AddTaskCallback& callback);
    static void UnRegisterAddDownloadTaskCallback(const AddTaskCallback& callback);

    /// Null before the initialisation.
    static ZelvaneGT::DownloadManager* GetDownloadManager();
    static bool HaveDownloadTask() { return mHaveDownloadTask; }
    /// Of the background list, in bytes.
    static int64_t GetDownloadSize() { return mDownloadSize; }
    static int DownLoadTaskCount() { return static_cast<int>(backgroundList.size()); }
    /// What the background list would be now.
    static TaskList MakeDownLoadTask();

    static std::string LocalListDirectory();
    static void ReadListFiles();
    static const FileListItem* GetFileItemByFileName(const std::string& fileName);
    /// Installs a list from the package.
    static engine::Routine CopyPlistFile(std::string name);
    /// Installs a list from the list server, in five attempts at most.
    static engine::Routine DownLoadFile(std::string file, bool isFirst);

    /// The panel that names what is being waited for.
    static void ShowLoadingPanel();
    static void RefreshText();

    static void OnDownloadDoneCallback(const std::string& fileName) { mDownloadDoneQueue.push_back(fileName); }
    static void OnDownloadErrorCallback(const std::string& reason);

private:
    enum class Background { Unprepared, Preparing, PreparingToStart, Prepared };

    static ZelvaneGT::DownloadManager& Downloader();
    static ZelvaneGT::TaskData TaskFor(const FileListItem& item);
    static std::vector<FileListItem> BackgroundCandidates();
    static void AddDownloadTask(DownLoadRequestBuffer request, bool showWindow);
    static void OnDownloadDone(const std::string& fileName);
    static std::vector<DownLoadRequestBuffer> TakeRequestsCompletedBy(const std::string& fileName);

    static void ReadListFile(const std::string& listName, const std::string& path);
    static void AddListItem(const std::string& listName, FileListItem item);
    static void LogListTotals();

    static inline bool mInitDone = false;
    static inline Background s_background = Background::Unprepared;
    static inline bool mHaveDownloadTask = false;
    static inline int64_t mDownloadSize = 0;
    static inline engine::Event<const TaskList&, bool> addDownloadTaskCallback;
    static inline FileNames mDownloadDoneQueue;
    static inline std::unordered_set<std::string> mFilesInStreamingAssetOrP1;
    static inline std::unordered_set<std::string> mDownloadingFiles;  ///< Queued by requests, and not finished.
    static inline std::deque<DownLoadRequestBuffer> mBuffer;          ///< The open requests, oldest first.
    static inline engine::OrderedMap<std::string, std::vector<FileListItem>> mListDictionary;
    static inline std::unordered_map<std::string, FileListItem> mAllFileItemDictionary;
    static inline TaskList backgroundList;
    static inline int nRetryTimes = 1;
    static inline engine::Handle<engine::TextGraphic> mPanelText;
};

}  // namespace BraskEngine
