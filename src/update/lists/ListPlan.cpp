/*
 * Divides the files of a build among three lists: the package, the files to fetch next, and the
 * rest. One of the Take methods fills the first list, and TakeByPlayTime the second as well;
 * FillThirdList then sorts what is left by recorded use and moves small files into the first. It
 * relies on the first two lists being complete, so it has to come last. PackBundle is the way into
 * the package that checks the catalogue and counts bytes, while some steps insert names directly
 * and leave the size as it is.
 */
#include "update/lists/ListPlan.h"

#include <algorithm>

#include "assets/BundleManifest.h"
#include "assets/NameMap.h"
#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/content/Bundle.h"
#include "update/lists/DWPEditorUtil.h"

using namespace engine;

namespace BraskEngine {

namespace {

using Names = ListPlan::Names;
using NameSet = ListPlan::NameSet;

constexpr std::string_view listMustInP1[] = {"AllResources", "namemap"};
constexpr float kMiB = 1024 * 1024;

/// The logs name a video as the player does, the lists by its place in the download folder.
std::string ListedName(const std::string& loggedName) {
    return loggedName.ends_with(".mp4") ? "StreamingAssets/" + loggedName : loggedName;
}

// Throws both when the bundle cannot be loaded and when it lacks the asset, so callers get a
// handle that is not null.
template <class Asset>
Handle<Asset> LoadBuiltAsset() {
    const std::string path = DWPEditor::BuiltBundle(Asset::kBundleName);
    const std::shared_ptr<Bundle> bundle = Bundle::LoadFromFile(path);
    const Handle<Asset> asset = bundle ? bundle->LoadAsset<Asset>(Asset::kAssetName) : nullptr;
    if (!asset) {
        throw Error("The file '{}' holds no {}.", path, Asset::kAssetName);
    }
    return asset;
}

void LoadDependencies() {
    AssetDepot::Instance()->InitDepotEditor(*LoadBuiltAsset<BundleManifest>());
}

// A bundle for which the depot has no answer counts as having no dependencies.
Names DependenciesOf(const std::string& bundleName) {
    return AssetDepot::GetDependents(bundleName).value_or(Names());
}

// Takes the first file of each run, then the second of each, so that what is used early in any run
// comes early in the result. Runs a, b, c and d, a give a, d, b, c. Lines that do not have two
// pieces are skipped.
NameSet InterleaveRuns(const Names& logLines) {
    NameSet sorted;
    std::vector<Names> runs;
    NameSet seenInRun;
    size_t longest = 0;
    for (const std::string& line : logLines) {
        if (ContentList::IsComment(line)) {
            runs.emplace_back();
            seenInRun.clear();
        } else if (const Names pieces = ContentList::Pieces(line); pieces.size() == 2) {
            const std::string name = ListedName(pieces[0]);
            if (runs.empty()) {
                // Names logged before the first comment line belong to no run and go ahead of all
                // the runs.
                sorted.insert(name);
            } else if (seenInRun.insert(name).second) {
                runs.back().push_back(name);
                longest = std::max(longest, runs.back().size());
            }
        }
    }
    for (size_t position = 0; position < longest; ++position) {
        for (const Names& run : runs) {
            if (position < run.size()) {
                sorted.insert(run[position]);
            }
        }
    }
    return sorted;
}

}  // namespace

ListPlan::ListPlan(const DWPEditor::Catalogue& catalogue, DWPEditor::Timelines timelines)
    : m_catalogue(catalogue), m_timelines(std::move(timelines)) {}

void ListPlan::TakeEverything() {
    for (const auto& [name, item] : m_catalogue) {
        PackBundle(name);
    }
}

// These names enter without a look at the catalogue, so they are listed even if the build has no
// such file.
void ListPlan::TakeMinimum() {
    for (const std::string_view name : listMustInP1) {
        m_first.insert(std::string(name));
    }
}

void ListPlan::TakeAllRecordedUse() {
    // First, so that the must-include files and the recorded ones bring their dependencies too.
    LoadDependencies();
    PackMustIncludeFiles();
    Debugger::Log("[DWP]Files initPackagePlayTime == -2");
    PackRecordedFiles();
    PackNeededResources();
}

void ListPlan::TakeByPlayTime(float initPackagePlayTime, float playAndDownloadTime, float initPackageSizeMb) {
    // The must-include files bring their dependencies whenever the built manifest is there to name them.
    if (Files::IsFile(DWPEditor::BuiltBundle(BundleManifest::kBundleName))) {
        LoadDependencies();
    }
    // Comes before the timelines, so the must-include files are packed whatever the limit and use
    // up part of the size first.
    PackMustIncludeFiles();
    std::optional<float> fullAt;
    for (size_t index = 0; index < m_timelines.size() && !fullAt; ++index) {
        fullAt = PackEarlyFiles(index, initPackagePlayTime, initPackageSizeMb);
    }
    Debugger::Log("[DWP]P1 size： {0}", static_cast<float>(m_firstSize) / kMiB);

    // A full package moves the start of the second list forward to the file that no longer fitted.
    // With a play time of 300, a download time of 600 and a package full at 120, files from 120 to
    // 600 go second; without filling up, those from 300 to 600. Both ends are included.
    const float P2StartTime = fullAt.value_or(initPackagePlayTime);
    for (const DWPEditor::Timeline& timeline : m_timelines) {
        for (const auto& [name, time] : timeline) {
            if (time >= P2StartTime && time <= playAndDownloadTime && !m_first.contains(name)) {
                m_second.insert(name);
            }
        }
    }
}

std::optional<float> ListPlan::PackEarlyFiles(size_t timelineIndex, float playTime, float sizeMb) {
    Debugger::Log("[DWP] timeLine index {0}", timelineIndex);
    for (const auto& [name, time] : m_timelines[timelineIndex]) {
        // The end is exclusive: a file at exactly playTime is left for the second list, which
        // begins at that time.
        if (time < 0 || time >= playTime) {
            Debugger::Log("[DWP] file:{0} time:{1}", name, time);
            break;
        }
        // A file that is packaged already adds no bytes, so it must not trigger the size check.
        const FileListItem* item = m_first.contains(name) ? nullptr : m_catalogue.TryGet(name);
        // A limit of zero or less means no limit, and an exact fit is allowed. At 1 MiB with
        // 1000000 bytes packed, a file of 48576 bytes still goes in, while one of 48577 makes the
        // package full.
        if (item && sizeMb > 0 && sizeMb * kMiB < static_cast<float>(m_firstSize + static_cast<double>(item->length))) {
            Debugger::Log("[DWP]Full Files in timeLine index {0}, File is {1}", timelineIndex, name);
            return static_cast<float>(time);
        }
        PackBundle(name);
    }
    return std::nullopt;
}

bool ListPlan::PackBundle(const std::string& name) {
    const FileListItem* item = m_catalogue.TryGet(name);
    // The insertion decides whether the size is added, so a name reached by several ways is
    // counted once.
    if (!item || !m_first.insert(name).second) {
        return false;
    }
    m_firstSize += static_cast<double>(item->length);
    return true;
}

void ListPlan::PackDependencies(const std::string& name) {
    for (const std::string& dependency : DependenciesOf(name)) {
        PackBundle(dependency);
    }
}

void ListPlan::PackMustIncludeFiles() {
    for (const auto& [name, item] : m_catalogue) {
        if (DWPEditor::IsMustIncludePath(name)) {
            PackBundle(name);
            PackDependencies(name);
        }
    }
}

void ListPlan::PackRecordedFiles() {
    int bundleCount = 0;
    int mediaCount = 0;
    for (const DWPEditor::Timeline& timeline : m_timelines) {
        for (const auto& [name, time] : timeline) {
            if (name.ends_with(".ab")) {
                // PackBundle gives true only for a newly packed bundle, so the sum counts neither
                // repeats nor names outside the catalogue.
                bundleCount += PackBundle(name);
            } else {
                // Media files are not looked up in the catalogue; they go in under their listed
                // name and add nothing to the package size.
                mediaCount += m_first.insert(ListedName(name)).second;
            }
            Debugger::Log("[DWP]Recorded {0} at {1}", name, time);
            PackDependencies(name);
        }
    }
    Debugger::Log(Concat("[DWP]Files initPackagePlayTime == -2 p1ABNum:", bundleCount, " ,p1MediaNum:", mediaCount));
}

void ListPlan::PackNeededResources() {
    // Loaded before the list of needed files is looked for, so a build without the name map fails
    // even when there is no such list.
    const Handle<NameMap> nameMap = LoadBuiltAsset<NameMap>();
    nameMap->Init({"normal"});
    const std::string path = DWPEditor::InProject(DWPEditor::FIRST_PACK_NEED_FILES_IOS);
    const Names needed = Files::IsFile(path) ? ContentList::ReadLines(path) : Names();
    for (const NameMap::LoadNameInfo& resource : nameMap->Names()) {
        // The list holds load names, while the package needs the bundle that contains the
        // resource, so the name map translates one into the other.
        if (std::ranges::find(needed, resource.LoadName) == needed.end()) {
            continue;
        }
        m_first.insert(resource.BundleName);
        for (const std::string& dependency : DependenciesOf(resource.BundleName)) {
            m_first.insert(dependency);
        }
    }
}

void ListPlan::FillThirdList(const Names& mediaFiles) {
    Debugger::Log(Concat("[DWP]Files P1 before count:", m_first.size()));
    NameSet tempP3;
    // Files of the first list may still be among the candidates here; SortByFirstUse drops them as
    // packaged.
    for (const auto& [name, item] : m_catalogue) {
        if (!m_second.contains(name)) {
            tempP3.insert(name);
        }
    }
    for (const std::string& name : mediaFiles) {
        tempP3.insert(name);
    }
    m_third = SortByFirstUse(tempP3, m_first, m_second);

    // Third() hands over a copy, so erasing from m_third does not disturb the names being walked.
    // The small files join the first list even if TakeByPlayTime found the package full.
    for (const std::string& name : DWPEditorUtil::GetSmallFilesByAllInfo(m_catalogue, Third())) {
        m_first.insert(name);
        m_third.erase(name);
    }
    Debugger::Log("[DWP]Files in P1 {0}, Files in P2 {1}, Files in P3 {2}", m_first.size(), m_second.size(),
                  m_third.size());
}

NameSet ListPlan::SortByFirstUse(const NameSet& candidates, const NameSet& packaged, const NameSet& later) {
    NameSet tempSortP3List;
    const auto takeFrom = [&](const NameSet& names, const NameSet& excluded) {
        for (const std::string& name : names) {
            if (candidates.contains(name) && !packaged.contains(name) && !excluded.contains(name)) {
                tempSortP3List.insert(name);
            }
        }
    };
    if (const std::string path = DWPEditor::InProject(DWPEditor::TIME_USAGE_LONG_LOG_NAME); Files::IsFile(path)) {
        takeFrom(InterleaveRuns(ContentList::ReadLines(path)), later);
        Debugger::Log(Concat("DWP sortListCount:", tempSortP3List.size()));
    } else {
        Debugger::LogError("cannot find file: " + path);
    }
    // Adds the candidates that the log did not place, in their own order; names already placed
    // keep their position. With candidates a, b, c, d, a packaged and a log of c, a, the result is
    // c, b, d. Without the log this step alone gives the order.
    takeFrom(candidates, {});
    return tempSortP3List;
}

}  // namespace BraskEngine
