#include <algorithm>
#include <unordered_set>

#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Md5.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "update/lists/DWPEditor.h"

using namespace engine;

namespace BraskEngine {

namespace {

/// What the game needs before it can download anything.
constexpr std::string_view fileNames[] = {
    "uipnllogin___prefab",     "dlgtips___prefab.ab",       "uipnlmain.ab",     "startscriptprefab___prefab",
    "panellogo___prefab",      "panelvideo___prefab",       "namemap",          "AllResources",
    "mark_allshader___shader", "audioinitloaddata___asset", "dlgtips___prefab", "fontlangasset_cn___asset",
};

void ReportMalformed(std::string_view line) {
    Debugger::LogError("[DWP]Malformed line: {0}", ContentList::FirstPiece(line));
}

}  // namespace

std::string DWPEditor::InProject(std::string_view name) {
    return Files::Join(ProjectFolder, name);
}

std::string DWPEditor::BuiltBundle(std::string_view name) {
    return Files::Join(InProject(AB_BASE_PATH_NAME), name);
}

// Puts the folder before each log name once. A name that already contains the folder and a slash
// is left alone, so a second call with the same folder changes nothing; an empty folder leaves all
// five names as they are.
void DWPEditor::InitConfigFile(std::string_view folder) {
    for (std::string* name : {&TIME_USAGE_LOG_NAME, &TIME_USAGE_LOG_NAME_FIRST_PACK, &FIRST_PACK_NEED_FILES,
                              &FIRST_PACK_NEED_FILES_IOS, &TIME_USAGE_LONG_LOG_NAME}) {
        if (!folder.empty() && !CheckHasFolder(*name, folder)) {
            *name = Concat(folder, "/", *name);
        }
    }
}

bool DWPEditor::CheckHasFolder(std::string_view path, std::string_view folder) {
    return Text::Contains(path, Concat(folder, "/"));
}

void DWPEditor::AddP1FileNotAB(const std::string& fileName, int64_t length, const std::string& md5) {
    mediaFileDic.emplace(fileName, {fileName, length, md5});
}

void DWPEditor::AddP3FileNotAB(const std::string& fileName, int64_t length, const std::string& md5) {
    Log::Info(Format("{0},  {1},  {2}", fileName, length, md5));
    AddP1FileNotAB(fileName, length, md5);
}

// Appends to the caller's list and returns that same list. A folder comes before its subfolders,
// and what the list held already stays.
DWPEditor::Names& DWPEditor::GetAllPaths(std::string_view path, Names& listOfPath) {
    listOfPath.push_back(Files::FullPath(path));
    for (const std::string& folder : Files::ListFolders(path)) {
        GetAllPaths(Files::Join(path, folder), listOfPath);
    }
    return listOfPath;
}

void DWPEditor::MakeAllFilesList() {
    const std::string folder = Files::FullPath(BuiltBundle(""));
    Debugger::Log("[DWP]Handle all AssetBundles, dir: {0}", folder);
    if (!Files::IsFolder(folder)) {
        throw Error("There is no folder of built bundles at '{}'.", folder);
    }
    const Names names = Files::ListFiles(folder);
    Debugger::Log("[DWP]Handle all AssetBundles, total {0} files", names.size());
    // The whole text is gathered first and put in place by one Replace, so an error while hashing
    // a bundle leaves the former list as it was.
    std::string text;
    for (const std::string& name : names) {
        if (!Text::Contains(Files::ExtensionOf(name), "manifest")) {
            const std::string path = Files::Join(folder, name);
            text += FileListItem{name, Files::Size(path), Md5::HexOfFile(path)}.ToLine() + "\n";
        }
    }
    Files::Replace(InProject(ALL_AB_LOG_NAME), text);
}

DWPEditor::Catalogue DWPEditor::ReadAllAssetBundles() {
    Catalogue catalogue;
    for (const std::string& line : ContentList::ReadEntryLines(InProject(ALL_AB_LOG_NAME))) {
        const FileListItem item = MakeOneFileItem(line);
        // A second entry for the same name could carry another size or md5, and nothing here could
        // tell which one holds, so the reading ends with an error.
        if (!catalogue.emplace(item.fileName, item).second) {
            throw Error("{} lists '{}' twice.", ALL_AB_LOG_NAME, item.fileName);
        }
    }
    return catalogue;
}

FileListItem DWPEditor::MakeOneFileItem(std::string_view line) {
    const std::optional<FileListItem> item = FileListItem::Parse(line);
    if (!item) {
        ReportMalformed(line);
    }
    return item.value_or(FileListItem());
}

// Gives no timeline when the log is missing, otherwise a single one that joins all runs of the
// log.
DWPEditor::Timelines DWPEditor::ReadTimelines(std::string_view timelinelogName) {
    const std::string path = InProject(timelinelogName);
    if (!Files::IsFile(path)) {
        return {};
    }
    Timeline timeline;
    // Not cleared between runs: a file keeps the time of its first appearance in the whole log,
    // and later runs add only names not met before.
    std::unordered_set<std::string> seen;
    DateTime startTime;
    for (const std::string& line : ContentList::ReadLines(path)) {
        if (ContentList::IsComment(line)) {
            // A comment line marks a new run, so the next valid time becomes its zero point.
            startTime = {};
        } else if (auto item = MakeOneTimeLineItem(line, startTime); seen.insert(item.fileName).second) {
            timeline.push_back(std::move(item));
        }
    }
    return {timeline};
}

// The first valid time after a reset is stored in startTime and so counts as 0. With lines at
// 10:00:00 and 10:00:05 the items get 0 and 5 seconds. A malformed line leaves startTime
// untouched.
DWPRuntime::TimeLineItem DWPEditor::MakeOneTimeLineItem(std::string_view line, DateTime& startTime) {
    const Names pieces = ContentList::Pieces(line);
    const std::optional<DateTime> time = pieces.size() == 2 ? DateTime::TryParse(pieces[1]) : std::nullopt;
    if (!time) {
        ReportMalformed(line);
        return {"ERROR", 0};
    }
    if (startTime == DateTime()) {
        startTime = *time;
    }
    return {pieces[0], time->SecondsSince(startTime)};
}

// Returns every listed name with time 0. If a timeline list is passed, names beginning with Video
// or Audio are also appended to its first timeline; null skips that step.
DWPEditor::Timelines DWPEditor::ReadAndroidP1Files(Timelines* allreadyTimeline) {
    Log::Info("---ReadAndroidP1Files---");
    const std::string path = Files::Join(Application::DataPath(), DWPRuntime::P1_LIST_NAME);
    Timeline items;
    for (const std::string& line : Files::IsFile(path) ? ContentList::ReadLines(path) : Names()) {
        const std::string name = ContentList::FirstPiece(line);
        if (name.empty()) {
            continue;
        }
        items.push_back({name, 0});
        if (allreadyTimeline && (name.starts_with("Video") || name.starts_with("Audio"))) {
            // Makes sure that there is a first timeline, since front() on an empty vector is
            // undefined. A list that has timelines keeps its size.
            allreadyTimeline->resize(std::max<size_t>(allreadyTimeline->size(), 1));
            allreadyTimeline->front().push_back(items.back());
        }
    }
    Log::Info(Concat("---ReadAndroidP1Files---file count:", items.size()));
    return {items};
}

DWPEditor::Timelines DWPEditor::ReadFirstPackageFiles() {
    Timelines timelines = ReadTimelines();
    // Called for what it adds to the timelines; the returned list is not needed here.
    ReadAndroidP1Files(&timelines);
    return timelines;
}

// Both outputs are written even when the name is unknown, as 0 and an empty text, so a caller's
// earlier values never survive a miss.
bool DWPEditor::GetMd5AndSize(const Catalogue& catalogue, std::string_view fileName, int64_t& length,
                              std::string& md5) {
    const FileListItem* item = catalogue.TryGet(fileName);
    length = item ? item->length : 0;
    md5 = item ? item->md5 : "";
    return item != nullptr;
}

// A part may stand anywhere in the name, so "ui/uipnlmain.ab" matches "uipnlmain.ab" too.
bool DWPEditor::IsMustIncludePath(std::string_view fileName) {
    return std::ranges::any_of(fileNames, [&](std::string_view part) { return Text::Contains(fileName, part); });
}

}  // namespace BraskEngine
