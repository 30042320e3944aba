/*
 * Writes the skills of DataControl to disk as a folder tree, with ConfigToByte supplying the
 * bytes. SaveSkills first checks everything, then builds the tree in a staging folder beside the
 * root, going from skill to records and groups and from group to tracks, and swaps it in once it
 * is complete. Sound plug-ins met on the way are collected in the shared AudioPluginlist.
 */
#include "skill/editor/ConfigToFiles.h"

#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "skill/format/ConfigToByte.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/PluginBase.h"
#include "skill/runtime/SkillData.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

// Looked up as text through Class::Find, so this code needs no header of the plug-in.
constexpr const char* kSoundPluginClass = "SkillsEditor.Plugin.OrvaneAudioPlugin";
/// A record's payload length is 16 bits wide.
constexpr size_t kMaxRecordPayload = 65535;

// "skills//" becomes "skills", while a lone "/" stays. The slash has to go because ".saving" and
// ".old" are appended to the result: "skills/.saving" would lie inside the very folder it is to
// replace.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) {
        path.pop_back();
    }
    return path;
}

// Used both for measuring and for writing, so the size check counts just the tracks that get a
// file. A track with a sound plug-in and any other plug-in is written whole.
bool TrackIsWritten(const TimeData& track) {
    if (track.m_pluginList.empty()) {
        return false;
    }
    return !(track.m_pluginList.size() == 1 && ConfigToFiles::IsSoundPlugin(*track.m_pluginList[0]));
}

/// The payload of the group's record as the loader joins it from the files.
size_t GroupPayloadSize(const TimeGroup& group) {
    std::string fields;
    ConfigToByte::instance().TimeGroupFieldData(fields, group);
    size_t size = fields.size();
    for (const std::shared_ptr<TimeData>& track : group.m_timeLineList) {
        if (TrackIsWritten(*track)) {
            size += ConfigToByte::instance().TimeData(*track, true).size();
        }
    }
    return size;
}

/// Why the skills cannot be saved, or empty.
std::string CheckSkills(const DataControl& control) {
    if (control.m_tableSkillDir.empty()) {
        return "the skill folder (m_tableSkillDir) is not set";
    }
    // CheckIdRepeat answers -1 when no id repeats.
    if (const int repeated = control.CheckIdRepeat(); repeated != -1) {
        return Concat("two skills have the id ", repeated);
    }
    // Empty places are ruled out for the whole list first, because the loop below and SaveSkills
    // dereference each skill.
    for (const std::shared_ptr<SkillData>& skill : control.m_skillData) {
        if (!skill) {
            return "the editor state holds an empty place among its skills";
        }
        if (const int repeated = skill->CheckIdRepeat(); repeated != -1) {
            return Concat("skill ", skill->number, " has two action groups numbered ", repeated);
        }
    }
    for (const std::shared_ptr<SkillData>& skill : control.m_skillData) {
        for (const std::shared_ptr<TimeGroup>& group : skill->m_timeGroupList) {
            const std::string where = Concat("action group ", group->number, " of skill ", skill->number);
            try {
                // A payload of 65535 bytes still passes; 65536 is refused.
                if (const size_t size = GroupPayloadSize(*group); size > kMaxRecordPayload) {
                    return Concat(where, " needs ", size, " bytes, more than the ", kMaxRecordPayload,
                                  " of one record");
                }
            } catch (const std::length_error& error) {
                // A length_error while the bytes are built becomes a reason not to save; other
                // exceptions go on to the caller.
                return where + ": " + error.what();
            }
        }
    }
    return {};
}

void RemoveIfThere(const std::string& folder) {
    if (Files::Exists(folder)) {
        Files::RemoveFolder(folder);
    }
}

/// Puts the finished tree in the root's place; the old root comes back when that fails.
void SwapIn(const std::string& staging, const std::string& root) {
    const std::string old = root + ".old";
    RemoveIfThere(old);
    const bool hadRoot = Files::Exists(root);
    if (hadRoot) {
        // The old root is moved aside, not deleted, so that it can be put back if the second move
        // fails.
        Files::Move(root, old);
    }
    try {
        Files::Move(staging, root);
    } catch (...) {
        if (hadRoot) {
            Files::Move(old, root);
        }
        throw;
    }
    if (hadRoot) {
        Files::RemoveFolder(old);
    }
}

}  // namespace

std::string ConfigToFiles::PadNumber(int number) {
    // The zeros make name order follow number order from 0 to 9999: "0002" sorts before "0010",
    // where "2" would sort after "10".
    return Text::PadLeft(std::to_string(number), 4, '0');
}

bool ConfigToFiles::IsSoundPlugin(const PluginBase& plugin) {
    // When the class is not found, no plug-in counts as a sound plug-in.
    const Class* sound = Class::Find(kSoundPluginClass);
    return sound && plugin.GetClass().IsA(*sound);
}

