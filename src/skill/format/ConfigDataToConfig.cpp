/*
 * Turns a parsed skill into live skill data, working down from groups to tracks to plug-ins and
 * setting plug-in fields by name through class reflection. The builder is one shared object: a
 * build first sets the asset queue and the template flag, and the field conversion beneath it
 * reads both, so builds must not interleave. For play with the skill data cache on, single asset
 * fields become pending loads in TempPluginLoadField, which the finished group takes over. For
 * editing, GetSkillDataConfig loads the assets first and builds from the queue's callback.
 * SkillDataCacheManager hands out freed groups before it asks the builder for a new one.
 */
#include "skill/format/ConfigDataToConfig.h"

#include <stdexcept>

#include "engine/base/Base64.h"
#include "engine/device/Application.h"
#include "engine/object/Enum.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "skill/format/ByteToConfigData.h"
#include "skill/format/ConfigDataToResourceList.h"
#include "skill/runtime/AssetLoadQueue.h"
#include "skill/runtime/Difference.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/SkillData.h"
#include "skill/runtime/SkillEditorClassManager.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

// Tags whose stored value is one asset path. A list of GameObject paths carries the List tag, so
// it fails this test and is resolved during the build even when single assets are deferred.
bool IsAssetTag(uint8_t tag) {
    return tag == static_cast<uint8_t>(ValueTag::GameObject) || tag == static_cast<uint8_t>(ValueTag::AudioClip) ||
           tag == static_cast<uint8_t>(ValueTag::Material);
}

}  // namespace

ConfigDataToConfig& ConfigDataToConfig::instance() {
    // Allocated on first use and never deleted, so the reference stays valid while other statics
    // are destroyed at exit.
    static auto& builder = *new ConfigDataToConfig();
    return builder;
}

