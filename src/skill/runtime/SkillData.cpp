/*
 * Keeps a skill's action groups and data records, fills the skill from Base64 bytes, and copies
 * values between its records and the planning table held by `DataControl`. Adding a group or
 * record also sets its raw pointer back to this skill. Loading hands the bytes to
 * `ConfigDataToConfig` with a shared pointer to this object. The table copies run only while
 * `m_selectTableEditID` names a row; -1 stands for no selection.
 */
#include "skill/runtime/SkillData.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "skill/format/ConfigDataToConfig.h"
#include "skill/runtime/DataControl.h"

using namespace engine;

namespace SkillsEditor::Framework {

// The record must not be null. Its back pointer is set first, because `record` is empty once it
// has been moved into the list.
void SkillData::AddDataBase(std::shared_ptr<DataBase> record) {
    record->m_skillData = this;
    m_dataList.push_back(std::move(record));
}

// Compares pointers, not contents: an equal but separate record stays, and a record that is not in
// the list changes nothing.
void SkillData::DelDataBase(const std::shared_ptr<DataBase>& record) {
    std::erase(m_dataList, record);
}

// Searches in list order, so when two groups share an id the earlier one is returned. Gives null
// when no group has the id.
std::shared_ptr<TimeGroup> SkillData::GetTimeGroup(int id) const {
    for (const std::shared_ptr<TimeGroup>& group : m_timeGroupList) {
        if (group->number == id) {
            return group;
        }
    }
    return nullptr;
}

std::shared_ptr<TimeGroup> SkillData::NewTimeGroup() {
    auto group = std::make_shared<TimeGroup>();
    group->name = "New Time Group";
    return AddTimeGroup(std::move(group));
}

// The list gets a copy of the pointer, so the caller can go on editing the returned group in
// place.
std::shared_ptr<TimeGroup> SkillData::AddTimeGroup(std::shared_ptr<TimeGroup> group) {
    group->m_skillData = this;
    m_timeGroupList.push_back(group);
    return group;
}

// Takes the group out of the list, then lets it tear itself down. The editor's selection is
// dropped before the repaint, so that the repaint no longer finds the removed group selected.
void SkillData::DelTimeGroup(const std::shared_ptr<TimeGroup>& group) {
    std::erase(m_timeGroupList, group);
    group->OnDestroy();
    DataControl& control = DataControl::instance();
    if (control.m_selectTimeGroup == group) {
        control.m_selectTimeGroup = nullptr;
    }
    control.AllRepaint();
}

void SkillData::DelTimeGroupSelect() {
    // The local copy keeps the group alive while `DelTimeGroup` clears `m_selectTimeGroup`, the
    // pointer it was read from.
    if (const std::shared_ptr<TimeGroup> selected = DataControl::instance().m_selectTimeGroup) {
        DelTimeGroup(selected);
    }
}

// Compares each group with those after it. Ids 3, 5, 5, 3 give 3, not 5, because the first group
// finds its match before the second is examined.
int SkillData::CheckIdRepeat() const {
    for (size_t i = 0; i < m_timeGroupList.size(); ++i) {
        for (size_t j = i + 1; j < m_timeGroupList.size(); ++j) {
            if (m_timeGroupList[i]->number == m_timeGroupList[j]->number) {
                return m_timeGroupList[i]->number;
            }
        }
    }
    return -1;
}

// Throws `std::invalid_argument` when the cell is missing, does not hold a string or is empty, so
// the loader is never handed empty text. `shared_from_this` throws too if no shared pointer owns
// the skill.
void SkillData::NewSkillUpdateTableField(const TableFieldUpdate::Row& row) {
    const TableField* cell = _GetTableField(row, "byteData");
    const std::string* base64 = cell ? cell->value.GetIf<std::string>() : nullptr;
    if (!base64 || base64->empty()) {
        throw std::invalid_argument(
            "NewSkillUpdateTableField: the row has no \"byteData\" cell with the skill's bytes");
    }
    ConfigDataToConfig::instance().GetSkillData(shared_from_this(), *base64);
}

void SkillData::NewSkillUpdateTableField(const TablePlayData& row) {
    if (row.byteData.empty()) {
        throw std::invalid_argument("NewSkillUpdateTableField: the row of skill " + std::to_string(row.id) +
                                    " has no bytes");
    }
    ConfigDataToConfig::instance().GetSkillData(shared_from_this(), row.byteData);
}

const TableField* SkillData::_GetTableField(const TableFieldUpdate::Row& row, std::string_view name) {
    return TableFieldUpdate::GetTableField(row, name);
}

// The caller owns the returned row as a separate object; writing to it does not change the rows in
// `m_listTable`.
std::unique_ptr<TableFieldUpdate::Row> SkillData::GetTableFields(int id) const {
    for (TableFieldUpdate::Row& row : DataControl::instance().GetTableFieldList(number)) {
        if (TableFieldUpdate::GetTableFieldValue<int>(row, ExcelTableDiff::s_excelTableFieldNameId) == id) {
            return std::make_unique<TableFieldUpdate::Row>(std::move(row));
        }
    }
    return nullptr;
}

// Writes straight into `m_listTable`, to each row that carries this skill's number, whichever row
// is selected. Rows without the column are passed over silently; a value that the column cannot
// hold is logged and the loop goes on.
void SkillData::_SetTableFieldValue(std::string_view name, const Value& value) {
    for (TableFieldUpdate::Row& row : DataControl::instance().m_listTable) {
        if (TableFieldUpdate::GetTableFieldValue<int>(row, ExcelTableDiff::s_excelTableSkillResouceId) != number) {
            continue;
        }
        TableField* cell = TableFieldUpdate::GetTableField(row, name);
        if (cell && !cell->SetFromValue(value)) {
            Log::Error(Concat("skill ", number, ": the \"", cell->type, "\" column ", name, " cannot hold a ",
                              PluginTypeCacheManager::TypeName(*value.GetType())));
        }
    }
}

void SkillData::DataBaseUpdate() {
    for (const std::shared_ptr<DataBase>& record : m_dataList) {
        TableFieldToDataBase(*record);
    }
}

// Does nothing when no row is selected or the selected id has no row in this skill, so the record
// keeps its values.
void SkillData::TableFieldToDataBase(DataBase& record) {
    if (m_selectTableEditID == -1) {
        return;
    }
    if (const auto row = GetTableFields(m_selectTableEditID)) {
        TableFieldUpdate::FieldToDataBase(*row, record);
    }
}

// The row lookup here only tests that the selected row exists; the writing is done by
// `_SetTableFieldValue`, field by field, with the field's name as the column name.
void SkillData::DataBaseToTableField(const DataBase& record) {
    if (m_selectTableEditID == -1 || !GetTableFields(m_selectTableEditID)) {
        return;
    }
    const Class& recordClass = ClassOf<DataBase>().GetFacts().classOf(&record);
    for (const Member* member : PluginTypeCacheManager::PublicFields(recordClass)) {
        // `Get` wants a non-const object, hence the cast; the record is only read here.
        _SetTableFieldValue(member->name, member->Get(const_cast<DataBase*>(&record)));
    }
}

void SkillData::OnReset() {
    m_timeGroupList.clear();
    number = 0;
    name.clear();
}

// Passes the teardown on to each group in list order. The groups stay in the list, so they are
// still held after this call.
void SkillData::OnDestroy() {
    for (const std::shared_ptr<TimeGroup>& group : m_timeGroupList) {
        group->OnDestroy();
    }
}

void DataBase::Describe(ClassBuilder<DataBase>& type) {
    type.Field("m_editorName", &DataBase::m_editorName, Scripted);
}

// `NewSkillUpdateTableField` is overloaded, so its address is ambiguous until a `static_cast`
// picks the signature. Both overloads are registered under the same script name.
void SkillData::Describe(ClassBuilder<SkillData>& type) {
    type.Field("m_timeGroupList", &SkillData::m_timeGroupList, Scripted)
        .Field("name", &SkillData::name, Scripted)
        .Field("number", &SkillData::number, Scripted)
        .Field("m_dataList", &SkillData::m_dataList, Scripted)
        .Field("m_selectTableEditID", &SkillData::m_selectTableEditID, Scripted)
        .Property("timeGroupList", &SkillData::TimeGroupList, Scripted)
        .Method("GetTimeGroup", &SkillData::GetTimeGroup, Scripted)
        .Method("CheckIdRepeat", &SkillData::CheckIdRepeat, Scripted)
        .Method("AddDataBase", &SkillData::AddDataBase, Scripted)
        .Method("DelDataBase", &SkillData::DelDataBase, Scripted)
        .Method("NewTimeGroup", &SkillData::NewTimeGroup, Scripted)
        .Method("AddTimeGroup", &SkillData::AddTimeGroup, Scripted)
        .Method("DelTimeGroup", &SkillData::DelTimeGroup, Scripted)
        .Method("DelTimeGroupSelect", &SkillData::DelTimeGroupSelect, Scripted)
        .Method("NewSkillUpdateTableField",
                static_cast<void (SkillData::*)(const TableFieldUpdate::Row&)>(&SkillData::NewSkillUpdateTableField),
                Scripted)
        .Method("NewSkillUpdateTableField",
                static_cast<void (SkillData::*)(const TablePlayData&)>(&SkillData::NewSkillUpdateTableField), Scripted)
        .Method("_SetTableFieldValue", &SkillData::_SetTableFieldValue, Scripted)
        .Method("DataBaseUpdate", &SkillData::DataBaseUpdate, Scripted)
        .Method("TableFieldToDataBase", &SkillData::TableFieldToDataBase, Scripted)
        .Method("DataBaseToTableField", &SkillData::DataBaseToTableField, Scripted);
}

}  // namespace SkillsEditor::Framework
