/*
 * Rebuilds the editor's skills from a folder tree in which each skill is a folder of binary
 * pieces. GetSkill joins the pieces into one byte string, with GetTimeGroup wrapping each action
 * group folder as a tagged record, and ReadRow parses the result and packs it into a table row.
 * LoadSkills reads all rows first and only then clears the editor state and creates the skills, so
 * a failed read leaves the current skills in place.
 */
#include "skill/editor/FilesToConfig.h"

#include <algorithm>

#include "engine/base/Base64.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "skill/format/ByteToConfigData.h"
#include "skill/format/ConfigToByte.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/SkillData.h"
#include "skill/runtime/TableField.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

// The largest joined group that GetTimeGroup accepts: 65535 bytes pass, 65536 throw.
constexpr size_t kMaxRecordPayload = 65535;
constexpr uint8_t kTimeGroupTag = 102;

// Makes the joined bytes independent of the order in which the file system lists entries. The
// comparison is by character, not by number, so "10" comes before "2".
std::vector<std::string> SortedByName(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TablePlayData ReadRow(const std::string& skillPath) {
    const std::string fields = FilesToConfig::ReadFile(Files::Join(skillPath, "skill.d"));
    size_t index = 0;
    const ConfigFieldMap map = ByteToConfigData::instance().GetFieldValue(fields, index);
    TablePlayData row;
    // A field absent from "skill.d" leaves the row's default in place and is not an error.
    if (const ConfigFields* number = map.TryGet("number")) {
        row.id = number->Get<int>();
    }
    if (const ConfigFields* name = map.TryGet("name")) {
        row.name = name->Get<std::string>();
    }
    const std::string bytes = FilesToConfig::GetSkill(skillPath);
    if (bytes.empty()) {
        throw Error("the skill folder {} holds no skill", skillPath);
    }
    // Parsing here refuses a broken tree while the editor state is still whole.
    ByteToConfigData::instance().GetSkillData(bytes);
    // Encoded as text only after the raw bytes have parsed.
    row.byteData = Base64::Encode(bytes);
    return row;
}

}  // namespace

void FilesToConfig::LoadSkills() {
    DataControl& control = DataControl::instance();
    if (control.m_tableSkillDir.empty()) {
        throw std::runtime_error("FilesToConfig.LoadSkills: the skill folder (m_tableSkillDir) is not set");
    }
    // A reference to the state's own string, read only before the state is cleared below.
    const std::string& root = control.m_tableSkillDir;
    std::vector<TablePlayData> rows;
    if (Files::IsFolder(root)) {
        for (const std::string& folder : SortedByName(Files::ListFolders(root))) {
            rows.push_back(ReadRow(Files::Join(root, folder)));
        }
    }
    // Everything that can fail on file content has run by now.
    control.DelAllSkill();
    control.UIClear("");
    control.DelTableAll();
    // Orders by id instead of folder name: folders "10" and "2" with ids 10 and 2 arrive in that
    // order and leave as 2, 10. Being stable, the sort keeps skills with equal ids in folder-name
    // order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TablePlayData& a, const TablePlayData& b) { return a.id < b.id; });
    for (const TablePlayData& row : rows) {
        newSkill(row);
    }
}

// The order is fixed: "skill.d", then the files of "data" as they are, then each other folder as
// an action group record. Other files lying beside "skill.d" are not read.
std::string FilesToConfig::GetSkill(const std::string& skillPath) {
    std::string bytes = ReadFile(Files::Join(skillPath, "skill.d"));
    const std::string data = Files::Join(skillPath, "data");
    if (Files::IsFolder(data)) {
        for (const std::string& file : SortedByName(Files::ListFiles(data))) {
            bytes += ReadFile(Files::Join(data, file));
        }
    }
    for (const std::string& folder : SortedByName(Files::ListFolders(skillPath))) {
        // "data" was joined above; without this test its bytes would be added again as an action
        // group.
        if (folder != "data") {
            bytes += GetTimeGroup(Files::Join(skillPath, folder));
        }
    }
    return bytes;
}

std::string FilesToConfig::GetTimeGroup(const std::string& groupPath) {
    std::string payload = ReadFile(Files::Join(groupPath, "timeGroup.d"));
    for (const std::string& file : SortedByName(Files::ListFiles(groupPath))) {
        // Already placed at the front of the payload, where it belongs whatever the other files
        // are called.
        if (file != "timeGroup.d") {
            payload += ReadFile(Files::Join(groupPath, file));
        }
    }
    // Checked on the joined size, since files that are small on their own can exceed the limit
    // together.
    if (payload.size() > kMaxRecordPayload) {
        throw Error("the action group folder {} joins to {} bytes, more than the {} of one record", groupPath,
                    payload.size(), kMaxRecordPayload);
    }
    return ConfigToByte::instance().ReturnObject(kTimeGroupTag, payload);
}

std::string FilesToConfig::ReadFile(const std::string& path) {
    return Files::Read(path);
}

// Adds a fresh skill to the editor state and fills it from the row, so calling it twice with one
// row gives two skills.
void FilesToConfig::newSkill(const TablePlayData& row) {
    DataControl::instance().NewSkill()->NewSkillUpdateTableField(row);
}

void FilesToConfig::Describe(ClassBuilder<FilesToConfig>& type) {
    type.Method("LoadSkills", &FilesToConfig::LoadSkills, Scripted)
        .Method("GetSkill", &FilesToConfig::GetSkill, Scripted)
        .Method("GetTimeGroup", &FilesToConfig::GetTimeGroup, Scripted)
        .Method("ReadFile", &FilesToConfig::ReadFile, Scripted)
        .Method("newSkill", &FilesToConfig::newSkill, Scripted);
}

}  // namespace SkillsEditor::Framework
