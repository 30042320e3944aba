#include "skill/runtime/TableField.h"

#include "core/Debugger.h"
#include "engine/base/Text.h"

using namespace engine;

namespace SkillsEditor {

const TableField* TableFieldUpdate::GetTableField(const Row& row, std::string_view name) {
    for (const TableField& field : row) {
        if (!field.isNote && Text::EqualsIgnoreCase(field.name, name)) {
            return &field;
        }
    }
    return nullptr;
}

TableField* TableFieldUpdate::GetTableField(Row& row, std::string_view name) {
    return const_cast<TableField*>(GetTableField(static_cast<const Row&>(row), name));
}

void TableFieldUpdate::FieldToDataBase(const Row& row, const Class& recordClass, void* record) {
    for (const TableField& field : row) {
        const Member* member = recordClass.FindMember(field.name);
        if (!member || member->kind != MemberKind::Field || field.value.IsEmpty()) {
            continue;
        }
        try {
            member->Set(record, field.value);
        } catch (const std::exception& error) {
            Debugger::LogError(std::string(recordClass.Name()) + "." + field.name + ": " + error.what());
        }
    }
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

}  // namespace SkillsEditor
