#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ClassBuilder.h"

namespace SkillsEditor::Framework {

class DataBase;
class PluginBase;
class SkillData;
class TimeData;
class TimeGroup;

/// Writes the editor's skills as a tree of small files under the state's `m_tableSkillDir`: a folder per skill, a file
/// per game-data record and per track, a folder per action group. Each file is one piece of the binary skill format,
/// so the files of a skill read in name order give the skill back. Sound plug-ins are not written; they are listed.
class ConfigToFiles {
    BRASK_CLASS(ConfigToFiles)

public:
    /// The sound plug-ins met by the last save that got past its checks, in the order met.
    static inline std::vector<std::shared_ptr<PluginBase>> AudioPluginlist;

    /// False, with the folder untouched, when the root is unset, ids repeat, or a group would not fit one record.
    /// The tree is built beside the root and swapped in, so a failure while writing leaves the root as it was and
    /// reaches the caller.
    static bool SaveSkills();
    static void SaveSkill(const std::string& rootPath, const SkillData& skill);
    static void SaveDataBase(const std::string& filePath, const DataBase& record);
    static void SaveTimeGroup(const std::string& skillPath, const TimeGroup& group);
    /// Writes nothing for a track without plug-ins or with a sound plug-in alone.
    static void SaveTimeData(const std::string& filePath, const TimeData& track);
    /// Removes everything inside the folder, which stays. False when a removal fails.
    static bool DeleteFolder(const std::string& path);
    /// Makes the folder that holds `path`, with the folders on the way.
    static void CreateDirectory(const std::string& path);
    static void WriteFile(const std::string& path, std::string_view bytes);

    /// "0012": at least four digits.
    static std::string PadNumber(int number);
    static bool IsSoundPlugin(const PluginBase& plugin);
};

}  // namespace SkillsEditor::Framework
