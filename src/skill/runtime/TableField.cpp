/*
 * Moves values between planning-table cells, text and the fields of game-data records, with the
 * column's type string deciding which kind a cell holds. Cells on their way to a record or a
 * script pass through `TypedValue`, and record values on their way to a cell pass through
 * `SetFromValue`. Columns and fields are paired by name, ignoring case, and a pair whose kinds
 * differ is logged and left unchanged. `TableFieldUpdate::Update` joins these steps for one skill,
 * and `DataControl::UpdateSkillsTable` runs it for each skill that is loaded.
 */
#include "skill/runtime/TableField.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/PluginBase.h"
#include "skill/runtime/SkillData.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

// Accepts the text only when the whole of it is one number in range. `std::from_chars` takes
// neither leading blanks nor a plus sign, so both are removed first: " +7 " gives 7. For an int
// column "1.5" stops at the point and "12abc" at the letter, so both throw, as do an empty text
// and a lone "+".
template <class Number>
Number ParseNumber(const std::string& text, std::string_view columnType) {
    const std::string_view trimmed = Text::Trim(text);
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    if (begin != end && *begin == '+') {
        ++begin;
    }
    Number number{};
    const auto [stop, error] = std::from_chars(begin, end, number);
    if (begin == end || error != std::errc() || stop != end) {
        throw std::invalid_argument(
            Concat("the cell text \"", text, "\" is no number of a \"", columnType, "\" column"));
    }
    return number;
}

// Looks up the class of the record itself rather than using `DataBase`, so that callers walk the
// fields of the actual record type.
const Class& ClassOfRecord(const DataBase& record) {
    return ClassOf<DataBase>().GetFacts().classOf(&record);
}

// Serves the error log only. Kinds other than int, float and text give an empty string, so a
// fraction such as 2.5 that a script left in an int column is logged without its value but with
// its type name.
std::string CellText(const Value& cell) {
    if (const int* number = cell.GetIf<int>()) {
        return ToText(*number);
    }
    if (const float* number = cell.GetIf<float>()) {
        return ToText(*number);
    }
    if (const std::string* text = cell.GetIf<std::string>()) {
        return *text;
    }
    return {};
}

std::string CellTypeName(const Value& cell) {
    return cell.IsEmpty() ? std::string() : PluginTypeCacheManager::TypeName(*cell.GetType());
}

// Used in both directions: the last two parts describe the cell when storing into a record, and
// the field's value when reading from one.
void LogWrongPair(const TableField& column, const Member& field, const Value& cell) {
    Log::Error(Concat("dataBase数据错误;", field.name, ",", column.type, ",",
                      PluginTypeCacheManager::TypeName(*field.type), ",", CellText(cell), ",", CellTypeName(cell)));
}

/// A cell goes only into a field of its own kind: int32 into int32, float into float, text into text.
bool FitsField(const Value& cell, const Member& field) {
    // There is no widening here: an int cell is refused by a float field, even though the number
    // would fit.
    switch (field.type->kind) {
        case TypeKind::Int32:
            return cell.GetIf<int>() != nullptr;
        case TypeKind::Float:
            return cell.GetIf<float>() != nullptr;
        case TypeKind::String:
            return cell.GetIf<std::string>() != nullptr;
        default:
            return false;
    }
}

void StoreCell(const TableField& column, const Member& field, DataBase& record) {
    // Typing comes before the test, since a script's 3.0 in an int column is still a double and
    // would be refused by an int32 field; typed, it is 3 and fits.
    const Value cell = column.TypedValue();
    if (!FitsField(cell, field)) {
        LogWrongPair(column, field, cell);
        return;
    }
    field.Set(&record, cell);
}

/// The field's value as a cell of the column's kind, or empty when it has none.
Value CellOfField(const TableField& column, const Member& field, DataBase& record) {
    const Value value = field.Get(&record);
    TableField typed = column;
    // Works on a copy, so the row is untouched if the value does not fit. `SetFromValue` also
    // succeeds for an empty value, which is why emptiness is tested separately.
    if (typed.SetFromValue(value) && !typed.value.IsEmpty()) {
        return typed.value;
    }
    LogWrongPair(column, field, value);
    return {};
}

}  // namespace

// A parse error is thrown before the assignment, so the cell keeps its old value. Number texts are
// trimmed, while other texts are stored exactly as given.
void TableField::setStringToValue(const std::string& text) {
    if (ExcelTableDiff::IsIntType(type)) {
        value = ParseNumber<int>(text, type);
    } else if (ExcelTableDiff::IsFloatType(type)) {
        value = ParseNumber<float>(text, type);
    } else {
        value = text;
    }
}

