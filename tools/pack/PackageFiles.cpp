/*
 * Turns the folder of a built package into one flat list of files that an update can send, each
 * with its type, its listed name and a function that fetches its content. Updatable gathers the
 * list from four sources in a fixed order: bundles, scripts, tables, then the remaining streaming
 * files. The paths are all built by StreamingPath, so what is read lies below the package's
 * streaming folder. Files on disk and table entries are read only when their function is called,
 * so the folder must stay in place while the list is in use.
 */
#include "tools/pack/PackageFiles.h"

#include <algorithm>

#include "assets/AssetBundleFileManager.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/base/Zip.h"
#include "engine/content/Bundle.h"
#include "engine/content/Package.h"
#include "engine/content/TextAsset.h"
#include "lua/LuaLoader.h"
#include "update/UpdateManager.h"

using namespace engine;
using BraskClient::Define;
using BraskClient::UpdateManager;

namespace brask::pack {
namespace {

constexpr std::string_view kScriptAssetPrefix = "Assets/Lua/";
constexpr std::string_view kScriptAssetSuffix = ".bytes";
constexpr std::string_view kVersionTypeFile = "VersionType.txt";

/// These describe the installed package, or only serve its first run.
bool StaysWithPackage(std::string_view name) {
    constexpr std::string_view kNames[] = {kVersionTypeFile,    "md5ab.conf", "Luas.zip", "TableArchive.zip",
                                           "PackageUpdate.txt", "P1.txt",     "P2.txt",   "P3.txt"};
    // Names are compared as whole relative paths: 'P1.txt' stays, but 'Audio/P1.txt' may be sent.
    // Everything under the platform folder stays, version.txt included.
    return std::ranges::count(kNames, name) > 0 || name.starts_with(Concat(Define::PlatformCode, "/"));
}

UpdatableFile FileOnDisk(int type, std::string name, std::string path) {
    return {type, std::move(name), [path = std::move(path)] { return Files::Read(path); }};
}

}  // namespace

PackageFiles::PackageFiles(std::string folder) : m_folder(std::move(folder)) {
    if (!Files::IsFile(VersionPath())) {
        throw Error("The folder '{}' holds no package.", m_folder);
    }
}

std::string PackageFiles::StreamingPath(std::string_view name) const {
    return Concat(m_folder, "/", Package::kStreamingFolder, "/", name);
}

std::string PackageFiles::BundlePath(std::string_view name) const {
    return StreamingPath(BraskEngine::AssetBundleFileManager::InPackageBasePath().append(name));
}

std::string PackageFiles::VersionPath() const {
    return StreamingPath(Concat(Define::PlatformCode, "/version.txt"));
}

std::string PackageFiles::Version() const {
    return Files::ReadText(VersionPath());
}

std::string PackageFiles::VersionType() const {
    return Files::ReadText(StreamingPath(kVersionTypeFile));
}

std::vector<UpdatableFile> PackageFiles::Updatable() const {
    std::vector<UpdatableFile> files;
    AddBundles(files);
    AddScripts(files);
    AddTables(files);
    AddStreamingFiles(files);
    return files;
}

void PackageFiles::AddBundles(std::vector<UpdatableFile>& files) const {
    for (const std::string& name : Files::ListFiles(BundlePath())) {
        files.push_back(FileOnDisk(MD5FileType::AB, name, BundlePath(name)));
    }
}

void PackageFiles::AddScripts(std::vector<UpdatableFile>& files) const {
    const std::string path = StreamingPath(UpdateManager::SeverLuaFile);
    const std::shared_ptr<Bundle> bundle = Bundle::LoadFromFile(path);
    if (!bundle) {
        throw Error("The script bundle '{}' cannot be read.", path);
    }
    for (const std::string& asset : bundle->AssetNames()) {
        // Both ends are cut off by length alone, so each asset must lie under the prefix and end
        // in the suffix: 'Assets/Lua/ui/main.lua.bytes' loses 11 characters in front and 6 behind
        // and becomes 'ui/main.lua'.
        std::string name = asset.substr(kScriptAssetPrefix.size());
        // An update sends the sources: the client runs compiled code from its checked bundle alone.
        if (name.starts_with(BraskClient::LuaLoader::kCompiledFolder)) {
            continue;
        }
        name.resize(name.size() - kScriptAssetSuffix.size());
        // The bytes are fetched here and not inside the function, because the bundle is unloaded
        // before a caller can run it.
        files.push_back({MD5FileType::Lua64, std::move(name),
                         [bytes = bundle->LoadAsset<TextAsset>(asset)->Bytes()] { return bytes; }});
    }
    bundle->Unload(true);
}

void PackageFiles::AddTables(std::vector<UpdatableFile>& files) const {
    // Each function holds a share of the archive, which keeps it open until the last of them is
    // gone.
    const auto archive = std::make_shared<ZipReader>(ZipReader::FromFile(StreamingPath(UpdateManager::TableArchive)));
    for (const ZipEntry& entry : archive->Entries()) {
        files.push_back(
            {MD5FileType::TableFile, entry.name, [archive, name = entry.name] { return archive->Read(name); }});
    }
}

void PackageFiles::AddStreamingFiles(std::vector<UpdatableFile>& files) const {
    for (const std::string& name : Files::ListFiles(StreamingPath(), Files::Depth::All)) {
        if (!StaysWithPackage(name)) {
            // The listed name has a prefix that the path lacks: 'Audio/a.bnk' is listed as
            // 'StreamingAssets/Audio/a.bnk'. Publisher looks for the script bundle under the same
            // prefix.
            files.push_back(FileOnDisk(MD5FileType::StreamingAssets, "StreamingAssets/" + name, StreamingPath(name)));
        }
    }
}

}  // namespace brask::pack
