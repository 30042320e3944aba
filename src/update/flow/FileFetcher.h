#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/scene/Routine.h"

namespace BraskClient {

/// The slots that hold the texts which the update has read.
enum class FileIndex {
    PackageVersion = 0,
    PackageUpdate = 1,
    ServerUpdateConf = 10,
    ServerUpdateIPConf = 11,
    Md5ListFile = 15,
    PackageMd5List = 16,
    SeverUpdateFile = 20,
    SeverUpdatePackageFile = 21,
    PackageZipFile = 22,
    RavikArraignedUrl = 23,
};

/// Reads the update's text files, from the package and from the web, into slots. A read that fails is logged, and
/// leaves its slot as it was. An empty text counts as none, as a file that is there but empty is no more use.
class FileFetcher : public engine::Lifetime {
public:
    engine::Routine GetPackageFileContent(std::string path, FileIndex index);
    engine::Routine GetWebFileContent(std::string url, FileIndex index, int maxTimes);

    std::optional<std::string> Content(FileIndex index) const;
    bool Has(FileIndex index) const;
    void AddFileContent(FileIndex index, std::string content) { m_fileContent[index] = std::move(content); }
    void Forget(FileIndex index) { m_fileContent.erase(index); }

private:
    std::map<FileIndex, std::string> m_fileContent;
};

}  // namespace BraskClient
