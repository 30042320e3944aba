#include "assets/AssetBundleFileManager.h"
#include "core/Debugger.h"
#include "engine/base/Files.h"
#include "update/lists/DWPEditor.h"

using namespace engine;

namespace BraskEngine {

namespace {

bool AppendLine(std::string_view fileName, std::string_view line) {
    try {
        const std::string folder =
            Files::Join(AssetBundleFileManager::GetDownloadPath(), DWPEditor::DWP_OUTPUT_PATH_NAME);
        Files::Append(Files::Join(folder, fileName), Concat(line, "\n"));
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