Value TableField::TypedValue() const {
    const double* number = value.GetIf<double>();
    if (!number) {
        return value;
    }
    // The range is tested before the cast because casting a double outside the int range is
    // undefined. 5.0 becomes 5, whereas 5.5, 2147483648.0 and NaN fall through and are returned as
    // doubles.
    if (ExcelTableDiff::IsIntType(type) && *number == std::trunc(*number) && *number >= INT32_MIN &&
        *number <= INT32_MAX) {
        return static_cast<int>(*number);
    }
    if (ExcelTableDiff::IsFloatType(type)) {
        return static_cast<float>(*number);
    }
    return value;
}

bool TableField::SetFromValue(const Value& newValue) {
    if (newValue.IsEmpty()) {
        value = Value();
        return true;
    }
    const Type& kind = *newValue.GetType();
    // A bool counts as a number for int and float columns alike; a text column takes neither.
    const bool isNumber = kind.IsNumber() || kind.kind == TypeKind::Bool;
    if (ExcelTableDiff::IsIntType(type)) {
        if (!isNumber) {
            return false;
        }
        const double number = ReadNumber(kind, newValue.Address());
        // NaN is refused here too, since it compares unequal to its own truncation.
        if (number != std::trunc(number) || number < INT32_MIN || number > INT32_MAX) {
            return false;
        }
        value = static_cast<int>(number);
        return true;
    }
    if (ExcelTableDiff::IsFloatType(type)) {
        if (!isNumber) {
            return false;
        }
        value = static_cast<float>(ReadNumber(kind, newValue.Address()));
        return true;
    }
    if (const std::string* text = newValue.GetIf<std::string>()) {
        value = *text;
        return true;
    }
    return false;
}

void TableField::Copy(TableField& other) const {
    other.name = name;
    other.value = value;
    other.type = type;
}

const TableField* TableFieldUpdate::GetTableField(const Row& row, std::string_view name) {
    for (const TableField& field : row) {
        if (!field.isNote && Text::EqualsIgnoreCase(field.name, name)) {
            // The pointer leads into the row's vector, so it is valid only until the row grows or
            // is destroyed. Of two columns with the same name, the later one is not reached.
            return &field;
        }
    }
    return nullptr;
}

TableField* TableFieldUpdate::GetTableField(Row& row, std::string_view name) {
    // The cast is sound because the row came in as non-const.
    return const_cast<TableField*>(GetTableField(static_cast<const Row&>(row), name));
}

void TableFieldUpdate::ThrowWrongCell(const TableField& field, const Type& wanted) {
    throw std::invalid_argument(Concat("the cell \"", field.name, "\" holds a ", CellTypeName(field.value), ", not a ",
                                       PluginTypeCacheManager::TypeName(wanted)));
}

void TableFieldUpdate::FieldToDataBase(const Row& row, DataBase& record) {
    for (const Member* field : ClassOfRecord(record).Fields()) {
        const TableField* column = GetTableField(row, field->name);
        // An empty cell leaves the record's value as it was; it does not reset the field.
        if (!column || column->value.IsEmpty()) {
            continue;
        }
        StoreCell(*column, *field, record);
    }
}

void TableFieldUpdate::DataBaseToField(Row& row, DataBase& record) {
    for (const Member* field : ClassOfRecord(record).Fields()) {
        TableField* column = GetTableField(row, field->name);
        if (!column) {
            continue;
        }
        if (!field->HasMark("EditorNoAttribute")) {
            Value cell = CellOfField(*column, *field, record);
            // Empty means that the value did not fit or was absent, and the cell then keeps what
            // it had.
            if (!cell.IsEmpty()) {
                column->value = std::move(cell);
            }
            continue;
        }
        // The designers own this field: the row's cell wins, and an absent number reads as zero of its kind.
        if (column->value.IsEmpty()) {
            if (ExcelTableDiff::IsIntType(column->type)) {
                // The zero is written to the row as well as to the record: a marked field holding
                // 12 with an empty int cell ends with 0 in both. An empty text cell changes
                // neither.
                column->value = 0;
            } else if (ExcelTableDiff::IsFloatType(column->type)) {
                column->value = 0.0f;
            } else {
                continue;
            }
        }
        StoreCell(*column, *field, record);
    }
}

