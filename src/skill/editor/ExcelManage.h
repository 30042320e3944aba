#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"
#include "skill/runtime/TableField.h"

namespace SkillsEditor::Framework {

/// The planning tables' file side. The client reads and writes no table files, so every operation leaves the state
/// as it is; an authoring host that has the files fills `m_listTable` of the editor state itself.
class ExcelManage {
    BRASK_CLASS(ExcelManage)

public:
    static ExcelManage& instance();

    std::string _execlTableName = ExcelTableDiff::s_execlTableName;
    std::string _excelPlayDataName = ExcelTableDiff::s_excelPlayDataName;
    TableFieldUpdate::Row m_newTableFields;
    bool _isLoadExcelTableData = false;

    void EditorLoad() {}
    void EditorSkillSave() {}
    void SaveSkill() {}
    void EditorSkillTableSave() {}
    void SaveTableSkill() {}
    void EditorSave() {}
    void Load() {}
    void Save() {}

private:
    ExcelManage() = default;
};

}  // namespace SkillsEditor::Framework
