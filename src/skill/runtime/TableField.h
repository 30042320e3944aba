#pragma once

#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Value.h"

namespace engine {
class Class;
}

namespace SkillsEditor {

/// One cell of a planning-table row.
struct TableField {
    BRASK_RECORD(TableField)

    std::string name;
    engine::Value value;
    std::string type;
    bool isNote = false;
};

/// One row of the skill table as the editor keeps it: the skill's binary form travels in `byteData` as Base64.
struct TablePlayData {
    BRASK_RECORD(TablePlayData)

    int id = 0;
    std::string name;
    std::string data;
    std::string byteData;
};

/// The names of the planning-table columns that hold a row's id and its skill resource id.
class ExcelTableDiff {
    BRASK_CLASS(ExcelTableDiff)

public:
    static inline std::string s_excelTableFieldNameId = "id";
    static inline std::string s_excelTableSkillResouceId = "skillResourceId";
};

/// Reads and writes the cells of planning-table rows.
class TableFieldUpdate {
    BRASK_CLASS(TableFieldUpdate)

public:
    using Row = std::vector<TableField>;

    /// The first cell that is no note and whose name equals `name` ignoring case, or null.
    static const TableField* GetTableField(const Row& row, std::string_view name);
    static TableField* GetTableField(Row& row, std::string_view name);
    /// The cell's value as T, or T's default when the cell or its value is missing.
    template <class T>
    static T GetTableFieldValue(const Row& row, std::string_view name) {
        const TableField* field = GetTableField(row, name);
        T result{};
        if (field && !field->value.IsEmpty()) {
            result = field->value.As<T>();
        }
        return result;
    }
    /// Copies each cell into the record's described field of the same name. A value that does not fit is logged.
    static void FieldToDataBase(const Row& row, const engine::Class& recordClass, void* record);
};

}  // namespace SkillsEditor
