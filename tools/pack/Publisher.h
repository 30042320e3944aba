#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/pack/PackageFiles.h"

namespace brask::pack {

struct PublishOptions {
    std::string url;        ///< Where clients reach the update folder.
    std::string backupUrl;  ///< Empty for the same.
    std::string version;    ///< Empty for the next.
    int maxLuaCount =
        0;  ///< With more changed scripts than this, clients take the script bundle. 0 is their own limit.
    bool makesPatchZip = false;
};

struct PublishReport {
    std::string version;
    std::vector<std::string> changed;
};

/// Publishes a package into an update folder (docs/update.md). The folder's md5 list is the only record of what was
/// published before. Earlier versions stay and the version file is written last, so it can be served meanwhile.
class Publisher {
public:
    Publisher(const PackageFiles& package, std::string_view updateFolder, PublishOptions options);

    /// Call it once. When nothing has changed, the version stays.
    PublishReport Publish();

    /// The folder that the clients' URLs start in.
    static std::string PlatformFolder(std::string_view updateFolder);

private:
    /// A line of the md5 list.
    struct Entry {
        UpdatableFile file;
        std::string md5;
        size_t size = 0;
        std::string version;
    };

    std::string PublishedVersion() const;
    std::string NextVersion() const;
    void PublishChangedFiles(const std::string& version);
    size_t Upload(const Entry& entry, std::string content) const;
    std::string Md5List() const;
    void WritePatchZip() const;
    void WriteVersionFile(std::string_view md5List) const;
    std::string PathOf(std::string_view name) const;

    const PackageFiles& m_package;
    std::string m_root;
    PublishOptions m_options;
    std::vector<Entry> m_entries;
    PublishReport m_report;
};

}  // namespace brask::pack
