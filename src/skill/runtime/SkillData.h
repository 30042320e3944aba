#pragma once

#include <memory>
#include <string>
#include <vector>

#include "skill/runtime/TableField.h"
#include "skill/runtime/TimeGroup.h"

namespace SkillsEditor::Framework {

class SkillData;

/// The base of a skill's game-data records. A new record is made with its class's default constructor.
class DataBase {
    BRASK_CLASS(DataBase)

public:
    virtual ~DataBase() = default;

    SkillData* m_skillData = nullptr;  ///< The owning skill; never saved.
    std::string m_editorName = "Game Data";
};

/// A skill: its game-data records and its action groups, in file order.
class SkillData : public IEditorClass, public std::enable_shared_from_this<SkillData> {
    BRASK_CLASS(SkillData)

public:
    std::vector<std::shared_ptr<TimeGroup>> m_timeGroupList;
    std::string name;
    int number = 0;
    std::vector<std::shared_ptr<DataBase>> m_dataList;
    int m_selectTableEditID = -1;

    const std::vector<std::shared_ptr<TimeGroup>>& TimeGroupList() const { return m_timeGroupList; }
    void AddDataBase(std::shared_ptr<DataBase> record);
    void DelDataBase(const std::shared_ptr<DataBase>& record);
    /// The first record of exactly class T, or null.
    template <class T>
    std::shared_ptr<T> FindData() const {
        for (const std::shared_ptr<DataBase>& record : m_dataList) {
            if (const DataBase& held = *record; typeid(held) == typeid(T)) {
                return std::static_pointer_cast<T>(record);
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> FindDatas() const {
        std::vector<std::shared_ptr<T>> found;
        for (const std::shared_ptr<DataBase>& record : m_dataList) {
            if (const DataBase& held = *record; typeid(held) == typeid(T)) {
                found.push_back(std::static_pointer_cast<T>(record));
            }
        }
        return found;
    }

    std::shared_ptr<TimeGroup> GetTimeGroup(int id) const;
    std::shared_ptr<TimeGroup> NewTimeGroup();
    std::shared_ptr<TimeGroup> AddTimeGroup(std::shared_ptr<TimeGroup> group);
    void DelTimeGroup(const std::shared_ptr<TimeGroup>& group);
    void DelTimeGroupSelect();
    /// The id of the first group that a later group repeats, else -1.
    int CheckIdRepeat() const;

    /// Fills this skill from the Base64 skill bytes in the row's "byteData" cell. The skill must be held by a shared
    /// pointer, since its assets may load after the call returns.
    void NewSkillUpdateTableField(const TableFieldUpdate::Row& row);
    /// The same from a play-data row, whose `byteData` holds the Base64 bytes.
    void NewSkillUpdateTableField(const TablePlayData& row);
    /// The cell named `name`, ignoring case, or null.
    static const TableField* _GetTableField(const TableFieldUpdate::Row& row, std::string_view name);
    /// The planning-table row of this skill whose id column holds `id`, or null.
    std::unique_ptr<TableFieldUpdate::Row> GetTableFields(int id) const;
    void _SetTableFieldValue(std::string_view name, const engine::Value& value);
    void DataBaseUpdate();
    void TableFieldToDataBase(DataBase& record);
    void DataBaseToTableField(const DataBase& record);

    void OnReset() override;
    void OnDestroy();
};

}  // namespace SkillsEditor::Framework
