#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Value.h"
#include "skill/runtime/ExcelTableDiff.h"

namespace SkillsEditor::Framework {

class DataBase;
class SkillData;

using Difference::ExcelTableDiff;

/// One cell of a planning-table row. Its value is typed by its column: int32 for the int types of `ExcelTableDiff`,
/// float for its float type, text otherwise, or empty.
struct TableField {
    BRASK_RECORD(TableField)

    std::string name;
    engine::Value value;
    std::string type;
    bool isNote = false;  ///< A comment column, which is never found by name.

    /// Parses the text by the column's type. Throws when it is no number of an int or float column.
    void setStringToValue(const std::string& text);
    /// Copies name, value and type into `other`; `isNote` stays.
    void Copy(TableField& other) const;
    /// The cell as its column types it. A script's number, which arrives as a double, becomes the int32 of an int
    /// column when it is whole, or the float of a float column; any other cell is given as it is.
    engine::Value TypedValue() const;
    /// Stores a value as the column types it: a number or a bool as the int32 of an int column (a fraction does not
    /// fit), a number as the float of a float column, a text in any other. False, with the cell as it was, when the
    /// value does not fit.
    bool SetFromValue(const engine::Value& newValue);
};

/// One row of the play-data table: the skill's binary form travels in `byteData` as Base64.
struct TablePlayData {
    BRASK_RECORD(TablePlayData)

    int id = 0;
    std::string name;
    std::string data;
    std::string byteData;
};

/// Keeps planning-table rows and the skills' game-data records in step.
class TableFieldUpdate {
    BRASK_CLASS(TableFieldUpdate)

public:
    using Row = std::vector<TableField>;

    /// The first column that is no note and whose name equals `name` ignoring case, or null.
    static const TableField* GetTableField(const Row& row, std::string_view name);
    static TableField* GetTableField(Row& row, std::string_view name);
    /// The typed cell: 0 or empty when the column is missing or its cell absent. Throws for a cell of another type.
    template <class T>
    static T GetTableFieldValue(const Row& row, std::string_view name) {
        const TableField* field = GetTableField(row, name);
        if (!field || field->value.IsEmpty()) {
            return T{};
        }
        const engine::Value cell = field->TypedValue();
        if (const T* held = cell.GetIf<T>()) {
            return *held;
        }
        ThrowWrongCell(*field, engine::TypeOf<T>());
    }

    /// Stores each cell in the record's field of the same name. A cell of another kind than its field is logged.
    static void FieldToDataBase(const Row& row, DataBase& record);
    /// Copies the record's fields into the row, but fields marked `EditorNoAttribute` from the row into the record.
    static void DataBaseToField(Row& row, DataBase& record);
    static void FieldToDataBaseList(const Row& row, const SkillData& skill);
    static void DataBaseListToField(Row& row, const SkillData& skill);
    /// Recomputes the derived columns of every row of the skill, then copies its records into its selected row.
    static void Update(const SkillData& skill);

private:
    [[noreturn]] static void ThrowWrongCell(const TableField& field, const engine::Type& wanted);
};

}  // namespace SkillsEditor::Framework
