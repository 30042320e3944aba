#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"
#include "engine/content/BundleFile.h"

namespace engine {

class SourceLibrary;

struct BundlePlan {
    std::string name;                  ///< Also its file's.
    std::vector<std::string> sources;  ///< Paths below the source folder.
};

struct PackedBundle {
    std::string name;
    std::vector<AssetEntry> entries;
    std::vector<std::string> dependencies;  ///< The bundles that it refers to directly, sorted.
    bool wasUpToDate = false;
};

/// Turns source files into bundles (docs/content.md). The same sources give the same bytes. A fault in a source throws,
/// with the file and the place. The sources must not change while a packer lives.
class Packer {
public:
    /// With a cache file, a bundle is kept as long as its inputs and this program are the ones it was packed from.
    explicit Packer(std::string sourceFolder, std::string cacheFile = {});
    ~Packer();

    /// Adds a source that is not on the disk.
    void AddGenerated(std::string path, std::string content);

    /// Writes bundles that may refer to each other. An asset from a file that is in none of them is copied into each
    /// one that needs it.
    std::vector<PackedBundle> Pack(std::span<const BundlePlan> plans, std::string_view outputFolder);

private:
    using Homes = OrderedMap<std::string, std::string>;

    PackedBundle Pack(const BundlePlan& plan, const Homes& homes, const std::string& path);
    /// Covers all that a bundle's bytes depend on.
    std::string Fingerprint(const BundlePlan& plan, const Homes& homes, const Json& inputs, std::string_view output);

    std::unique_ptr<SourceLibrary> m_library;
    std::string m_cacheFile;
    Json m_cache;  ///< By bundle name: the files that it was packed from, and its fingerprint.
};

}  // namespace engine
