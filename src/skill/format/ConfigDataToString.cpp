/*
 * Writes a parsed skill as indented text, with start and end markers around the skill, its groups,
 * tracks and plug-ins. GetSkill drives the nested walk and writes the counts, while WriteEntries
 * prints the fields of one block and TextOf turns a single value into text. It reads the stored
 * data directly, so paths appear as stored and no asset is loaded.
 */
#include "skill/format/ConfigDataToString.h"

#include <iterator>

#include "skill/format/ConfigData.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

constexpr const char* kLineEnd = "\r\n";
// Indexed by the stored list type, so the order must follow those numbers: 0 is "null", 3 is
// "uint" and 9 is "GameObject".
constexpr const char* kListKinds[] = {"null",   "long", "int",    "uint",    "float",
                                      "double", "bool", "string", "Vector3", "GameObject"};

std::string TextOf(const Value& value) {
    if (value.IsEmpty()) {
        return "null";
    }
    // A value that cannot be converted to a string is shown by its type name, so one odd field
    // does not abort the dump.
    try {
        return value.As<std::string>();
    } catch (const std::exception&) {
        return std::string(value.GetType()->Name());
    }
}

// A list of type 9 with paths "a" and "b" gives a heading with List(GameObject : 2), the rows "0 :
// a" and "1 : b" indented two further spaces, then List_End and a blank line. The indent must not
// be negative, as it is cast to an unsigned length.
void WriteEntries(std::string& out, const ConfigFieldMap& fields, int indent) {
    const std::string pad(static_cast<size_t>(indent), ' ');
    for (const auto& [name, field] : fields) {
        const ConfigListData* list = field.value.GetIf<ConfigListData>();
        if (!list) {
            out += pad + std::string(name) + " : " + TextOf(field.value) + kLineEnd;
            continue;
        }
        const Type* listType = list->list.GetType();
        // A list without a value or without list access counts as 0, which also keeps the loop
        // below from using listType when it is null.
        const size_t count = listType && listType->list ? listType->list->size(list->list.Address()) : 0;
        // Types past the end of the table print as "null" instead of reading outside it.
        const char* kind = list->type < std::size(kListKinds) ? kListKinds[list->type] : "null";
        out += pad + std::string(name) + " : List(" + kind + " : " + std::to_string(count) + ")" + kLineEnd;
        for (size_t i = 0; i < count; ++i) {
            // Provides storage of the element type for get() to fill, so the loop needs no case
            // for each kind of list.
            Value element(*listType->element, nullptr);
            listType->list->get(list->list.Address(), i, element.Address());
            out += pad + "  " + std::to_string(i) + " : " + TextOf(element) + kLineEnd;
        }
        out += pad + "List_End" + kLineEnd + kLineEnd;
    }
}

}  // namespace

std::string ConfigDataToString::GetSkill(const ConfigSkillData& skill) {
    // One operand must be a std::string, because two C strings cannot be joined with +.
    std::string out = std::string("SkillData_Start") + kLineEnd + kLineEnd;
    WriteEntries(out, skill.m_fields, 2);
    out +=
        std::string(kLineEnd) + "  DataBase_Count : " + std::to_string(skill.m_dataList.size()) + kLineEnd + kLineEnd;
    // Only the name of a data record is printed, not its contents.
    for (const ConfigDataBase& record : skill.m_dataList) {
        out += "    DataBase_Name : " + record.name + kLineEnd + kLineEnd;
    }
    out += std::string(kLineEnd) + "  TimeGroup_Count : " + std::to_string(skill.m_timeGroupList.size()) + kLineEnd +
           kLineEnd;
    for (const ConfigTimeGroup& group : skill.m_timeGroupList) {
        out += std::string("    TimeGroup_Start") + kLineEnd + kLineEnd;
        WriteEntries(out, group.m_fields, 6);
        out += std::string(kLineEnd) + "      TimeData_Count : " + std::to_string(group.m_listTimeData.size()) +
               kLineEnd + kLineEnd;
        for (const ConfigTimeData& track : group.m_listTimeData) {
            out += std::string("      TimeData_Start") + kLineEnd + kLineEnd;
            WriteEntries(out, track.m_fields, 8);
            out += std::string(kLineEnd) + "        Plugin_Count : " + std::to_string(track.m_listPlugin.size()) +
                   kLineEnd + kLineEnd;
            for (const ConfigPlugin& plugin : track.m_listPlugin) {
                out += std::string("        Plugin_Start") + kLineEnd + kLineEnd;
                WriteEntries(out, plugin.m_fields, 10);
                // The plug-in's class fields follow its own fields at the same indent, with no
                // marker between the two blocks.
                WriteEntries(out, plugin.m_pluginFields.m_fields, 10);
                out += std::string("        Plugin_End") + kLineEnd + kLineEnd;
            }
            out += std::string("      TimeData_End") + kLineEnd + kLineEnd;
        }
        out += std::string("    TimeGroup_End") + kLineEnd + kLineEnd;
    }
    return out + "SkillData_End" + kLineEnd + kLineEnd;
}

void ConfigDataToString::Describe(ClassBuilder<ConfigDataToString>& type) {
    type.Method("GetSkill", &ConfigDataToString::GetSkill, Scripted);
}

}  // namespace SkillsEditor::Framework
