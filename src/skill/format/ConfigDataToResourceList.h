#pragma once

#include <string>
#include <vector>

#include "skill/format/ConfigData.h"

namespace SkillsEditor::Framework {

/// The asset paths that a parsed skill refers to, per skill and per action group, in stream order. A path referred
/// to twice is listed twice.
class ConfigDataToResourceList {
    BRASK_CLASS(ConfigDataToResourceList)

public:
    static ConfigDataToResourceList& instance();

    int GetSkillID(const ConfigSkillData& skill) const { return skill.SkillID; }
    std::vector<int> GetTimeGroupID(const ConfigSkillData& skill) const;
    /// For all groups with -1.
    std::vector<std::string> GetLoadSkillList(const ConfigSkillData& skill, int groupID);
    std::vector<std::string> GetLoadTimeGroupList(const ConfigTimeGroup& group, std::vector<std::string> list);
    std::vector<std::string> GetLoadTimeLineList(const ConfigTimeData& track, std::vector<std::string> list);
    std::vector<std::string> GetLoadPluginBaseList(const ConfigPlugin& plugin, std::vector<std::string> list,
                                                   const ConfigTimeData& track);

private:
    void AddPath(std::vector<std::string>& list, const std::string& path) const;

    std::vector<int> _listGroupId;
    int _AttackPluginNum = 1;
    bool _IsGameObjectCacheLoadHit = false;
    bool _IsGameObjectCacheHitAdjustment = false;
};

}  // namespace SkillsEditor::Framework
