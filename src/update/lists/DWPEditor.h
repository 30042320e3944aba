#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "update/playing/DWPRuntime.h"

namespace BraskEngine {

/// Decides which files the package carries ("P1.txt") and in which order the others are fetched ("P2.txt", "P3.txt").
/// The game records when each file is first used; on a developer's machine the lists are built from those records.
///
/// The builder needs a configured `Application`, whose streaming folder gets copies of the lists. Main thread only.
class DWPEditor {
public:
    using Names = std::vector<std::string>;
    using Catalogue = engine::OrderedMap<std::string, FileListItem>;
    using Timeline = std::vector<DWPRuntime::TimeLineItem>;
    using Timelines = std::vector<Timeline>;
    using NamesWithMd5 = std::vector<std::pair<std::string, std::string>>;

    /// The values of `initPackagePlayTime` that name a mode instead of a time.
    static constexpr float kEverything = -1;
    static constexpr float kAllRecordedUse = -2;
    static constexpr float kMinimal = 3.4028235e38f;

    static constexpr char ALL_AB_LOG_NAME[] = "AllAssetBundles.log";
    static constexpr char NEED_DOWNLOAD_LOG_NAME[] = "NeedDownloadRes.log";
    static constexpr char DWP_OUTPUT_PATH_NAME[] = "DWPList/";
    static constexpr char P1_LIST_PATH[] = "DWPList/P1.txt";
    static constexpr char P2_LIST_PATH[] = "DWPList/P2.txt";
    static constexpr char P3_LIST_PATH[] = "DWPList/P3.txt";
    static constexpr char VERSION_PATH[] = "DWPList/Version.txt";

    /// Where the builder's relative names start.
    static inline std::string ProjectFolder = ".";
    static inline std::string TIME_USAGE_LOG_NAME = "AssetUsageTimeLog.log";
    static inline std::string TIME_USAGE_LOG_NAME_FIRST_PACK = "AssetUsageTimeLog_FirstPack.log";
    static inline std::string TIME_USAGE_LONG_LOG_NAME = "AssetUsageTimeLog_Long.log";
    static inline std::string FIRST_PACK_NEED_FILES = "FirstPackNeedFiles.txt";
    static inline std::string FIRST_PACK_NEED_FILES_IOS = "FirstPackNeedFiles_ios.txt";
    /// The folder of the built bundles.
    static inline std::string AB_BASE_PATH_NAME = "../AssetBundle/Windows/AllResources/";
    /// Whether the game records its use of files.
    static inline bool USE_LOG = true;

    // The records, below the download folder. A failure to write one is logged, and the game goes on.
    static void StartAssetUsageLog();
    static void WriteAssetUsageTimeLog(std::string_view bundleName);
    /// Whatever `USE_LOG` says.
    static void WriteAssetNeedDownTimeLog(std::string_view resName);

    static void CommandMakeAllFilesList() { MakeAllFilesList(); }
    static void CommandMakeLists();
    static void CommandMakeFullP1Lists() { MakeFileLists(kEverything, 0, 0); }
    static void CommandMakeEmptyP1Lists() { MakeFileLists(kMinimal, 0, 0); }
    /// Writes the order that the third list would get to "testP3.txt".
    static void TestSortP3List();
    /// Copies the first list's bundles into the package.
    static bool CopyP1List();

    /// Writes the catalogue of the built bundles, which `MakeFileLists` reads.
    static void MakeAllFilesList();
    /// The first list gets what is used within `initPackagePlayTime` seconds, up to a size if that is above 0; the
    /// second what is used until `playAndDownloadTime`. Returns the bundles that are left to be downloaded.
    static NamesWithMd5 MakeFileLists(float initPackagePlayTime, float playAndDownloadTime, float initPackageSizeMb);
    /// Looks for the logs and the resource lists in this folder from now on.
    static void InitConfigFile(std::string_view folder);
    static bool CheckHasFolder(std::string_view path, std::string_view folder);
    /// These make a file that is no bundle known to the builder. A name keeps its first record.
    static void AddP1FileNotAB(const std::string& fileName, int64_t length, const std::string& md5);
    static void AddP3FileNotAB(const std::string& fileName, int64_t length, const std::string& md5);
    /// All builds share one first package.
    static void BuildChangeFirstPack(int /*type*/) {}
    /// Appends the folder and all below it, depth first.
    static Names& GetAllPaths(std::string_view path, Names& listOfPath);

    /// Throws for a name that is listed twice.
    static Catalogue ReadAllAssetBundles();
    static FileListItem MakeOneFileItem(std::string_view line);
    /// One timeline with each name's first sighting, or none without the log.
    static Timelines ReadTimelines(std::string_view timelinelogName = TIME_USAGE_LOG_NAME);
    /// A `startTime` that is not set yet becomes this line's time.
    static DWPRuntime::TimeLineItem MakeOneTimeLineItem(std::string_view line, engine::DateTime& startTime);
    /// The names of the data folder's "P1.txt". Its videos and sounds also join the first of the given timelines.
    static Timelines ReadAndroidP1Files(Timelines* allreadyTimeline);
    static Timelines ReadFirstPackageFiles();
    static bool GetMd5AndSize(const Catalogue& catalogue, std::string_view fileName, int64_t& length, std::string& md5);
    static bool IsMustIncludePath(std::string_view fileName);
    /// Appends the lines of a list. With the check, names that are no bundles are looked up among the media files.
    static void PutIntoFile(std::string& text, const Names& names, const Catalogue& catalogue, bool needCheckMediaFile,
                            const Catalogue* mediaFiles);

    static std::string InProject(std::string_view name);
    static std::string BuiltBundle(std::string_view name);

private:
    static inline bool startLog = false;
    static inline Catalogue mediaFileDic;
};

}  // namespace BraskEngine
