/*
 * Finds cells in planning-table rows, copies them into records through reflection, and picks the
 * shared rows that belong to one resource id. The lookups are linear scans over a row, and
 * GetTableFieldList runs over the rows held by the single DataControl object. The Describe
 * functions at the end register these types and their members for scripts.
 */
#include "skill/editor/DataControl.h"

#include "core/Debugger.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"

using namespace engine;

namespace SkillsEditor {

// Cells marked as notes are passed over, and the first remaining cell whose name matches without
// regard to case wins, so "ID" finds a cell named "id". The pointer refers into the row itself, so
// it is good only while the row lives and its cells are not moved.
const TableField* TableFieldUpdate::GetTableField(const Row& row, std::string_view name) {
    for (const TableField& field : row) {
        if (!field.isNote && Text::EqualsIgnoreCase(field.name, name)) {
            return &field;
        }
    }
    // Callers must test for null, which is the normal answer for a missing column.
    return nullptr;
}

// Shares the const search. Casting the const away is allowed here because the row was passed in as
// mutable.
TableField* TableFieldUpdate::GetTableField(Row& row, std::string_view name) {
    return const_cast<TableField*>(GetTableField(static_cast<const Row&>(row), name));
}

void TableFieldUpdate::FieldToDataBase(const Row& row, const Class& recordClass, void* record) {
    for (const TableField& field : row) {
        const Member* member = recordClass.FindMember(field.name);
        // Columns without a matching field and empty cells are skipped, so the record keeps the
        // value it already had there.
        if (!member || member->kind != MemberKind::Field || field.value.IsEmpty()) {
            continue;
        }
        // The try sits inside the loop so that one value that cannot be set is logged with its
        // class and column, and the remaining cells are still copied.
        try {
            member->Set(record, field.value);
        } catch (const std::exception& error) {
            Debugger::LogError(std::string(recordClass.Name()) + "." + field.name + ": " + error.what());
        }
    }
}

// Built on the first call and never deleted, so references to it stay valid even during static
// destruction at exit.
DataControl& DataControl::instance() {
    static auto& control = *new DataControl();
    return control;
}

bool DataControl::IsEditorAutoPlay() const {
    return Application::IsPlaying() || m_isEditorAutoPlay;
}

// Returns copies in table order, so changing them leaves m_tableRows as it was. No match gives an
// empty vector.
std::vector<TableFieldUpdate::Row> DataControl::GetTableFieldList(int resourceId) const {
    std::vector<TableFieldUpdate::Row> rows;
    for (const TableFieldUpdate::Row& row : m_tableRows) {
        if (TableFieldUpdate::GetTableFieldValue<int>(row, ExcelTableDiff::s_excelTableSkillResouceId) == resourceId) {
            rows.push_back(row);
        }
    }
    return rows;
}

void TableField::Describe(ClassBuilder<TableField>& type) {
    type.Field("name", &TableField::name, Scripted)
        .Field("value", &TableField::value, Scripted)
        .Field("type", &TableField::type, Scripted)
        .Field("isNote", &TableField::isNote, Scripted);
}

void TablePlayData::Describe(ClassBuilder<TablePlayData>& type) {
    type.Field("id", &TablePlayData::id, Scripted)
        .Field("name", &TablePlayData::name, Scripted)
        .Field("data", &TablePlayData::data, Scripted)
        .Field("byteData", &TablePlayData::byteData, Scripted);
}

void ExcelTableDiff::Describe(ClassBuilder<ExcelTableDiff>& type) {
    type.Field("s_excelTableFieldNameId", &ExcelTableDiff::s_excelTableFieldNameId, Scripted)
        .Field("s_excelTableSkillResouceId", &ExcelTableDiff::s_excelTableSkillResouceId, Scripted);
}

void TableFieldUpdate::Describe(ClassBuilder<TableFieldUpdate>&) {}

void DataControl::Describe(ClassBuilder<DataControl>& type) {
    type.Method("instance", &DataControl::instance, Scripted)
        .Field("m_frameSpeed", &DataControl::m_frameSpeed, Scripted)
        .Field("m_sceneCamera", &DataControl::m_sceneCamera, Scripted)
        .Field("m_isEditorAutoPlay", &DataControl::m_isEditorAutoPlay, Scripted)
        .Property("IsEditorAutoPlay", &DataControl::IsEditorAutoPlay, Scripted)
        .Method("AllRepaint", &DataControl::AllRepaint, Scripted)
        .Method("GetTableFieldList", &DataControl::GetTableFieldList, Scripted);
}

}  // namespace SkillsEditor
