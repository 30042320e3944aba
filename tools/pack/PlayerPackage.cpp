/*
 * Makes the installable copy of a package and splits its bundles between that copy and the update
 * folder. The source package is only read: MakePlayerPackage copies it first, and the server
 * files, lists and moves all work on the copy. WriteLists decides the split through DWPEditor and
 * returns the bundles to take out, so it must run while the copy still holds them all. Those
 * bundles then move to a folder named after the version, and on request also go into one zip.
 */
#include "tools/pack/PlayerPackage.h"

#include <filesystem>

#include "assets/BundleManifest.h"
#include "assets/NameMap.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Md5.h"
#include "engine/base/Text.h"
#include "engine/base/Zip.h"
#include "engine/content/Package.h"
#include "engine/device/Application.h"
#include "tools/pack/Publisher.h"
#include "update/flow/UpdateConfig.h"
#include "update/lists/DWPEditor.h"

using namespace engine;
using namespace BraskEngine;
using BraskClient::UpdateConfig;

namespace brask::pack {
namespace {

// Gives the named modes and a number of seconds one float scale for MakeFileLists. Names are tried
// first; '90' gives 90, while '-5' and 'abc' both end in the error, since a failed parse counts as
// -1.
float PlayTimeOf(std::string_view firstList) {
    constexpr std::pair<std::string_view, float> kModes[] = {
        {"all", DWPEditor::kEverything}, {"minimal", DWPEditor::kMinimal}, {"recorded", DWPEditor::kAllRecordedUse}};
    for (const auto& [name, playTime] : kModes) {
        if (name == firstList) {
            return playTime;
        }
    }
    const int seconds = Text::TryParse<int>(firstList).value_or(-1);
    if (seconds < 0) {
        throw Error("The first list is all, minimal, recorded or a number of seconds, not '{}'.", firstList);
    }
    return static_cast<float>(seconds);
}

PackageFiles CopyPackage(const PackageFiles& package, const std::string& folder) {
    namespace fs = std::filesystem;
    if (Files::Exists(folder)) {
        // The source has a settings file too, so it is ruled out by identity; otherwise a copy
        // onto itself would delete the package before copying it.
        const bool isOtherPackage =
            Files::IsFile(Files::Join(folder, Package::kSettingsFile)) && !fs::equivalent(folder, package.Folder());
        if (!fs::is_empty(folder) && !isOtherPackage) {
            throw Error("'{}' will not be replaced: it is no earlier copy of a package.", folder);
        }
        Files::RemoveFolder(folder);
    }
    Files::MakeFolders(folder);
    fs::copy(package.Folder(), folder, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    return PackageFiles(folder);
}

void NameServer(const PackageFiles& package, std::string_view url) {
    const Json server = Json::Object{{"type", package.VersionType()}, {"url", url}};
    Json configuration;
    configuration.Set("urlList", {}).Add(server);
    // Both files get the same content, a urlList with one entry that pairs the package's version
    // type with the URL.
    for (const std::string_view name : {UpdateConfig::ServerUpdateURLConf, UpdateConfig::ServerUpdateIPConf}) {
        Files::Write(package.StreamingPath(name), configuration.Dump());
    }
}

/// The sound banks and packages lie in the package's streaming folder, so the first list must name them: the client
/// downloads a bank that it lacks instead of loading it.
void ListAudioFiles(const PackageFiles& package) {
    constexpr std::string_view kAudioFolder = "Audio";
    const std::string folder = package.StreamingPath(kAudioFolder);
    if (!Files::IsFolder(folder)) {
        return;
    }
    std::string firstFiles;
    for (const std::string& name : Files::ListFiles(folder, Files::Depth::All)) {
        const std::string bytes = Files::Read(Files::Join(folder, name));
        const std::string listed = Files::Join(kAudioFolder, name);
        const std::string md5 = engine::Md5::Hex(bytes);
        DWPEditor::AddP1FileNotAB(listed, static_cast<int64_t>(bytes.size()), md5);
        firstFiles += fmt::format("{}\t{}\t{}\n", listed, bytes.size(), md5);
    }
    // The package's own list of what it holds besides bundles, which the first list keeps.
    Files::Write(Files::Join(Application::DataPath(), DWPRuntime::P1_LIST_NAME), firstFiles);
}

/// Returns the bundles that are not in the first list.
DWPEditor::NamesWithMd5 WriteLists(const PackageFiles& package, float playTime, const std::string& usageFolder) {
    // The trailing slash goes first, so '/out/game/' gives '/out/game.lists' beside the copy and
    // not a '.lists' folder inside it, where it would ship.
    const std::string workFolder = std::string(Text::TrimEnd(Files::FullPath(package.Folder()), "/")) + ".lists";
    Application::Configure({.packageFolder = package.Folder(), .persistentFolder = workFolder});
    // DWPEditor and DWPRuntime keep these settings in statics, so they hold for the whole process
    // and must be in place before the lists are made.
    DWPEditor::ProjectFolder = workFolder;
    DWPEditor::AB_BASE_PATH_NAME = Files::FullPath(package.BundlePath());
    DWPEditor::InitConfigFile(usageFolder.empty() ? "" : Files::FullPath(usageFolder));
    DWPRuntime::package_version = package.Version();
    DWPEditor::MakeAllFilesList();
    ListAudioFiles(package);
    // The client reads no second list, so no bundle may be left to it.
    constexpr float kNoSecondList = -1;
    DWPEditor::NamesWithMd5 later = DWPEditor::MakeFileLists(playTime, kNoSecondList, 0);
    // The manifest and the name map are dropped from the result, and since only returned bundles
    // are moved, both stay in the package whatever the play time.
    std::erase_if(later, [](const auto& bundle) {
        return bundle.first == BundleManifest::kBundleName || bundle.first == NameMap::kBundleName;
    });
    return later;
}

}  // namespace

void MakePlayerPackage(const PackageFiles& package, std::string_view updateFolder, std::string_view url,
                       const PlayerPackageOptions& options) {
    // Parsed before anything is written, so a mistyped first list leaves the target folder
    // untouched.
    const float playTime = PlayTimeOf(options.firstList);
    const PackageFiles copy = CopyPackage(package, options.folder);
    NameServer(copy, url);
    Files::Write(copy.StreamingPath("PackageUpdate.txt"), options.needsPackageZip ? "1" : "0");

    const std::string root = Publisher::PlatformFolder(updateFolder);
    ZipWriter zip;
    for (const auto& [name, md5] : WriteLists(copy, playTime, options.usageFolder)) {
        // The bundle is read before the move below takes it away from this path.
        if (options.needsPackageZip) {
            zip.Add(name, Files::Read(copy.BundlePath(name)), ZipWriter::Method::Store);
        }
        Files::Move(copy.BundlePath(name), fmt::format("{}/dwp_{}/{}", root, copy.Version(), name));
    }
    if (options.needsPackageZip) {
        Files::Replace(fmt::format("{}/pkg_{}.zip", root, copy.Version()), zip.ToBytes());
    }
}

}  // namespace brask::pack
