#include <mutex>
#include <unordered_set>

#include "assets/AssetBundleFileManager.h"
#include "core/Debugger.h"
#include "engine/base/File.h"
#include "engine/base/Files.h"
#include "update/lists/DWPEditor.h"

using namespace engine;

namespace BraskEngine {

namespace {

/// A run that was killed, or a disk that filled up, can leave a log's last line cut short: the next line would be
/// joined to it, and both be lost to the reader. Each log is looked at once a run, and again after a failed write.
std::unordered_set<std::string>& LogsEndingWhole() {
    static std::unordered_set<std::string> names;
    return names;
}

bool EndsInACutLine(const std::string& path) {
    if (!Files::IsFile(path)) {
        return false;
    }
    const File log(path, File::Mode::Read);
    const int64_t size = log.Size();
    return size > 0 && log.ReadAt(size - 1, 1) != "\n";
}

bool AppendLine(std::string_view fileName, std::string_view line) {
    static std::mutex s_mutex;
    const std::lock_guard lock(s_mutex);
    try {
        const std::string folder =
            Files::Join(AssetBundleFileManager::GetDownloadPath(), DWPEditor::DWP_OUTPUT_PATH_NAME);
        const std::string path = Files::Join(folder, fileName);
        const bool endsCutLine = !LogsEndingWhole().contains(path) && EndsInACutLine(path);
        LogsEndingWhole().erase(path);
        Files::Append(path, Concat(endsCutLine ? "\n" : "", line, "\n"));
        LogsEndingWhole().insert(path);
        return true;
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
        return false;
    }
}

}  // namespace

void DWPEditor::StartAssetUsageLog() {
    if (USE_LOG && !startLog) {
        Debugger::Log("[DWP]#Start new usage");
        startLog = AppendLine(TIME_USAGE_LOG_NAME, "#Start new usage");
    }
}

void DWPEditor::WriteAssetUsageTimeLog(std::string_view bundleName) {
    if (!USE_LOG) {
        return;
    }
    const std::string line = Format("{1}\t{0}", DateTime::Now().Format("yyyy-MM-dd HH:mm:ss"), bundleName);
    if (AppendLine(TIME_USAGE_LOG_NAME, line)) {
        Debugger::Log("[DWP-L]{0}", line);
    }
}

void DWPEditor::WriteAssetNeedDownTimeLog(std::string_view resName) {
    AppendLine(NEED_DOWNLOAD_LOG_NAME, resName);
}

}  // namespace BraskEngine
