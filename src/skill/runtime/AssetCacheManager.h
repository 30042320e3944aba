#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Delegate.h"
#include "skill/runtime/IEditorClass.h"

namespace SkillsEditor::Framework {

class AssetLoadQueue;
class ConfigSkillData;
class TimeGroup;

/// One skill's preload: its queue is known once all of the skill's assets have loaded.
class AssetItem {
public:
    AssetItem(const std::shared_ptr<const ConfigSkillData>& skill, int skillId, int count);
    ~AssetItem();

    void OnLoadComplete(const std::shared_ptr<AssetLoadQueue>& queue);
    void Clear();

    int skillId = 0;
    std::shared_ptr<AssetLoadQueue> asset;
    bool isOK = false;

private:
    std::shared_ptr<AssetLoadQueue> m_loading;
    std::shared_ptr<char> m_lifetime = std::make_shared<char>();
};

/// Preloads all assets of whole skills ahead of play, on request from Lua, so that a later play starts at once.
class AssetCacheManager {
    BRASK_CLASS(AssetCacheManager)

public:
    static AssetCacheManager& instance();

    void add(int skillId, int count);
    void add(int skillId);
    void addSkill(const std::shared_ptr<const ConfigSkillData>& skill, int count);
    /// With `Difference.GameObjectCacheNum` as count.
    void addSkill(const std::shared_ptr<const ConfigSkillData>& skill);
    void addBytes(const std::string& bytes);
    void AddBase64(const std::string& text);
    bool isCache(int skillId) const;
    bool isOK(int skillId) const;
    bool isOKAll() const;
    /// Null while loading, for a skill without assets, or without a preload.
    std::shared_ptr<AssetLoadQueue> GetSkillAsset(int skillId) const;
    void remove(int skillId);
    void RemoveAll();
    void LogListStatus(int skillId) const;

private:
    const AssetItem* Find(int skillId) const;

    std::vector<std::unique_ptr<AssetItem>> _list;
};

/// One request of a load request: a skill's action group and where to hand the built group.
class LoadData : public IEditorClass {
    BRASK_CLASS(LoadData)

public:
    using Callback = engine::Action<const std::shared_ptr<TimeGroup>&>;

    int skillId = -1;
    int groupID = 0;
    std::shared_ptr<const ConfigSkillData> dic;
    bool isEdit = false;
    Callback callFun;
    float distance = 0;
    bool isLoadGameObject = true;

    void OnReset() override;
    std::string ToString() const;
};

/// A player's load request: per requested group it waits for the skill's preload, or loads the group's own assets,
/// then takes the group from the skill-data cache (or has it built), fills its deferred asset fields, and calls back.
class JsonLoadQueue : public IEditorClass {
    BRASK_CLASS(JsonLoadQueue)

public:
    JsonLoadQueue();

    void Add(std::shared_ptr<const ConfigSkillData> skill, int groupId, LoadData::Callback callback, bool isEdit = true,
             float distance = 0, bool isGameObject = true);
    /// Checks a preload that the current request waits for.
    void Update();
    void OnReset() override;
    std::string ToString() const;

private:
    void Serve();
    void CheckPreload();
    void LoadOwnAssets();
    void Complete(const std::shared_ptr<AssetLoadQueue>& queue, bool ownQueue);

    std::deque<std::shared_ptr<LoadData>> _queue;
    std::shared_ptr<LoadData> _tempData;
    bool _isStart = false;
    bool _isLoadCache = false;
    bool _loadCacheCompleted = false;
    std::shared_ptr<AssetLoadQueue> _assetLoadQueue;
    int _checkCacheTime = 0;
    bool _waitBegun = false;
    std::shared_ptr<char> m_lifetime = std::make_shared<char>();
};

}  // namespace SkillsEditor::Framework
