#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"

namespace SkillsEditor::Framework {

struct TablePlayData;

/// Reads the per-folder skill files back: each skill folder becomes a Base64 row of the binary format, and the
/// editor's skills are rebuilt from those rows.
class FilesToConfig {
    BRASK_CLASS(FilesToConfig)

public:
    /// Replaces the editor's skills with those under `m_tableSkillDir`. Every folder is read and checked before the
    /// state changes; an unset root, a missing or unreadable file and a group beyond one record throw, naming the file
    /// or folder, and leave the state as it was.
    static void LoadSkills();
    /// The skill's bytes: its "skill.d", its record files, then one record per group folder, each in name order.
    static std::string GetSkill(const std::string& skillPath);
    /// The group's record: "timeGroup.d" and then its track files, in name order.
    static std::string GetTimeGroup(const std::string& groupPath);
    static std::string ReadFile(const std::string& path);
    static void newSkill(const TablePlayData& row);
};

}  // namespace SkillsEditor::Framework
