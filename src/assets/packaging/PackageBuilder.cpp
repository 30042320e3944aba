#include "assets/packaging/PackageBuilder.h"

#include <algorithm>
#include <filesystem>

#include "assets/AssetBundleFileManager.h"
#include "assets/BundleAssetInfo.h"
#include "assets/BundleManifest.h"
#include "assets/packaging/ResourceCatalogue.h"
#include "core/Define.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Md5.h"
#include "engine/base/Zip.h"
#include "engine/content/Importer.h"
#include "engine/content/Package.h"
#include "engine/content/Resources.h"
#include "engine/script/BaseScripts.h"
#include "engine/script/LuaError.h"
#include "engine/script/LuaState.h"
#include "lua/LuaLoader.h"

namespace BraskEngine {

using namespace engine;

namespace {

constexpr std::string_view kScriptFolder = "Luas/";
constexpr std::string_view kTableFolder = "TableCfgs/";
constexpr std::string_view kStreamingFolder = "StreamingAssets/";

constexpr std::string_view kScriptBundle = "lua";
constexpr std::string_view kScriptAssetPrefix = "Assets/Lua/";
constexpr std::string_view kScriptExtension = ".lua";

std::vector<std::pair<std::string, StreamingCompiler>>& StreamingCompilers() {
    static std::vector<std::pair<std::string, StreamingCompiler>> compilers;
    return compilers;
}

/// Editors and version control keep their own files under such names.
bool IsHidden(std::string_view path) {
    return path.starts_with('.') || Text::Contains(path, "/.") || path.ends_with('~');
}

void WriteIfChanged(const std::string& path, std::string_view content) {
    if (Files::TryRead(path) != content) {
        Files::Write(path, content);
    }
}

std::string NormalFolder(std::string_view folder) {
    return std::string(Text::TrimEnd(Files::FullPath(folder), "/"));
}

}  // namespace

PackageBuilder::PackageBuilder(const std::string& sourceFolder, const std::string& packageFolder)
    : m_packageFolder(NormalFolder(packageFolder)),
      m_description(PackageDescription::Read(sourceFolder)),
      m_packer(sourceFolder, m_packageFolder + ".cache") {
    if ((m_packageFolder + "/").starts_with(NormalFolder(sourceFolder) + "/")) {
        throw Error("The package '{}' must lie outside the source folder.", packageFolder);
    }
    for (const std::string& source : Files::ListFiles(sourceFolder, Files::Depth::All)) {
        if (!IsHidden(source) && source != PackageDescription::kFile) {
            m_sources[source] = Files::Join(sourceFolder, source);
        }
    }
}

void PackageBuilder::AddFolder(std::string_view prefix, std::string_view folder) {
    if (!Files::IsFolder(folder)) {
        throw Error("There is no folder '{}'.", folder);
    }
    for (const std::string& name : Files::ListFiles(folder, Files::Depth::All)) {
        const std::string source = prefix.empty() ? name : Files::Join(prefix, name);
        if (IsHidden(source)) {
            continue;
        }
        if (const auto [known, isNew] = m_sources.emplace(source, Files::Join(folder, name)); !isNew) {
            throw Error("'{}' would hide '{}'.", Files::Join(folder, name), known->second);
        }
        m_packer.AddGenerated(source, ReadSource(source));
    }
}

PackageReport PackageBuilder::Build() {
    Package::NameLayers(m_description.layers);
    PackBuiltIn();
    PackResources();
    WriteChecksums();
    PackScripts();

    std::vector<std::string> protocols = SourcesBelow(kScriptFolder);
    std::erase_if(protocols, [](const std::string& source) { return !source.ends_with(".pb"); });
    WriteArchive("Luas.zip", protocols, {});
    WriteArchive("TableArchive.zip", SourcesBelow(kTableFolder), kTableFolder);

    WriteStreamingFile("VersionType.txt", m_description.versionType);
    WriteStreamingFile(Files::Join(BraskClient::Define::PlatformCode, "version.txt"), m_description.version);
    for (const std::string& source : SourcesBelow(kStreamingFolder)) {
        WriteStreamingFile(source.substr(kStreamingFolder.size()), ReadSource(source));
    }
    CompileStreamingFiles();
    RemoveLeftovers();
    LinkStreamingFolder();
    WriteSettings();
    return m_report;
}

std::vector<std::string> PackageBuilder::SourcesBelow(std::string_view folder) const {
    std::vector<std::string> sources;
    for (const auto& [source, path] : m_sources) {
        if (source.starts_with(folder)) {
            sources.push_back(source);
        }
    }
    return sources;
}

std::string PackageBuilder::ReadSource(const std::string& source) const {
    return Files::Read(m_sources.at(source));
}

void PackageBuilder::AddStreamingCompiler(std::string folder, StreamingCompiler compile) {
    StreamingCompilers().emplace_back(std::move(folder), std::move(compile));
}

void PackageBuilder::CompileStreamingFiles() {
    for (const auto& [folder, compile] : StreamingCompilers()) {
        std::map<std::string, std::string> sources;
        for (const std::string& source : SourcesBelow(folder)) {
            sources.emplace(source.substr(folder.size()), ReadSource(source));
        }
        if (sources.empty()) {
            continue;
        }
        for (const auto& [name, bytes] : compile(sources)) {
            WriteStreamingFile(Files::JoinOutsideName(folder, name), bytes);
        }
    }
}

bool PackageBuilder::IsResource(const std::string& source) const {
    for (const std::string_view folder : {kScriptFolder, kTableFolder, kStreamingFolder, Resources::kFolder}) {
        if (source.starts_with(folder)) {
            return false;
        }
    }
    for (const auto& [folder, compile] : StreamingCompilers()) {
        if (source.starts_with(folder)) {
            return false;
        }
    }
    return Importers::CanImport(source) && std::ranges::count(m_description.scenes, source) == 0;
}

void PackageBuilder::PackBuiltIn() {
    BundlePlan plan = {std::string(Package::kBuiltInBundle), m_description.scenes};
    std::ranges::copy_if(SourcesBelow(Resources::kFolder), std::back_inserter(plan.sources), Importers::CanImport);
    Pack({&plan, 1}, Files::Join(m_packageFolder, Package::kDataFolder));
}

void PackageBuilder::PackResources() {
    std::vector<std::string> sources = SourcesBelow({});
    std::erase_if(sources, [this](const std::string& source) { return !IsResource(source); });
    const ResourceCatalogue catalogue(m_description, sources);
    const std::string folder = StreamingPath(AssetBundleFileManager::InPackageBasePath());
    const std::vector<PackedBundle> bundles = Pack(catalogue.Plans(), folder);

    const BundlePlan lists[] = {
        {BundleManifest::kBundleName,
         {AddDataAsset(BundleManifest::kAssetName, ResourceCatalogue::ManifestSource(bundles)),
          AddDataAsset(BundleAssetInfo::kAssetName, catalogue.AssetInfoSource())}},
        {NameMap::kBundleName, {AddDataAsset(NameMap::kAssetName, catalogue.NameMapSource(bundles))}},
    };
    Pack(lists, folder);
}

void PackageBuilder::PackScripts() {
    BundlePlan plan = {std::string(kScriptBundle)};
    const auto add = [&](const std::string& name, std::string content) {
        if (name.ends_with(kScriptExtension)) {
            AddCompiledScript(plan, name, content);
        }
        plan.sources.push_back(fmt::format("{}{}.bytes", kScriptAssetPrefix, name));
        m_packer.AddGenerated(plan.sources.back(), std::move(content));
    };
    for (const std::string& source : SourcesBelow(kScriptFolder)) {
        add(source, ReadSource(source));
    }
    for (ScriptFile& script : BaseScripts()) {
        add(kBaseScriptFolder + script.name, std::move(script.content));
    }
    Pack({&plan, 1}, StreamingPath({}));
}

void PackageBuilder::AddCompiledScript(BundlePlan& plan, const std::string& name, std::string_view source) {
    std::string compiled;
    try {
        compiled = LuaState::Compile(source, name);
    } catch (const LuaError&) {
        // The source alone, which the client refuses with the error at its line when it is run, as it always did.
        return;
    }
    plan.sources.push_back(
        fmt::format("{}{}{}.bytes", kScriptAssetPrefix, BraskClient::LuaLoader::kCompiledFolder, name));
    m_packer.AddGenerated(plan.sources.back(), std::move(compiled));
}

void PackageBuilder::WriteArchive(std::string_view name, const std::vector<std::string>& sources,
                                  std::string_view droppedPrefix) {
    ZipWriter archive;
    for (const std::string& source : sources) {
        archive.Add(source.substr(droppedPrefix.size()), ReadSource(source));
    }
    WriteStreamingFile(name, archive.ToBytes());
}

void PackageBuilder::WriteChecksums() {
    const std::string folder = StreamingPath(AssetBundleFileManager::InPackageBasePath());
    std::string lines;
    for (const std::string& path : m_written) {
        if (path.starts_with(folder)) {
            lines += fmt::format("{}={}\n", path.substr(folder.size()), Md5::Shorten(Md5::HexOfFile(path)));
        }
    }
    WriteStreamingFile("md5ab.conf", lines);
}

void PackageBuilder::WriteSettings() const {
    Json settings = m_description.settings;
    settings.Set("firstScene", m_description.scenes.empty() ? "" : Files::StemOf(m_description.scenes.front()));
    settings.Set("layers", m_description.layers);
    WriteIfChanged(Files::Join(m_packageFolder, Package::kSettingsFile), settings.Dump(2) + "\n");
}

void PackageBuilder::LinkStreamingFolder() const {
    const std::filesystem::path package = m_packageFolder;
    for (const std::string_view suffix : {"!assets", "/Raw"}) {
        const std::filesystem::path link = package / fmt::format("{}{}", Package::kDataFolder, suffix);
        if (!is_symlink(link)) {
            create_directory_symlink((package / Package::kStreamingFolder).lexically_relative(link.parent_path()),
                                     link);
        }
    }
}

void PackageBuilder::RemoveLeftovers() const {
    for (const std::string& name : Files::ListFiles(StreamingPath({}), Files::Depth::All)) {
        if (!m_written.contains(StreamingPath(name))) {
            Files::Remove(StreamingPath(name));
        }
    }
}

std::vector<PackedBundle> PackageBuilder::Pack(std::span<const BundlePlan> plans, const std::string& folder) {
    std::vector<PackedBundle> bundles = m_packer.Pack(plans, folder);
    for (const PackedBundle& bundle : bundles) {
        Claim(Files::Join(folder, bundle.name));
        ++m_report.bundleCount;
        if (!bundle.wasUpToDate) {
            m_report.repacked.push_back(bundle.name);
        }
    }
    return bundles;
}

std::string PackageBuilder::AddDataAsset(std::string_view name, const Json& source) {
    // No real source lies in a hidden folder.
    const std::string path = fmt::format(".generated/{}.asset", name);
    m_packer.AddGenerated(path, source.Dump());
    return path;
}

void PackageBuilder::WriteStreamingFile(std::string_view name, std::string_view content) {
    Claim(StreamingPath(name));
    WriteIfChanged(StreamingPath(name), content);
}

std::string PackageBuilder::StreamingPath(std::string_view name) const {
    return fmt::format("{}/{}/{}", m_packageFolder, Package::kStreamingFolder, name);
}

void PackageBuilder::Claim(const std::string& path) {
    if (!m_written.insert(path).second) {
        throw Error("The packer makes '{}' itself. Remove it from the source folder.", Files::NameOf(path));
    }
}

}  // namespace BraskEngine
