/*
 * Picks the files that are small enough for the package out of a list of names, taking their sizes
 * from a catalogue. GetSmallFiles tries that rule on a folder and a list named in the settings,
 * and only logs the outcome.
 */
#include "update/lists/DWPEditorUtil.h"

#include "core/Debugger.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"

using namespace engine;
using namespace BraskEngine;

// Keeps the order of the names. A name that the catalogue lacks has no known size and is left out.
// A length of 20480 is taken, 20481 is not.
std::vector<std::string> DWPEditorUtil::GetSmallFilesByAllInfo(const DWPEditor::Catalogue& allABs,
                                                               const std::vector<std::string>& p3) {
    std::vector<std::string> small;
    float total = 0;
    for (const std::string& name : p3) {
        if (const FileListItem* item = allABs.TryGet(name); item && item->length <= minFileSize) {
            small.push_back(name);
            total += static_cast<float>(item->length);
        }
    }
    Log::Info(Concat(total / 1024 / 1024, "MB"));
    return small;
}

void DWPEditorUtil::GetSmallFiles() {
    const std::string folder = Settings::GetString("lists.contentFolder", DWPEditor::BuiltBundle(""));
    const std::string list = Settings::GetString("lists.thirdList", DWPEditor::InProject(DWPEditor::P3_LIST_PATH));

    DWPEditor::Catalogue catalogue;
    for (const std::string& name : Files::ListFiles(folder)) {
        if (name.ends_with(".ab")) {
            // The rule looks at the length alone, so the md5 is left empty and the bundles need
            // not be hashed.
            catalogue.emplace(name, {name, Files::Size(Files::Join(folder, name)), ""});
        }
    }
    std::vector<std::string> names;
    for (const std::string& line : ContentList::ReadEntryLines(list)) {
        if (const auto item = FileListItem::Parse(line)) {
            names.push_back(item->fileName);
        } else {
            Debugger::LogError("[DWP]Malformed line: {0} in {1}", ContentList::FirstPiece(line), Files::NameOf(list));
        }
    }
    // Small files against all bundles of the folder, so 3 small ones among 120 bundles read
    // "3/120".
    Log::Info(Concat(GetSmallFilesByAllInfo(catalogue, names).size(), "/", catalogue.size()));
}
