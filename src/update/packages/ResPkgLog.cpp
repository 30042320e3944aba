/*
 * Writes the recorded resource and atlas names to text files, one name on a line. SaveResPkgTxt
 * puts basePkgSet into a file of its own, while SaveAtlasTxt takes the two atlas maps through
 * ExportTxtToTargetFolder, which first reads what earlier exports left. The collections are
 * static, so the whole program shares one record.
 */
#include "update/packages/ResPkgLog.h"

#include "core/Debugger.h"
#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/device/Application.h"
#include "update/playing/ContentList.h"

using namespace engine;

namespace Assets::Scripts::AssetDepot {

namespace {

constexpr size_t kExtensionLength = 4;

void WriteLines(std::string_view path, const ResPkgLog::NameSet& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    Files::Replace(path, text);
}

}  // namespace

void ResPkgLog::SetDebugResPkgLoadState(bool value) {
    // Saving comes before the clearing, since the file is written from basePkgSet.
    if (!value) {
        SaveResPkgTxt();
        basePkgSet.clear();
        basePkgAtlasDic.clear();
        basePkgAtlasLoadDic.clear();
    }
    debugResPkgLoadState = value;
}

void ResPkgLog::SaveResPkgTxt() {
    if (ExportPathPrefix.empty()) {
        Log::Error("导出路径为空，可能是平台信息不正确导致");
        return;
    }
    const DateTime now = DateTime::Now();
    WriteLines(Format("{0}{1}_{2}_{3}_{4}_{5}_{6}.txt", ExportPathPrefix, now.Year(), now.Month(), now.Day(),
                      now.Hour(), now.Minute(), now.Second()),
               basePkgSet);
}

void ResPkgLog::SaveAtlasTxt(std::string_view atlasFolder, std::string_view atlasLoadFolder) {
    if (!Files::IsFolder(Application::DataPath() + "/ArtRes/Editor/OtherEdit/UI/Resources/")) {
        Debugger::LogError("组件属性可能有误，请断点定位问题");
    }
    ExportTxtToTargetFolder(atlasFolder, basePkgAtlasDic);
    ExportTxtToTargetFolder(atlasLoadFolder, basePkgAtlasLoadDic);
}

void ResPkgLog::ExportTxtToTargetFolder(std::string_view folder, NamesByAtlas& record) {
    for (const std::string& file : Files::ListFiles(folder)) {
        // "hero.txt" has 8 characters, and 8 - 4 leaves the key "hero". The min keeps names
        // shorter than an extension from wrapping below zero: 3 - 3 gives an empty key.
        const size_t keyLength = file.size() - std::min(file.size(), kExtensionLength);
        if (NameSet* names = record.TryGet(file.substr(0, keyLength))) {
            // Old lines join the set in memory before the file is written anew, so names from
            // earlier runs survive.
            for (const std::string& line : BraskEngine::ContentList::ReadLines(Files::Join(folder, file))) {
                names->insert(line);
            }
        }
    }
    for (const auto& [key, names] : record) {
        WriteLines(Files::JoinOutsideName(folder, key + ".txt"), names);
    }
}

}  // namespace Assets::Scripts::AssetDepot
