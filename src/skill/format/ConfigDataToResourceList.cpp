/*
 * Walks a parsed skill from groups down to plug-in fields and collects the asset paths to load.
 * The list is passed by value and moved from step to step, so it is extended without being copied.
 * GetLoadSkillList also sets the counter and flags that the lower steps read, and clears them at
 * the end. With the hit adjustment on, paths of one chosen group are repeated according to the
 * number of attack events counted in the walk.
 */
#include "skill/format/ConfigDataToResourceList.h"

#include "skill/runtime/Difference.h"

using namespace engine;

namespace SkillsEditor::Framework {

ConfigDataToResourceList& ConfigDataToResourceList::instance() {
    static auto& lists = *new ConfigDataToResourceList();
    return lists;
}

// One id per group in stored order, with duplicates kept.
std::vector<int> ConfigDataToResourceList::GetTimeGroupID(const ConfigSkillData& skill) const {
    std::vector<int> ids;
    for (const ConfigTimeGroup& group : skill.m_timeGroupList) {
        ids.push_back(group.GetConfigFields("number").Get<int>());
    }
    return ids;
}

std::vector<std::string> ConfigDataToResourceList::GetLoadSkillList(const ConfigSkillData& skill, int groupID) {
    std::vector<std::string> list;
    list.reserve(15);
    // Counter and flags belong to the shared instance, so they are set anew here; a count left
    // from another skill would inflate the repeats.
    _AttackPluginNum = 0;
    _IsGameObjectCacheLoadHit = false;
    _IsGameObjectCacheHitAdjustment = Difference::Difference::IsGameObjectCacheHitAdjustment;
    const ConfigTimeGroup* setAside = nullptr;
    for (const ConfigTimeGroup& group : skill.m_timeGroupList) {
        if (groupID == -1) {
            // The hit group is held back because its repeat count depends on attack events in all
            // the other groups, including those stored after it. This happens only when the whole
            // skill is listed; a request for a single group lists each path once per reference.
            if (_IsGameObjectCacheHitAdjustment && group.ID == Difference::Difference::GameObjectCacheHitTimeGroupId) {
                setAside = &group;
                continue;
            }
        } else if (group.ID != groupID) {
            continue;
        }
        list = GetLoadTimeGroupList(group, std::move(list));
    }
    if (setAside) {
        // Raised only now, so paths from the groups already walked were not repeated.
        _IsGameObjectCacheLoadHit = true;
        list = GetLoadTimeGroupList(*setAside, std::move(list));
    }
    _AttackPluginNum = 0;
    _IsGameObjectCacheLoadHit = false;
    _IsGameObjectCacheHitAdjustment = false;
    return list;
}

std::vector<std::string> ConfigDataToResourceList::GetLoadTimeGroupList(const ConfigTimeGroup& group,
                                                                        std::vector<std::string> list) {
    for (const ConfigTimeData& track : group.m_listTimeData) {
        list = GetLoadTimeLineList(track, std::move(list));
    }
    return list;
}

std::vector<std::string> ConfigDataToResourceList::GetLoadTimeLineList(const ConfigTimeData& track,
                                                                       std::vector<std::string> list) {
    for (const ConfigPlugin& plugin : track.m_listPlugin) {
        list = GetLoadPluginBaseList(plugin, std::move(list), track);
    }
    return list;
}

void ConfigDataToResourceList::AddPath(std::vector<std::string>& list, const std::string& path) const {
    // If attack plug-ins on two tracks have 2 and 1 event frames, the counter is 3 and a path in
    // the hit group is added three times. A counter of 0 or 1 still adds it once.
    const int times = _IsGameObjectCacheLoadHit && _AttackPluginNum > 1 ? _AttackPluginNum : 1;
    for (int i = 0; i < times; ++i) {
        list.push_back(path);
    }
}

std::vector<std::string> ConfigDataToResourceList::GetLoadPluginBaseList(const ConfigPlugin& plugin,
                                                                         std::vector<std::string> list,
                                                                         const ConfigTimeData& track) {
    // The count is raised before this plug-in's own paths are added, so an attack plug-in inside
    // the hit group already affects them.
    if (_IsGameObjectCacheHitAdjustment &&
        plugin.GetConfigFields("Name").Get<std::string>() == Difference::Difference::GameObjectCacheAttackPluginName) {
        const ConfigFields& frames = track.GetConfigFields("m_eventFrame");
        // Inside this block `list` is the stored frame list and hides the output parameter. Frames
        // held as anything but 32-bit integers add nothing to the count.
        if (const ConfigListData* list = frames.value.GetIf<ConfigListData>()) {
            if (const auto* values = list->list.GetIf<std::vector<int32_t>>()) {
                _AttackPluginNum += static_cast<int>(values->size());
            }
        }
    }
    for (const auto& [name, field] : plugin.m_pluginFields.m_fields) {
        const auto tag = static_cast<ValueTag>(field.type);
        if (tag == ValueTag::GameObject || tag == ValueTag::AudioClip || tag == ValueTag::Material) {
            AddPath(list, field.Get<std::string>());
        } else if (tag == ValueTag::List) {
            const ConfigListData* stored = field.value.GetIf<ConfigListData>();
            // Other list kinds hold plain values and no paths, so they are skipped.
            if (stored && stored->type == static_cast<uint8_t>(ListKind::GameObject)) {
                for (const std::string& path : *stored->list.GetIf<std::vector<std::string>>()) {
                    AddPath(list, path);
                }
            }
        }
    }
    return list;
}

// The per-group, per-track and per-plug-in steps are not registered, since they rely on state that
// GetLoadSkillList prepares.
void ConfigDataToResourceList::Describe(ClassBuilder<ConfigDataToResourceList>& type) {
    type.Method("instance", &ConfigDataToResourceList::instance, Scripted)
        .Method("GetSkillID", &ConfigDataToResourceList::GetSkillID, Scripted)
        .Method("GetTimeGroupID", &ConfigDataToResourceList::GetTimeGroupID, Scripted)
        .Method("GetLoadSkillList", &ConfigDataToResourceList::GetLoadSkillList, Scripted);
}

}  // namespace SkillsEditor::Framework
