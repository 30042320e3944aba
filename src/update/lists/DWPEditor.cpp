/*
 * Builds the three download lists from recorded file use and the catalogue of built bundles, and
 * copies the first list's bundles into the package. MakeFileLists reads both inputs, lets a
 * ListPlan divide the names according to the chosen mode, and writes each list through WriteList,
 * which calls PutIntoFile to turn names into lines. The media files in the shared mediaFileDic are
 * not in the catalogue and are looked up separately.
 */
#include "update/lists/DWPEditor.h"

#include "assets/AssetBundleFileManager.h"
#include "core/Debugger.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "update/lists/ListPlan.h"

using namespace engine;

namespace BraskEngine {

namespace {

constexpr std::string_view kConfigFolder = "DWPConfig2";
constexpr float kThreeHours = 10800;

ListPlan::NameSet FirstPiecesOf(std::string_view path) {
    ListPlan::NameSet names;
    for (const std::string& line : ContentList::ReadLines(path)) {
        names.insert(ContentList::FirstPiece(line));
    }
    return names;
}

/// A failure is logged with the pattern, so that the other lists are still written.
void WriteList(std::string_view path, const DWPEditor::Names& names, const DWPEditor::Catalogue& catalogue,
               const DWPEditor::Catalogue* mediaFiles, std::string_view failurePattern = "{0}") {
    try {
        std::string text;
        // The text is complete before either file is replaced, so an exception while building it
        // leaves both copies of the list as they were. A null mediaFiles also switches the media
        // check off.
        DWPEditor::PutIntoFile(text, names, catalogue, mediaFiles != nullptr, mediaFiles);
        const std::string listName = Files::NameOf(path);
        Files::Replace(DWPEditor::InProject(path), text);
        Files::Replace(Files::Join(Application::StreamingAssetsPath(), listName), text);
        Debugger::Log("----create new {0} file to streamingAssetsPath", listName);
    } catch (const std::exception& error) {
        Debugger::LogError(failurePattern, error.what());
    }
}

}  // namespace

void DWPEditor::CommandMakeLists() {
    InitConfigFile(kConfigFolder);
    // The folder must be set first, since MakeFileLists reads its logs from there. In this mode
    // the two last arguments are not used.
    MakeFileLists(kAllRecordedUse, kThreeHours, -1);
}

DWPEditor::NamesWithMd5 DWPEditor::MakeFileLists(float initPackagePlayTime, float playAndDownloadTime,
                                                 float initPackageSizeMb) {
    Timelines timelines = ReadFirstPackageFiles();
    const Catalogue catalogue = ReadAllAssetBundles();
    Debugger::Log("[DWP]Files in timeLine {0}, Files in all {1}", timelines.size(), catalogue.size());

    ListPlan plan(catalogue, std::move(timelines));
    // Exact float comparison works here because callers pass these constants unchanged. Any other
    // value is taken as seconds.
    if (initPackagePlayTime == kEverything) {
        plan.TakeEverything();
    } else if (initPackagePlayTime == kMinimal) {
        plan.TakeMinimum();
    } else if (initPackagePlayTime == kAllRecordedUse) {
        plan.TakeAllRecordedUse();
    } else {
        plan.TakeByPlayTime(initPackagePlayTime, playAndDownloadTime, initPackageSizeMb);
    }
    plan.FillThirdList(mediaFileDic.Keys());

    WriteList(P1_LIST_PATH, plan.First(), catalogue, &mediaFileDic, "[DWP]Exception {0} while handle P1");
    // Without a package version, an existing version file stays as it is.
    if (!DWPRuntime::package_version.empty()) {
        Files::Replace(InProject(VERSION_PATH), DWPRuntime::package_version);
    }
    WriteList(P2_LIST_PATH, plan.Second(), catalogue, nullptr);
    WriteList(P3_LIST_PATH, plan.Third(), catalogue, &mediaFileDic);

    NamesWithMd5 downloads;
    // The order matters to the caller: the second list's bundles come before the third's. Media
    // files have no catalogue entry and are left out of the result.
    for (const Names& list : {plan.Second(), plan.Third()}) {
        for (const std::string& name : list) {
            if (const FileListItem* item = catalogue.TryGet(name)) {
                downloads.emplace_back(name, item->md5);
            }
        }
    }
    return downloads;
}

void DWPEditor::PutIntoFile(std::string& text, const Names& names, const Catalogue& catalogue, bool needCheckMediaFile,
                            const Catalogue* mediaFiles) {
    // With the check on, "a.ab" is sought in the catalogue and "b.mp4" among the media files; with
    // it off, both are sought in the catalogue. A name that is not found adds no line, and only a
    // catalogue miss is logged. Lines keep the order of the names.
    for (const std::string& name : names) {
        const FileListItem* item = nullptr;
        if (!needCheckMediaFile || name.ends_with(".ab")) {
            item = catalogue.TryGet(name);
            if (!item) {
                Debugger::LogError("[DWP]Can not find {0} in ab dictionary, time line contains some out of date info!",
                                   name);
            }
        } else if (mediaFiles && !Text::Contains(name, ".gitignore")) {
            item = mediaFiles->TryGet(name);
        }
        if (item) {
            text += item->ToLine() + "\n";
        }
    }
}

void DWPEditor::TestSortP3List() {
    InitConfigFile(kConfigFolder);
    std::string text;
    // Reads the lists already on disk and changes neither, so the order can be inspected without
    // building them anew.
    for (const std::string& name : ListPlan::SortByFirstUse(FirstPiecesOf(InProject(DWPRuntime::P3_LIST_NAME)),
                                                            FirstPiecesOf(InProject(DWPRuntime::P1_LIST_NAME)))) {
        text += name + "\n";
    }
    Files::Replace(InProject("testP3.txt"), text);
}

// A missing or refused file is logged and the loop goes on, so the result of true means that the
// list was gone through, not that every bundle was copied.
bool DWPEditor::CopyP1List() {
    const std::string packaged =
        AssetBundleFileManager::GetInPackageLoadPath(AssetBundleFileManager::InPackageBasePath());
    for (const std::string& line : ContentList::ReadEntryLines(InProject(P1_LIST_PATH))) {
        const std::string name = MakeOneFileItem(line).fileName;
        const std::string source = BuiltBundle(name);
        // A listed name must not reach outside either folder.
        if (Files::IsSafeName(name) && Files::IsFile(source)) {
            const std::string target = Files::Join(packaged, name);
            Files::Copy(source, target);
            Debugger::Log("[DWP-Temp] Copied {0} to {1}", source, target);
        } else {
            Debugger::LogError("[DWP-Temp] No file {0}", source);
        }
    }
    return true;
}

}  // namespace BraskEngine
