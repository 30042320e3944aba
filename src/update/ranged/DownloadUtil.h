#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "engine/web/HttpOptions.h"

namespace ZelvaneGT {

/// The downloader's folder rules and request settings. Any thread may use them.
class DownloadUtil {
public:
    /// Whether the temporary files of high files have a folder of their own.
    static inline std::atomic<bool> UseHighFolder = false;

    static std::string DefaultDownloadPath();
    /// Also deletes the temporary folders under the target, with whatever was partly downloaded.
    static void ChangeDownloadPath(std::string target);

    static std::string GetTempDownloadPath();
    static std::string GetHighTempDownloadPath();
    /// What the names of all temporary files of one destination begin with.
    static std::string GetTmpPrefix(std::string_view localPath, bool isHigh);
    static std::string GetTmpPath(std::string_view localPath, int blockIndex, bool isHigh);
    /// Makes the folder that is to hold the file.
    static void CheckDir(std::string_view filePath);

    /// The settings of a GET, with the time-out that `HttpDownload::SetTimeout` gave last.
    static engine::HttpOptions CreateWebRequest(std::string url);
    static std::string GetMD5HashFromFile(std::string_view path);
};

}  // namespace ZelvaneGT
