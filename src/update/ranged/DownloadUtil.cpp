/*
 * Works out where finished and partial downloads are stored, and builds the settings of a request.
 * The default folder is one shared string behind a mutex. The temporary paths are derived from it
 * at each call, so a change applies to the paths that are asked for afterwards.
 */
#include "update/ranged/DownloadUtil.h"

#include <mutex>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Md5.h"
#include "engine/base/Text.h"
#include "update/ranged/HttpDownload.h"

using namespace engine;

namespace ZelvaneGT {

namespace {

// Ten hours, so that a slow transfer is hardly ever cut off by it.
constexpr double kReadTimeoutSeconds = 36000;

std::mutex s_pathMutex;
std::string s_defaultDownloadPath;

/// Keeps "a/x" and "b/x" apart. The files of the default folder itself need no such step.
std::string SubFolderFor(std::string_view localPath) {
    const std::string folder = Files::FolderOf(localPath);
    // Trimmed on both sides, so that "/data" and "/data/" count as the same folder.
    const bool isDefault = Text::TrimEnd(folder, "/") == Text::TrimEnd(DownloadUtil::DefaultDownloadPath(), "/");
    // The hash turns a path of any depth into one folder name of fixed length, without slashes.
    return isDefault ? "" : Md5::Hex(folder) + "/";
}

}  // namespace

std::string DownloadUtil::DefaultDownloadPath() {
    const std::lock_guard lock(s_pathMutex);
    return s_defaultDownloadPath;
}

void DownloadUtil::ChangeDownloadPath(std::string target) {
    {
        // The lock must end with this block: the calls below take the same mutex again through
        // `DefaultDownloadPath`, and would wait for themselves.
        const std::lock_guard lock(s_pathMutex);
        s_defaultDownloadPath = std::move(target);
    }
    Files::RemoveFolder(GetTempDownloadPath());
    Files::RemoveFolder(GetHighTempDownloadPath());
}

std::string DownloadUtil::GetTempDownloadPath() {
    return Files::Join(DefaultDownloadPath(), "MTDTemp");
}

std::string DownloadUtil::GetHighTempDownloadPath() {
    return Files::Join(DefaultDownloadPath(), "MTDHemp");
}

std::string DownloadUtil::GetTmpPrefix(std::string_view localPath, bool isHigh) {
    // Block 3 of "level.bin" outside the default folder ends up in the temporary folder as the
    // hash of its folder, a slash and "level.bin_3". High files use their own folder only while
    // `UseHighFolder` is set.
    const std::string folder = isHigh && UseHighFolder ? GetHighTempDownloadPath() : GetTempDownloadPath();
    return Concat(folder, "/", SubFolderFor(localPath), Files::NameOf(localPath), "_");
}

std::string DownloadUtil::GetTmpPath(std::string_view localPath, int blockIndex, bool isHigh) {
    return Concat(GetTmpPrefix(localPath, isHigh), blockIndex);
}

void DownloadUtil::CheckDir(std::string_view filePath) {
    Files::MakeFolders(Files::FolderOf(filePath));
}

HttpOptions DownloadUtil::CreateWebRequest(std::string url) {
    HttpOptions options;
    options.url = std::move(url);
    // Milliseconds to seconds. The divisor is a floating-point number, so 1500 gives 1.5 and not
    // 1.
    options.responseTimeout = HttpDownload::HTTP_TIMEOUT / 1000.0;
    options.readTimeout = kReadTimeoutSeconds;
    options.keepAlive = false;
    options.useProxy = false;
    return options;
}

std::string DownloadUtil::GetMD5HashFromFile(std::string_view path) {
    try {
        return Md5::HexOfFile(path);
    } catch (const std::exception& error) {
        // Throws rather than returning an empty text, so an unreadable file cannot pass for one
        // with a hash.
        throw Error("GetMD5HashFromFile() fail,error:{}", error.what());
    }
}

}  // namespace ZelvaneGT
