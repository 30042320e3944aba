/*
 * Creates the single manager object on first use and registers its fields and operations for
 * scripts.
 */
#include "skill/editor/ExcelManage.h"

using namespace engine;

namespace SkillsEditor::Framework {

// The object is never deleted, so a reference taken from here stays valid until the process ends.
ExcelManage& ExcelManage::instance() {
    static auto& manage = *new ExcelManage();
    return manage;
}

// The quoted strings are the names scripts look up, so they must keep their exact spelling,
// "_execlTableName" included; changing one breaks scripts while the C++ still compiles.
void ExcelManage::Describe(ClassBuilder<ExcelManage>& type) {
    type.Method("instance", &ExcelManage::instance, Scripted)
        .Field("_execlTableName", &ExcelManage::_execlTableName, Scripted)
        .Field("_excelPlayDataName", &ExcelManage::_excelPlayDataName, Scripted)
        .Field("m_newTableFields", &ExcelManage::m_newTableFields, Scripted)
        .Field("_isLoadExcelTableData", &ExcelManage::_isLoadExcelTableData, Scripted)
        .Method("EditorLoad", &ExcelManage::EditorLoad, Scripted)
        .Method("EditorSkillSave", &ExcelManage::EditorSkillSave, Scripted)
        .Method("SaveSkill", &ExcelManage::SaveSkill, Scripted)
        .Method("EditorSkillTableSave", &ExcelManage::EditorSkillTableSave, Scripted)
        .Method("SaveTableSkill", &ExcelManage::SaveTableSkill, Scripted)
        .Method("EditorSave", &ExcelManage::EditorSave, Scripted)
        .Method("Load", &ExcelManage::Load, Scripted)
        .Method("Save", &ExcelManage::Save, Scripted);
}

}  // namespace SkillsEditor::Framework
