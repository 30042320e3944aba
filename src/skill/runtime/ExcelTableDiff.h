#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ClassBuilder.h"

namespace SkillsEditor::Framework {
class SkillData;
struct TableField;
}  // namespace SkillsEditor::Framework

namespace SkillsEditor::Difference {

/// The planning tables' vocabulary: their names, the columns that tie a row to a skill, and the column types.
class ExcelTableDiff {
    BRASK_CLASS(ExcelTableDiff)

public:
    static inline std::string s_execlTableName = "skillResource";
    static inline std::string s_excelPlayDataName = "skillPlayData";
    static inline std::string s_excelTableSkillResouceId = "resourceId";
    static inline std::string s_excelTableFieldNameId = "editId";
    static inline std::string s_excelTableFieldNameSkillName = "name";
    /// Column types whose cells are int32.
    static inline std::vector<std::string> s_intName = {"int", "uint", "bool"};
    /// Column types whose cells are float.
    static inline std::vector<std::string> s_floatName = {"float"};

    static bool IsIntType(std::string_view typeName);
    static bool IsFloatType(std::string_view typeName);
};

/// 1-based row numbers of a table sheet, and of the editor's own sheet.
class ExcelTableFieldPos {
    BRASK_CLASS(ExcelTableFieldPos)

public:
    static constexpr int NumberTitle = 1;
    static constexpr int NumberName = 2;
    static constexpr int NumberType = 3;
    static constexpr int NumberValue = 5;
    static constexpr int EditorName = 2;
    static constexpr int EditorType = 3;
    static constexpr int EditorValue = 5;
};

/// The columns that a skill's plug-ins decide: reset to their default on every update, and "RangeData" computed from
/// the range plug-ins of action group 2.
class ExcelTableFieldPluginUpdate {
    BRASK_CLASS(ExcelTableFieldPluginUpdate)

public:
    struct DerivedColumn {
        std::string_view name;
        std::string_view defaultText;
    };
    static constexpr std::string_view kRangeData = "RangeData";
    static constexpr DerivedColumn kColumns[] = {
        {"PreparationTimes", "0"}, {"CastTime", "0"},    {"ReleaseTime", "[]"},
        {"ReleaseInterval", "[]"}, {"recoverTime", "0"}, {kRangeData, "{}"},
    };

    /// Resets or recomputes `column` when it is a derived column; leaves any other alone. Throws when the default
    /// does not parse as the column's type.
    static void FieldUpdate(Framework::TableField& column, const Framework::SkillData& skill,
                            std::vector<Framework::TableField>& row);
    /// "{" + the range plug-ins' table values of action group 2 + "}", or none without any.
    static std::optional<std::string> _GetRangeData(const Framework::SkillData& skill, std::string_view columnName);
    /// No plug-in decides another column.
    static std::optional<std::string> _GetPluginToFieldValue(const Framework::SkillData& skill,
                                                             std::string_view columnName);
};

}  // namespace SkillsEditor::Difference
