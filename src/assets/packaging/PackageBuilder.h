#pragma once

#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/packaging/PackageDescription.h"
#include "engine/content/Packer.h"

namespace BraskEngine {

struct PackageReport {
    int bundleCount = 0;
    std::vector<std::string> repacked;  ///< The bundles that were not up to date.
};

/// Turns the sources below one folder into files of the package's streaming folder, as the sound banks are made. It
/// gets each source's name below that folder and its bytes, and gives names below the same folder and their bytes.
/// A fault throws, naming the source.
using StreamingCompiler =
    std::function<std::vector<std::pair<std::string, std::string>>(const std::map<std::string, std::string>& sources)>;

/// Turns a source folder into an installed package (docs/content.md). The same sources give the same files. What is
/// still up to date is kept, with the help of a cache file beside the package, and what no longer belongs is removed.
class PackageBuilder {
public:
    PackageBuilder(const std::string& sourceFolder, const std::string& packageFolder);

    /// Takes in another folder's files, such as generated art, as if they lay at `prefix` below the source folder.
    void AddFolder(std::string_view prefix, std::string_view folder);
    /// Call it once. A fault in a source throws, with the file and the place.
    PackageReport Build();

    /// Claims the sources below `folder` ("Audio/") for `compile`; they are no resources then. For `RegisterTypes`.
    static void AddStreamingCompiler(std::string folder, StreamingCompiler compile);

private:
    std::vector<std::string> SourcesBelow(std::string_view folder) const;
    std::string ReadSource(const std::string& source) const;
    bool IsResource(const std::string& source) const;

    void PackBuiltIn();
    void PackResources();
    void PackScripts();
    /// Beside a script's source, the same compiled, so that the client need not compile it at each start.
    void AddCompiledScript(engine::BundlePlan& plan, const std::string& name, std::string_view source);
    void WriteArchive(std::string_view name, const std::vector<std::string>& sources, std::string_view droppedPrefix);
    void WriteChecksums();
    void CompileStreamingFiles();
    void WriteSettings() const;
    void LinkStreamingFolder() const;
    void RemoveLeftovers() const;

    std::vector<engine::PackedBundle> Pack(std::span<const engine::BundlePlan> plans, const std::string& folder);
    std::string AddDataAsset(std::string_view name, const engine::Json& source);
    /// These take a name below the package's streaming folder.
    void WriteStreamingFile(std::string_view name, std::string_view content);
    std::string StreamingPath(std::string_view name) const;
    void Claim(const std::string& path);

    std::string m_packageFolder;
    PackageDescription m_description;
    engine::Packer m_packer;
    std::map<std::string, std::string> m_sources;  ///< From the path below the source folder to that on the disk.
    std::set<std::string> m_written;               ///< Full paths.
    PackageReport m_report;
};

}  // namespace BraskEngine
