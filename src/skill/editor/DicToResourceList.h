#pragma once

#include <string>
#include <vector>

#include "skill/editor/JsonToDictionary.h"

namespace SkillsEditor::Framework {

/// Walks a skill object of the editor's skill JSON and lists the asset urls that must load before the skill can be
/// built: the "GameObject" and "AudioClip" values of its plug-ins, in document order, repeats kept.
class DicToResourceList {
    BRASK_CLASS(DicToResourceList)

public:
    static DicToResourceList& instance();

    int _skillId = 0;  ///< The skill being walked, for warnings.
    int _groupId = 0;  ///< The action group being walked, for warnings.

    int GetSkillID(const Dic& skill) const;
    std::vector<int> GetTimeGroupID(const Dic& skill) const;
    /// The urls of every action group for `groupId` -1, else of the groups with that number.
    std::vector<std::string> GetLoadSkillList(const Dic& skill, int groupId);
    void GetLoadTimeGroupList(const Dic& group, std::vector<std::string>& urls);
    void GetLoadTimeLineList(const Dic& track, std::vector<std::string>& urls);
    void GetLoadPluginBaseList(const Dic& plugin, std::vector<std::string>& urls);
    void GetLoadPluginBaseFieldsList(const Dic& fields, std::vector<std::string>& urls);
    void Field(const Texts& pair, std::vector<std::string>& urls) const;
    void FieldList(const Dic& list, std::vector<std::string>& urls) const;
    void FieldListValue(const Texts& data, std::vector<std::string>& urls) const;
    static bool isFieldLoad(std::string_view typeName);

private:
    void WarnUnset() const;
};

}  // namespace SkillsEditor::Framework
