#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brask::pack {

/// A file that an update can bring, as the md5 list knows it.
struct UpdatableFile {
    int type = 0;  ///< An `MD5FileType`.
    std::string name;
    std::function<std::string()> read;
};

/// Reads a package that `PackageBuilder` has made.
class PackageFiles {
public:
    /// Throws when the folder holds no package.
    explicit PackageFiles(std::string folder);

    const std::string& Folder() const { return m_folder; }
    std::string StreamingPath(std::string_view name = {}) const;
    std::string BundlePath(std::string_view name = {}) const;
    std::string Version() const;
    std::string VersionType() const;

    /// The bundles, each script of the script bundle, the tables and the streaming files.
    std::vector<UpdatableFile> Updatable() const;

private:
    void AddBundles(std::vector<UpdatableFile>& files) const;
    void AddScripts(std::vector<UpdatableFile>& files) const;
    void AddTables(std::vector<UpdatableFile>& files) const;
    void AddStreamingFiles(std::vector<UpdatableFile>& files) const;
    std::string VersionPath() const;

    std::string m_folder;
};

}  // namespace brask::pack
