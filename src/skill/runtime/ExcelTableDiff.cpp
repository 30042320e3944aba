/*
 * Fills the table cells that follow from a skill's plug-ins, and sorts column types into int and
 * float by name. FieldUpdate is the entry point: it finds the column in kColumns and stores either
 * the text that _GetRangeData gathers or the column's default. _GetRangeData in turn asks the
 * range plug-ins of one action group for their values and joins them. The type tests read the
 * static lists s_intName and s_floatName at each call, so a change to those lists changes the
 * answers at once.
 */
#include "skill/runtime/ExcelTableDiff.h"

#include "engine/base/Text.h"
#include "skill/plugins/indicators/AttackRangePlugins.h"
#include "skill/runtime/ITableFieldGetValue.h"
#include "skill/runtime/SkillData.h"
#include "skill/runtime/TableField.h"

using namespace engine;
using SkillsEditor::Framework::PluginBase;
using SkillsEditor::Framework::SkillData;
using SkillsEditor::Framework::TableField;

namespace SkillsEditor::Difference {

namespace {

constexpr int kRangeGroup = 2;

// Compares whole names without regard to case: "UINT" matches "uint", but "int[]" does not match
// "int". An empty list matches nothing.
bool IsOneOf(std::string_view typeName, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (Text::EqualsIgnoreCase(typeName, name)) {
            return true;
        }
    }
    return false;
}

// Goes by the described class of the object itself, not by the static type PluginBase, which would
// be the same for every plug-in.
bool IsRangePlugin(const PluginBase& plugin) {
    const Class& type = ClassOf<PluginBase>().GetFacts().classOf(&plugin);
    return type.IsA(ClassOf<Plugin::AttackRangeCirclePlugin>()) ||
           type.IsA(ClassOf<Plugin::AttackRangeRectanglePlugin>()) || type.IsA(ClassOf<Plugin::AttackPositionPlugin>());
}

}  // namespace

bool ExcelTableDiff::IsIntType(std::string_view typeName) {
    return IsOneOf(typeName, s_intName);
}

bool ExcelTableDiff::IsFloatType(std::string_view typeName) {
    return IsOneOf(typeName, s_floatName);
}

// Notes and columns that are not in kColumns keep their value. The name is matched without regard
// to case, so "casttime" is reset to "0" like "CastTime".
void ExcelTableFieldPluginUpdate::FieldUpdate(TableField& column, const SkillData& skill,
                                              std::vector<TableField>& /*row*/) {
    if (column.isNote) {
        return;
    }
    for (const DerivedColumn& derived : kColumns) {
        if (!Text::EqualsIgnoreCase(column.name, derived.name)) {
            continue;
        }
        // The gathered text is stored directly as the value, without passing through
        // setStringToValue. With no range text, control falls through and the column gets its
        // default "{}".
        if (derived.name == kRangeData) {
            if (std::optional<std::string> range = _GetRangeData(skill, column.name)) {
                column.value = std::move(*range);
                return;
            }
        }
        column.setStringToValue(std::string(derived.defaultText));
        return;
    }
}

// Two range plug-ins that answer "1,2" and "3" give "{1,2,3}", in the order in which the group
// lists them.
std::optional<std::string> ExcelTableFieldPluginUpdate::_GetRangeData(const SkillData& skill,
                                                                      std::string_view columnName) {
    const std::shared_ptr<Framework::TimeGroup> group = skill.GetTimeGroup(kRangeGroup);
    if (!group) {
        return std::nullopt;
    }
    // Plug-ins are asked with the lower-case name, so "RangeData" reaches them as "rangedata".
    const std::string key = Text::ToLower(columnName);
    std::string text;
    for (PluginBase* plugin : group->GetFieldPlugins()) {
        auto* source = dynamic_cast<Framework::ITableFieldGetValue*>(plugin);
        // A plug-in has to pass all three tests: it can give table values, it is a range kind, and
        // it has a track, which is dereferenced below.
        if (!source || !IsRangePlugin(*plugin) || !plugin->m_timeData) {
            continue;
        }
        if (!text.empty()) {
            text += ",";
        }
        text += source->GetTableFieldValue(plugin->m_timeData->GetTimeDataStr(), key, {}).value_or(std::string());
    }
    // Returning none instead of "{}" leaves the choice of the default to FieldUpdate.
    if (text.empty()) {
        return std::nullopt;
    }
    return "{" + text + "}";
}

std::optional<std::string> ExcelTableFieldPluginUpdate::_GetPluginToFieldValue(const SkillData&, std::string_view) {
    return std::nullopt;
}

// The quoted names are registered apart from the C++ identifiers, so renaming a member does not
// rename what is looked up by string.
void ExcelTableDiff::Describe(ClassBuilder<ExcelTableDiff>& type) {
    type.Field("s_execlTableName", &ExcelTableDiff::s_execlTableName, Scripted)
        .Field("s_excelPlayDataName", &ExcelTableDiff::s_excelPlayDataName, Scripted)
        .Field("s_excelTableSkillResouceId", &ExcelTableDiff::s_excelTableSkillResouceId, Scripted)
        .Field("s_excelTableFieldNameId", &ExcelTableDiff::s_excelTableFieldNameId, Scripted)
        .Field("s_excelTableFieldNameSkillName", &ExcelTableDiff::s_excelTableFieldNameSkillName, Scripted)
        .Field("s_intName", &ExcelTableDiff::s_intName, Scripted)
        .Field("s_floatName", &ExcelTableDiff::s_floatName, Scripted)
        .Method("IsIntType", &ExcelTableDiff::IsIntType, Scripted)
        .Method("IsFloatType", &ExcelTableDiff::IsFloatType, Scripted);
}

void ExcelTableFieldPos::Describe(ClassBuilder<ExcelTableFieldPos>& type) {
    type.Field("NumberTitle", &ExcelTableFieldPos::NumberTitle, Scripted)
        .Field("NumberName", &ExcelTableFieldPos::NumberName, Scripted)
        .Field("NumberType", &ExcelTableFieldPos::NumberType, Scripted)
        .Field("NumberValue", &ExcelTableFieldPos::NumberValue, Scripted)
        .Field("EditorName", &ExcelTableFieldPos::EditorName, Scripted)
        .Field("EditorType", &ExcelTableFieldPos::EditorType, Scripted)
        .Field("EditorValue", &ExcelTableFieldPos::EditorValue, Scripted);
}

void ExcelTableFieldPluginUpdate::Describe(ClassBuilder<ExcelTableFieldPluginUpdate>& type) {
    type.Method("FieldUpdate", &ExcelTableFieldPluginUpdate::FieldUpdate, Scripted)
        .Method("_GetRangeData", &ExcelTableFieldPluginUpdate::_GetRangeData, Scripted)
        .Method("_GetPluginToFieldValue", &ExcelTableFieldPluginUpdate::_GetPluginToFieldValue, Scripted);
}

}  // namespace SkillsEditor::Difference