bool ConfigToFiles::SaveSkills() {
    const DataControl& control = DataControl::instance();
    if (const std::string problem = CheckSkills(control); !problem.empty()) {
        Log::Warning("ConfigToFiles.SaveSkills: " + problem + "; nothing was written.");
        return false;
    }
    AudioPluginlist.clear();
    const std::string root = WithoutTrailingSlash(control.m_tableSkillDir);
    const std::string staging = root + ".saving";
    // A staging folder left by an earlier save would mix its files into the new tree.
    RemoveIfThere(staging);
    try {
        Files::MakeFolders(staging);
        for (const std::shared_ptr<SkillData>& skill : control.m_skillData) {
            SaveSkill(staging, *skill);
        }
        SwapIn(staging, root);
    } catch (...) {
        // The inner try keeps a failed clean-up from hiding the first error: it is logged, and the
        // throw below passes on the exception that stopped the save.
        try {
            RemoveIfThere(staging);
        } catch (const std::exception& error) {
            Log::Exception(error, "ConfigToFiles.SaveSkills");
        }
        throw;
    }
    return true;
}

// Called directly, as scripts can, this makes no checks and adds to AudioPluginlist without
// clearing it. Skill 12 gives "12/skill.d", "12/data/0000.d" and so on, each folder made before
// the files in it.
void ConfigToFiles::SaveSkill(const std::string& rootPath, const SkillData& skill) {
    const std::string path = rootPath + "/" + std::to_string(skill.number) + "/";
    CreateDirectory(path);
    CreateDirectory(path + "data/");
    std::string fields;
    ConfigToByte::instance().SkillFieldData(fields, skill);
    WriteFile(path + "skill.d", fields);
    for (size_t i = 0; i < skill.m_dataList.size(); ++i) {
        SaveDataBase(path + "data/" + PadNumber(static_cast<int>(i)) + ".d", *skill.m_dataList[i]);
    }
    for (const std::shared_ptr<TimeGroup>& group : skill.m_timeGroupList) {
        SaveTimeGroup(path, *group);
    }
}

void ConfigToFiles::SaveDataBase(const std::string& filePath, const DataBase& record) {
    WriteFile(filePath, ConfigToByte::instance().DataBase(record));
}

void ConfigToFiles::SaveTimeGroup(const std::string& skillPath, const TimeGroup& group) {
    // The folder is named by the group's number, not its position, so two groups with one number
    // would share a folder. CheckSkills refuses them for that reason.
    const std::string path = skillPath + "/" + PadNumber(group.number) + "/";
    CreateDirectory(path);
    std::string fields;
    ConfigToByte::instance().TimeGroupFieldData(fields, group);
    WriteFile(path + "timeGroup.d", fields);
    for (size_t i = 0; i < group.m_timeLineList.size(); ++i) {
        // Track files are named by position, and a skipped track leaves a gap: if the second of
        // three holds only a sound, the files are "0000.d" and "0002.d".
        SaveTimeData(path + PadNumber(static_cast<int>(i)) + ".d", *group.m_timeLineList[i]);
    }
}

void ConfigToFiles::SaveTimeData(const std::string& filePath, const TimeData& track) {
    // Runs before the early return, or the plug-in of a sound-only track would never be listed.
    for (const std::shared_ptr<PluginBase>& plugin : track.m_pluginList) {
        if (IsSoundPlugin(*plugin)) {
            AudioPluginlist.push_back(plugin);
        }
    }
    if (!TrackIsWritten(track)) {
        return;
    }
    // The second argument has to match the one in GroupPayloadSize, so that the measured bytes are
    // the bytes written.
    WriteFile(filePath, ConfigToByte::instance().TimeData(track, true));
}

// A folder that does not exist counts as emptied. The first failure ends the work, and what was
// removed by then stays removed.
bool ConfigToFiles::DeleteFolder(const std::string& path) {
    if (!Files::IsFolder(path)) {
        return true;
    }
    try {
        for (const std::string& folder : Files::ListFolders(path)) {
            Files::RemoveFolder(Files::Join(path, folder));
        }
        for (const std::string& file : Files::ListFiles(path)) {
            Files::Remove(Files::Join(path, file));
        }
    } catch (const std::exception& error) {
        Log::Exception(error, "ConfigToFiles.DeleteFolder");
        return false;
    }
    return true;
}

void ConfigToFiles::CreateDirectory(const std::string& path) {
    // The added "x" makes a path with a closing slash name its own folder: "a/b/" gives "a/b",
    // whereas "a/b.d" gives "a". A bare file name has no folder, so nothing is made.
    const std::string folder = Files::FolderOf(path + (path.ends_with('/') ? "x" : ""));
    if (!folder.empty()) {
        Files::MakeFolders(folder);
    }
}

void ConfigToFiles::WriteFile(const std::string& path, std::string_view bytes) {
    Files::Write(path, bytes);
}

void ConfigToFiles::Describe(ClassBuilder<ConfigToFiles>& type) {
    type.Field("AudioPluginlist", &ConfigToFiles::AudioPluginlist, Scripted)
        .Method("SaveSkills", &ConfigToFiles::SaveSkills, Scripted)
        .Method("SaveSkill", &ConfigToFiles::SaveSkill, Scripted)
        .Method("SaveDataBase", &ConfigToFiles::SaveDataBase, Scripted)
        .Method("SaveTimeGroup", &ConfigToFiles::SaveTimeGroup, Scripted)
        .Method("SaveTimeData", &ConfigToFiles::SaveTimeData, Scripted)
        .Method("DeleteFolder", &ConfigToFiles::DeleteFolder, Scripted)
        .Method("CreateDirectory", &ConfigToFiles::CreateDirectory, Scripted)
        .Method("WriteFile", &ConfigToFiles::WriteFile, Scripted);
}

}  // namespace SkillsEditor::Framework