// Each record sees the whole row, so a column whose name occurs in several records is stored in
// all of them.
void TableFieldUpdate::FieldToDataBaseList(const Row& row, const SkillData& skill) {
    for (const std::shared_ptr<DataBase>& record : skill.m_dataList) {
        FieldToDataBase(row, *record);
    }
}

// The order of the list matters: if two records have an unmarked field of the same name with 3 and
// 7, the cell ends as 7.
void TableFieldUpdate::DataBaseListToField(Row& row, const SkillData& skill) {
    for (const std::shared_ptr<DataBase>& record : skill.m_dataList) {
        DataBaseToField(row, *record);
    }
}

void TableFieldUpdate::Update(const SkillData& skill) {
    const std::vector<Row*> rows = DataControl::instance().GetTableRows(skill.number);
    // Derived columns are recomputed in all rows before any record is copied, so in the selected
    // row a record's value replaces a derived one of the same column. The row must not gain or
    // lose columns during the inner loop, which iterates over it.
    for (Row* row : rows) {
        for (TableField& column : *row) {
            Difference::ExcelTableFieldPluginUpdate::FieldUpdate(column, skill, *row);
        }
    }
    // With -1 no row is selected, and the work ends with the derived columns.
    if (skill.m_selectTableEditID == -1) {
        return;
    }
    for (Row* row : rows) {
        // A missing or empty id reads as 0 and so matches a selected id of 0, while an id cell
        // that is not an int throws. Only the first matching row is filled.
        if (GetTableFieldValue<int>(*row, ExcelTableDiff::s_excelTableFieldNameId) == skill.m_selectTableEditID) {
            DataBaseListToField(*row, skill);
            return;
        }
    }
}

// Empty slots are skipped. An exception from one skill passes through, so the skills after it are
// not updated in that run.
void DataControl::UpdateSkillsTable() {
    for (const std::shared_ptr<SkillData>& skill : m_skillData) {
        if (skill) {
            TableFieldUpdate::Update(*skill);
        }
    }
}

// `value` is exposed as a plain field, so a script's assignment bypasses `SetFromValue` and can
// leave a double in the cell; `TypedValue` settles its kind on reading.
void TableField::Describe(ClassBuilder<TableField>& type) {
    type.Field("name", &TableField::name, Scripted)
        .Field("value", &TableField::value, Scripted)
        .Field("type", &TableField::type, Scripted)
        .Field("isNote", &TableField::isNote, Scripted)
        .Method("setStringToValue", &TableField::setStringToValue, Scripted)
        .Method("Copy", &TableField::Copy, Scripted)
        .Method("SetFromValue", &TableField::SetFromValue, Scripted);
}

void TablePlayData::Describe(ClassBuilder<TablePlayData>& type) {
    type.Field("id", &TablePlayData::id, Scripted)
        .Field("name", &TablePlayData::name, Scripted)
        .Field("data", &TablePlayData::data, Scripted)
        .Field("byteData", &TablePlayData::byteData, Scripted);
}

namespace {

// Unlike the C++ template, this has no wanted type to check against, so a cell of any kind is
// returned and a missing column gives an empty value.
Value ScriptCellValue(const TableFieldUpdate::Row& row, const std::string& name) {
    const TableField* field = TableFieldUpdate::GetTableField(row, name);
    return field ? field->TypedValue() : Value();
}

/// A copy of the column: a script's row is a copy too.
std::optional<TableField> ScriptTableField(const TableFieldUpdate::Row& row, const std::string& name) {
    const TableField* field = TableFieldUpdate::GetTableField(row, name);
    return field ? std::optional<TableField>(*field) : std::nullopt;
}

}  // namespace

// The first two names are bound to the helpers above because the C++ versions are an overloaded
// pair and a template, neither of which has one address to register.
void TableFieldUpdate::Describe(ClassBuilder<TableFieldUpdate>& type) {
    type.Method("GetTableField", &ScriptTableField, Scripted)
        .Method("GetTableFieldValue", &ScriptCellValue, Scripted)
        .Method("FieldToDataBase", &TableFieldUpdate::FieldToDataBase, Scripted)
        .Method("DataBaseToField", &TableFieldUpdate::DataBaseToField, Scripted)
        .Method("FieldToDataBaseList", &TableFieldUpdate::FieldToDataBaseList, Scripted)
        .Method("DataBaseListToField", &TableFieldUpdate::DataBaseListToField, Scripted)
        .Method("Update", &TableFieldUpdate::Update, Scripted);
}

}  // namespace SkillsEditor::Framework