// Tries the text as an enumerator name first and only then as a decimal number. With no enumerator
// of that name, "12" gives 12, while "12a" gives 0 because stoi uses two of the three characters.
int ConfigDataToConfig::_ToEnumValue(const std::string& text, const Type& enumType) {
    if (enumType.enumeration) {
        if (const std::optional<int64_t> value = enumType.enumeration->Find(text)) {
            return static_cast<int>(*value);
        }
    }
    // stoi throws on empty text, on text that does not start with a number and on values outside
    // int. These all become 0, so a caller cannot tell a failed conversion from a real 0.
    try {
        size_t used = 0;
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

Handle<GameObject> ConfigDataToConfig::GetGameObjectNull() {
    GameObjectCacheManager& pool = GameObjectCacheManager::instance();
    // The object is made and counted once, as later calls find its name in the pool. Without
    // DontDestroyOnLoad a scene change would destroy it while the pool still listed it.
    if (!pool.IsUrlCache(_objName)) {
        _objAsset = GameObject::Create(_objName);
        DontDestroyOnLoad(_objAsset.Get());
        pool.Register(_objName, _objAsset);
        pool.UrlAssetAddNum(_objName);
    }
    return pool.GetAssetUrl(_objName);
}

Handle<Object> ConfigDataToConfig::GetGameObjectValue(const std::string& path, uint8_t tag) {
    // This test comes before the tag is looked at, so a build without a queue gets an empty handle
    // even for a GameObject path, not the placeholder.
    if (path.empty() || !_asset) {
        return {};
    }
    // Only GameObject templates live in the cache pool; clips and materials are taken from the
    // queue that loaded them.
    if (tag != static_cast<uint8_t>(ValueTag::GameObject)) {
        return _asset->GetObject(path);
    }
    // Outside play the real template is used whatever the flag says. The placeholder is given only
    // in play, for a build that was told not to load templates.
    if (_isGameObject || !Application::IsPlaying()) {
        return GameObjectCacheManager::instance().GetAssetUrl(path);
    }
    return GetGameObjectNull();
}

Value ConfigDataToConfig::GetField(const ConfigFields& field) {
    switch (static_cast<ValueTag>(field.type)) {
        case ValueTag::Unknown:
            return {};
        case ValueTag::GameObject:
            return GetGameObjectValue(field.Get<std::string>(), field.type).As<GameObject>();
        case ValueTag::AudioClip:
        case ValueTag::Material:
            return GetGameObjectValue(field.Get<std::string>(), field.type);
        case ValueTag::List: {
            const ConfigListData* list = field.value.GetIf<ConfigListData>();
            // List type 0 marks a list with no element kind; it counts as no value, and the
            // plug-in field then keeps what it had.
            if (!list || list->type == 0) {
                return {};
            }
            // Lists of plain values already have their run-time form. Only GameObject lists hold
            // paths that must be turned into handles.
            if (list->type != static_cast<uint8_t>(ListKind::GameObject)) {
                return list->list;
            }
            // One handle per path in stored order. A path that resolves to nothing keeps its slot,
            // so indices still match the stored list.
            std::vector<Handle<GameObject>> templates;
            for (const std::string& path : *list->list.GetIf<std::vector<std::string>>()) {
                templates.push_back(
                    GetGameObjectValue(path, static_cast<uint8_t>(ValueTag::GameObject)).As<GameObject>());
            }
            return templates;
        }
        default:
            return field.value;
    }
}

std::shared_ptr<DataBase> ConfigDataToConfig::_GetDataBase(const ConfigDataBase& record) {
    const Class* type = Class::Find(PluginTypeCacheManager::GetPluginNamespace(record.name));
    // The IsA test is what makes the static cast below valid, and a class without makeShared
    // cannot be created from its name. An unknown name throws, which ends the whole build.
    if (!type || !type->IsA(ClassOf<DataBase>()) || !type->GetFacts().makeShared) {
        throw std::runtime_error("No data record class named \"" + record.name + "\" in SkillsEditor.Plugin.");
    }
    return std::static_pointer_cast<DataBase>(type->GetFacts().makeShared());
}

// Walks the fields of the plug-in's class, not those of the block. Stored fields the class lacks
// are therefore ignored, and class fields with no stored value are left untouched.
void ConfigDataToConfig::_SetPluginFieldsValue(const std::shared_ptr<PluginBase>& plugin, const ConfigBase& block) {
    PluginBase& object = *plugin;
    const bool deferAssets = Difference::Difference::IsSkillDataCache && Application::IsPlaying();
    for (const PluginType& field : PluginTypeCacheManager::Get(object.GetClass())) {
        const ConfigFields* stored = block.m_fields.TryGet(field.name);
        if (!stored) {
            continue;
        }
        // Deferral also needs a list to write to. _GetTimeGroup leaves the pointer null for an
        // editable group, so that group's assets are set here even while the application plays.
        if (deferAssets && IsAssetTag(stored->type) && TempPluginLoadField) {
            auto load = SkillEditorClassManager::Get<TimeGroupPluginLoadData>();
            load->field = field.info;
            load->type = stored->type;
            // The load keeps the plug-in and the reflected field together, so the asset can be set
            // later without another search by name.
            load->plugin = plugin;
            load->url = stored->Get<std::string>();
            TempPluginLoadField->push_back(std::move(load));
            continue;
        }
        Value value = GetField(*stored);
        if (value.IsEmpty()) {
            continue;
        }
        const TypeKind kind = value.GetType()->kind;
        // Enums may be stored as text, which must become a number before the field is set. An enum
        // stored as a number skips this step.
        if (field.info->type->kind == TypeKind::Enum && (kind == TypeKind::String || kind == TypeKind::StringView)) {
            value = _ToEnumValue(value.As<std::string>(), *field.info->type);
        }
        field.info->Set(&object, value);
    }
}

// Reads from two separate blocks: m_fields describes the plug-in itself, with its class name and
// index, while m_pluginFields holds the values for the fields of that class.
std::shared_ptr<PluginBase> ConfigDataToConfig::_GetPluginBase(const ConfigPlugin& plugin, bool isEdit) {
    const ConfigFields* name = plugin.m_fields.TryGet("Name");
    if (!name) {
        throw std::runtime_error("A stored plug-in has no \"Name\".");
    }
    std::shared_ptr<PluginBase> made = PluginTypeCacheManager::MakePlugin(name->Get<std::string>(), !isEdit);
    made->SetPlauingIndex(plugin.GetConfigFields("index").Get<std::string>());
    _SetPluginFieldsValue(made, plugin.m_pluginFields);
    return made;
}

// Only an editable track gets its name and colour. The settings after the branch are written in
// both modes, so a track from the pool takes them from this skill and not from an earlier use.
std::shared_ptr<TimeData> ConfigDataToConfig::_GetTimeData(const ConfigTimeData& track, bool isEdit) {
    std::shared_ptr<TimeData> made;
    if (isEdit) {
        made = std::make_shared<TimeData>();
        made->name = track.GetField<std::string>("name");
        made->color = track.GetField<Color>("color");
    } else {
        made = SkillEditorClassManager::Get<TimeData>();
    }
    made->m_isClientControl = track.GetField<bool>("m_isClientControl");
    made->m_startFrame = track.GetField<int>("m_startFrame");
    made->m_endFrame = track.GetField<int>("m_endFrame");
    made->m_eventFrame = track.GetField<std::vector<int>>("m_eventFrame");
    made->UserLimit = static_cast<SkillSystemUserType>(track.GetField<int>("UserLimit"));
    made->m_forever = track.GetField<bool>("m_forever");
    for (const ConfigPlugin& plugin : track.m_listPlugin) {
        made->AddPlugin(_GetPluginBase(plugin, isEdit));
    }
    return made;
}

std::shared_ptr<TimeGroup> ConfigDataToConfig::_GetTimeGroup(const ConfigTimeGroup& group, bool isEdit) {
    // A group built for play leaves its assets to each play, which sets them from the play's own loads; an editable
    // group holds them itself, as the editor shows, previews and saves them.
    TempPluginLoadField = nullptr;
    // The list is made afresh for each group, so one group's pending loads cannot end up in
    // another. With the cache off it stays null and the assets are resolved during the build.
    if (Difference::Difference::IsSkillDataCache && !isEdit) {
        TempPluginLoadField = std::make_shared<std::vector<std::shared_ptr<TimeGroupPluginLoadData>>>();
        TempPluginLoadField->reserve(10);
    }
    std::shared_ptr<TimeGroup> made;
    if (isEdit) {
        made = std::make_shared<TimeGroup>();
        made->name = group.GetField<std::string>("name");
    } else {
        made = SkillEditorClassManager::Get<TimeGroup>();
    }
    made->number = group.GetField<int>("number");
    made->m_frameCount = group.GetField<int>("m_frameCount");
    made->m_forever = group.GetField<bool>("m_forever");
    for (const ConfigTimeData& track : group.m_listTimeData) {
        made->AddTimeData(_GetTimeData(track, isEdit));
    }
    if (Difference::Difference::IsSkillDataCache && TempPluginLoadField) {
        // Moves the entries into the group and leaves an emptied vector behind the pointer, which
        // the next group or the end of the build replaces.
        made->m_pluginLoadField = std::move(*TempPluginLoadField);
    }
    return made;
}

std::shared_ptr<SkillData> ConfigDataToConfig::GetSkillData(std::shared_ptr<SkillData> data,
                                                            const ConfigSkillData& skillData,
                                                            std::shared_ptr<AssetLoadQueue> asset, bool isEdit) {
    _asset = std::move(asset);
    // A whole skill is built with its own loaded templates: the placeholder that a cached group's build left in
    // force would give the skill objects without any of their components.
    _isGameObject = true;
    if (isEdit) {
        data->name = skillData.GetField<std::string>("name");
    }
    data->number = skillData.GetField<int>("number");
    // Data records are built only for editing; a run-time build skips them, so an unknown record
    // class cannot stop it.
    for (const ConfigDataBase& record : skillData.m_dataList) {
        if (isEdit) {
            data->AddDataBase(_GetDataBase(record));
        }
    }
    for (const ConfigTimeGroup& group : skillData.m_timeGroupList) {
        data->AddTimeGroup(_GetTimeGroup(group, isEdit));
    }
    // _SetPluginFieldsValue is public and would go on adding loads to a leftover list, so the list
    // is dropped once the build ends.
    TempPluginLoadField = nullptr;
    return data;
}

// Returns the same object it was given, which may still be unfilled: if the skill refers to
// assets, the build waits for the queue's callback.
std::shared_ptr<SkillData> ConfigDataToConfig::GetSkillData(std::shared_ptr<SkillData> data,
                                                            const std::string& base64) {
    const std::shared_ptr<ConfigSkillData> parsed = ByteToConfigData::instance().GetSkillData(Base64::Decode(base64));
    GetSkillDataConfig(data, parsed);
    return data;
}

void ConfigDataToConfig::GetSkillDataConfig(std::shared_ptr<SkillData> data,
                                            std::shared_ptr<const ConfigSkillData> skillconfig) {
    const std::vector<std::string> paths = ConfigDataToResourceList::instance().GetLoadSkillList(*skillconfig, -1);
    // With nothing to load the skill is built before this call returns, so callers must cope with
    // both an immediate and a later fill.
    if (paths.empty()) {
        GetSkillData(data, *skillconfig, nullptr, true);
        return;
    }
    // Nothing else holds the queue while its assets load, and a queue that goes cancels its load.
    auto queue = std::make_shared<AssetLoadQueue>([data, skillconfig](const std::shared_ptr<AssetLoadQueue>& loaded) {
        ConfigDataToConfig& builder = ConfigDataToConfig::instance();
        // Copied before the erase, because `loaded` is only a reference and removing the queue
        // from m_loading may drop its last other owner. The build still needs the queue
        // afterwards.
        const std::shared_ptr<AssetLoadQueue> kept = loaded;
        std::erase(builder.m_loading, kept);
        builder.GetSkillData(data, *skillconfig, kept, true);
    });
    // Stored before start(), so that a callback arriving during start() finds the queue to erase.
    // Stored afterwards, it would stay in m_loading for good.
    m_loading.push_back(queue);
    queue->add(paths);
    queue->start();
}

std::shared_ptr<TimeGroup> ConfigDataToConfig::GetSkillTimeGroup(const ConfigSkillData& skillData, int timeGroupId,
                                                                 std::shared_ptr<AssetLoadQueue> asset, bool isEdit,
                                                                 bool isLoadGameObject) {
    // Queue and flag are replaced before the group is looked up, so even a call that returns null
    // changes how later GetField calls resolve paths.
    _asset = std::move(asset);
    _isGameObject = isLoadGameObject;
    const ConfigTimeGroup* group = skillData.GetTimeGroup(timeGroupId);
    if (!group) {
        return nullptr;
    }
    std::shared_ptr<TimeGroup> made = _GetTimeGroup(*group, isEdit);
    TempPluginLoadField = nullptr;
    return made;
}

std::unordered_map<int, std::unordered_map<int, SkillDataCacheManager::TimeGroupCache>>& SkillDataCacheManager::_dic() {
    static auto& cache = *new std::unordered_map<int, std::unordered_map<int, TimeGroupCache>>(kCapacity);
    return cache;
}

SkillDataCacheManager::TimeGroupCache& SkillDataCacheManager::Entry(int skillId, int timeGroupId) {
    // Creates whatever is missing at both levels, so asking for an unknown id leaves an empty
    // entry behind. References to entries stay valid when the maps grow, as unordered_map does not
    // move its elements on a rehash.
    const auto [groups, made] = _dic().try_emplace(skillId);
    if (made) {
        groups->second.reserve(kCapacity);
    }
    TimeGroupCache& entry = groups->second[timeGroupId];
    entry.SkillID = skillId;
    entry.TimeGroupID = timeGroupId;
    return entry;
}

std::shared_ptr<TimeGroup> SkillDataCacheManager::Get(const ConfigSkillData& skill, int timeGroupId) {
    TimeGroupCache& entry = Entry(skill.SkillID, timeGroupId);
    if (!entry.freeList.empty()) {
        std::shared_ptr<TimeGroup> group = std::move(entry.freeList.front());
        entry.freeList.pop_front();
        return group;
    }
    // Built without a queue, so asset paths resolve to nothing here. With the cache on and the
    // application playing, single assets travel with the group as pending loads instead.
    return ConfigDataToConfig::instance().GetSkillTimeGroup(skill, timeGroupId, nullptr, false, false);
}

// The ids are read after OnReset, so they must survive it, and they must equal the ids passed to
// Get for the group to be found again. A group may be freed once per play: duplicates are not
// checked, and two plays would then share one object.
void SkillDataCacheManager::Free(const std::shared_ptr<TimeGroup>& group) {
    group->OnReset();
    Entry(group->m_skillId, group->m_id).freeList.push_back(group);
}

// Groups now in play are not counted, since Get removes them from their free list.
int SkillDataCacheManager::FreeCount() {
    size_t count = 0;
    for (const auto& [skill, groups] : _dic()) {
        for (const auto& [id, entry] : groups) {
            count += entry.freeList.size();
        }
    }
    return static_cast<int>(count);
}

void ConfigDataToConfig::Describe(ClassBuilder<ConfigDataToConfig>& type) {
    type.Method("instance", &ConfigDataToConfig::instance, Scripted)
        .Method("GetGameObjectNull", &ConfigDataToConfig::GetGameObjectNull, Scripted)
        .Method("GetSkillData",
                static_cast<std::shared_ptr<SkillData> (ConfigDataToConfig::*)(
                    std::shared_ptr<SkillData>, const std::string&)>(&ConfigDataToConfig::GetSkillData),
                Scripted)
        .Method("GetSkillTimeGroup", &ConfigDataToConfig::GetSkillTimeGroup, Scripted);
}

void SkillDataCacheManager::Describe(ClassBuilder<SkillDataCacheManager>& type) {
    type.Method("FreeCount", &SkillDataCacheManager::FreeCount, Scripted)
        .Method("Get", &SkillDataCacheManager::Get, Scripted)
        .Method("Free", &SkillDataCacheManager::Free, Scripted);
}

}  // namespace SkillsEditor::Framework
