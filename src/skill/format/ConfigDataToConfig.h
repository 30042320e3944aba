#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"
#include "engine/object/Value.h"
#include "skill/format/ConfigData.h"

namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace SkillsEditor::Framework {

class AssetLoadQueue;
class DataBase;
class PluginBase;
class SkillData;
class TimeData;
class TimeGroup;
class TimeGroupPluginLoadData;

/// Builds skill-model objects from a parsed skill, and converts stored values into run-time ones. In run mode groups,
/// tracks and plug-ins come from the class pools; in edit mode they are new and keep what only an editor shows. A
/// build runs to its end before the next one starts. Main thread only.
class ConfigDataToConfig {
    BRASK_CLASS(ConfigDataToConfig)

public:
    static ConfigDataToConfig& instance();
    static constexpr const char* _objName = "ConfigDataToCongigGameObjectNull";

    /// The run-time value of a stored field: asset paths resolve through the last build's queue.
    engine::Value GetField(const ConfigFields& field);
    engine::Handle<engine::Object> GetGameObjectValue(const std::string& path, uint8_t tag);
    /// The shared empty object that stands for templates a play does not load.
    engine::Handle<engine::GameObject> GetGameObjectNull();
    static int _ToEnumValue(const std::string& text, const engine::Type& enumType);

    std::shared_ptr<SkillData> GetSkillData(std::shared_ptr<SkillData> data, const std::string& base64);
    /// Fills `data` for editing once the skill's assets are loaded.
    void GetSkillDataConfig(std::shared_ptr<SkillData> data, std::shared_ptr<const ConfigSkillData> skillconfig);
    std::shared_ptr<SkillData> GetSkillData(std::shared_ptr<SkillData> data, const ConfigSkillData& skillData,
                                            std::shared_ptr<AssetLoadQueue> asset, bool isEdit);
    /// Null when the skill has no group of that id.
    std::shared_ptr<TimeGroup> GetSkillTimeGroup(const ConfigSkillData& skillData, int timeGroupId,
                                                 std::shared_ptr<AssetLoadQueue> asset, bool isEdit,
                                                 bool isLoadGameObject);

    std::shared_ptr<DataBase> _GetDataBase(const ConfigDataBase& record);
    std::shared_ptr<TimeGroup> _GetTimeGroup(const ConfigTimeGroup& group, bool isEdit);
    std::shared_ptr<TimeData> _GetTimeData(const ConfigTimeData& track, bool isEdit);
    std::shared_ptr<PluginBase> _GetPluginBase(const ConfigPlugin& plugin, bool isEdit);
    void _SetPluginFieldsValue(const std::shared_ptr<PluginBase>& plugin, const ConfigBase& block);

    std::shared_ptr<std::vector<std::shared_ptr<TimeGroupPluginLoadData>>> TempPluginLoadField;

private:
    std::shared_ptr<AssetLoadQueue> _asset;
    /// Queues of skills that wait for their assets, kept until they have called back.
    std::vector<std::shared_ptr<AssetLoadQueue>> m_loading;
    bool _isGameObject = true;
    engine::Handle<engine::GameObject> _objAsset;
};

/// Built action groups per skill and action group id, so that a second play of a group reuses the whole built group.
class SkillDataCacheManager {
    BRASK_CLASS(SkillDataCacheManager)

public:
    struct TimeGroupCache {
        std::deque<std::shared_ptr<TimeGroup>> freeList;
        int SkillID = 0;
        int TimeGroupID = 0;

        void Clear() { freeList.clear(); }
    };

    /// The oldest freed group of the skill and id, or a newly built one; null when the skill has no such group.
    static std::shared_ptr<TimeGroup> Get(const ConfigSkillData& skill, int timeGroupId);
    /// Resets the group, keeping its tracks and plug-ins, and keeps it for the next play.
    static void Free(const std::shared_ptr<TimeGroup>& group);
    /// Groups held for reuse.
    static int FreeCount();

private:
    static TimeGroupCache& Entry(int skillId, int timeGroupId);
    /// Skill id, then action group id.
    static std::unordered_map<int, std::unordered_map<int, TimeGroupCache>>& _dic();
    static constexpr std::size_t kCapacity = 50;
};

}  // namespace SkillsEditor::Framework
