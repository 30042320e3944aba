/*
 * Walks a skill tree level by level, from the skill through its action groups, tracks and plug-ins
 * down to the plug-ins' fields, and appends each asset url it finds to one vector handed down by
 * reference. The two ids in the object record where the walk is, and WarnUnset reads them to say
 * which skill and group hold an unset asset. They are shared state of a single object, so two
 * walks must not overlap.
 */
#include "skill/editor/DicToResourceList.h"

#include "engine/base/Log.h"
#include "skill/editor/ConfigToJson.h"
#include "skill/editor/ScriptTree.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

using J = JsonToDictionary;

}  // namespace

DicToResourceList& DicToResourceList::instance() {
    static auto& lister = *new DicToResourceList();
    return lister;
}

int DicToResourceList::GetSkillID(const Dic& skill) const {
    return J::IntAt(skill, "number");
}

// Gives one number per group in document order, repeats included. These are the numbers that
// GetLoadSkillList accepts as its groupId.
std::vector<int> DicToResourceList::GetTimeGroupID(const Dic& skill) const {
    std::vector<int> ids;
    for (const Value& group : J::ListAt(skill, "timeGroupLine")) {
        ids.push_back(J::IntAt(group.As<Dic>(), "number"));
    }
    return ids;
}

std::vector<std::string> DicToResourceList::GetLoadSkillList(const Dic& skill, int groupId) {
    std::vector<std::string> urls;
    // Stored before the walk because the warnings raised at field level have no other way to know
    // the skill.
    _skillId = GetSkillID(skill);
    for (const Value& element : J::ListAt(skill, "timeGroupLine")) {
        const Dic* group = element.GetIf<Dic>();
        // Checked before the number filter, so a bad element stops the call even when only another
        // group was asked for. The urls gathered so far are lost with the exception.
        if (!group) {
            throw std::invalid_argument("The skill document's \"timeGroupLine\" holds something other than objects.");
        }
        // The loop does not stop at the first match: with groups numbered 1, 2 and 2, a groupId of
        // 2 walks the last two, and a number that no group has gives an empty list.
        if (groupId == -1 || J::IntAt(*group, "number") == groupId) {
            GetLoadTimeGroupList(*group, urls);
        }
    }
    return urls;
}

void DicToResourceList::GetLoadTimeGroupList(const Dic& group, std::vector<std::string>& urls) {
    // Must be set before the tracks are walked, so that a warning names this group and not the one
    // before it.
    _groupId = J::IntAt(group, "number");
    for (const Value& track : J::ListAt(group, "timeLine")) {
        GetLoadTimeLineList(track.As<Dic>(), urls);
    }
}

void DicToResourceList::GetLoadTimeLineList(const Dic& track, std::vector<std::string>& urls) {
    for (const Value& plugin : J::ListAt(track, "pluginBase")) {
        GetLoadPluginBaseList(plugin.As<Dic>(), urls);
    }
}

void DicToResourceList::GetLoadPluginBaseList(const Dic& plugin, std::vector<std::string>& urls) {
    GetLoadPluginBaseFieldsList(J::MapAt(plugin, "GetFields"), urls);
}

void DicToResourceList::GetLoadPluginBaseFieldsList(const Dic& fields, std::vector<std::string>& urls) {
    for (const auto& [name, value] : fields) {
        // A scalar is a pair of text and type name, such as a url followed by "AudioClip", while a
        // list field is an object. Any other shape is ignored without an error.
        if (const Texts* pair = value.GetIf<Texts>(); pair && pair->size() == 2) {
            Field(*pair, urls);
        } else if (const Dic* list = value.GetIf<Dic>()) {
            FieldList(*list, urls);
        }
    }
}

// Reads both entries by index, so the pair must hold at least two; GetLoadPluginBaseFieldsList
// checks this before calling.
void DicToResourceList::Field(const Texts& pair, std::vector<std::string>& urls) const {
    // The type is tested before the null marker, so an unset field of another type, such as a
    // string, raises no warning.
    if (!isFieldLoad(pair[1])) {
        return;
    }
    if (pair[0] == ConfigToJson::NULL_STRING) {
        WarnUnset();
        return;
    }
    urls.push_back(pair[0]);
}

void DicToResourceList::FieldList(const Dic& list, std::vector<std::string>& urls) const {
    const auto dataType = list.find("dataType");
    // A missing "dataType" and one that is not a string both end as null here, and the list is
    // then skipped like one of a type that needs no loading.
    const std::string* type = dataType != list.end() ? dataType->second.GetIf<std::string>() : nullptr;
    if (!type || !isFieldLoad(*type)) {
        return;
    }
    const auto data = list.find("Data");
    if (data != list.end()) {
        FieldListValue(J::TextsOf(data->second, "Data"), urls);
    }
}

void DicToResourceList::FieldListValue(const Texts& data, std::vector<std::string>& urls) const {
    for (const std::string& url : data) {
        if (url == ConfigToJson::NULL_STRING) {
            WarnUnset();
            return;
        }
        urls.push_back(url);
    }
}

// The match is exact and case-sensitive. Both the scalar and the list path ask here, so a further
// loadable type needs adding in this one place.
bool DicToResourceList::isFieldLoad(std::string_view typeName) {
    return typeName == "GameObject" || typeName == "AudioClip";
}

// Only logs, so the walk goes on. The ids are whatever the members hold: a script that starts at a
// track or plug-in gets those of the last walk, or 0 if nothing has set them.
void DicToResourceList::WarnUnset() const {
    Log::Warning("[Skill Edit] 技能ID：" + std::to_string(_skillId) + " 动作组：" + std::to_string(_groupId) +
                 "  资源对象没有设置！");
}

void DicToResourceList::Describe(ClassBuilder<DicToResourceList>& type) {
    type.Method("instance", &DicToResourceList::instance, Scripted)
        .Field("_skillId", &DicToResourceList::_skillId, Scripted)
        .Field("_groupId", &DicToResourceList::_groupId, Scripted)
        // A script's tree is its own tables, taken apart before it is walked. A script passes the table of urls
        // gathered so far, and the level's are added to it.
        .Extension("GetSkillID", &ScriptTree::Call<&DicToResourceList::GetSkillID>::Run, Scripted)
        .Extension("GetTimeGroupID", &ScriptTree::Call<&DicToResourceList::GetTimeGroupID>::Run, Scripted)
        .Extension("GetLoadSkillList", &ScriptTree::Call<&DicToResourceList::GetLoadSkillList>::Run, Scripted)
        .Extension("GetLoadTimeGroupList", &ScriptTree::Call<&DicToResourceList::GetLoadTimeGroupList>::Run, Scripted)
        .Extension("GetLoadTimeLineList", &ScriptTree::Call<&DicToResourceList::GetLoadTimeLineList>::Run, Scripted)
        .Extension("GetLoadPluginBaseList", &ScriptTree::Call<&DicToResourceList::GetLoadPluginBaseList>::Run, Scripted)
        .Extension("GetLoadPluginBaseFieldsList",
                   &ScriptTree::Call<&DicToResourceList::GetLoadPluginBaseFieldsList>::Run, Scripted)
        .Method("Field", &DicToResourceList::Field, Scripted)
        .Extension("FieldList", &ScriptTree::Call<&DicToResourceList::FieldList>::Run, Scripted)
        .Method("FieldListValue", &DicToResourceList::FieldListValue, Scripted)
        .Method("isFieldLoad", &DicToResourceList::isFieldLoad, Scripted);
}

}  // namespace SkillsEditor::Framework
