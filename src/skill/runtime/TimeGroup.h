#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/Delegate.h"
#include "skill/runtime/FramePlan.h"
#include "skill/runtime/TimeData.h"

namespace SkillsEditor::Framework {

class SkillData;

/// One deferred asset field of a plug-in in a cached action group, filled when a play's assets are loaded.
class TimeGroupPluginLoadData : public IEditorClass {
    BRASK_CLASS(TimeGroupPluginLoadData)

public:
    std::string url;
    const engine::Member* field = nullptr;
    std::shared_ptr<PluginBase> plugin;
    int type = 0;  ///< The value tag of the binary format: 13 object template, 14 audio clip, 15 material.

    void OnReset() override;
    /// Sets the plug-in's field when the path is this one's.
    void SetValue(std::string_view path, const engine::Value& value) const;
};

/// An action group: tracks of plug-ins stepped in whole frames of 1/30 s. The same class serves the editable tree and
/// the run-time group that a player binds and steps; run-time groups are pooled and reset in place.
class TimeGroup : public IEditorClass {
    BRASK_CLASS(TimeGroup)

public:
    using OnEvent = engine::Action<int, const engine::Value&, TimeGroup&>;

    static inline uint32_t s_TimeGroupIndex = 1000;

    TimeGroup();

    float m_playSpeed = 1;
    int m_gameObjectLayer = 0;
    std::string m_gameObjectTag;
    OnEvent OnEvents;
    SkillData* m_skillData = nullptr;  ///< The owning skill, in the editable tree only.
    engine::Handle<engine::GameObject> m_sceneGameObject;
    engine::Handle<engine::GameObject> m_oneselfGameObject;
    engine::Handle<engine::GameObject> m_targetGameObject;
    engine::Handle<engine::Transform> m_sceneTransform;
    engine::Handle<engine::Transform> m_oneselfTransform;
    engine::Handle<engine::Transform> m_targetTransform;
    std::vector<std::shared_ptr<TimeData>> m_timeLineList;
    std::unordered_map<ServerDataKey, engine::Value> m_serverData;
    int m_pauseFrame = 0;
    bool _isPause = false;
    int _worldFrame = -1;
    int _closeFrame = -1;
    bool _isSkillClose = false;
    std::string name;
    int number = 0;
    int m_frameCount = 100;
    bool m_forever = false;
    uint32_t m_TimeGroupIndex = 0;
    int m_skillId = 0;
    int m_id = 0;
    bool m_isNotEffect = false;
    std::vector<std::shared_ptr<TimeGroupPluginLoadData>> m_pluginLoadField;

    SkillSystemUserType UserType() const { return _userType; }
    void SetUserType(SkillSystemUserType type);
    bool isSkillClose() const { return _isSkillClose; }
    int WorldFrame() const { return _worldFrame; }
    const std::vector<std::shared_ptr<TimeData>>& TimeLineList() const { return m_timeLineList; }
    void SetIsSkillClose(bool close);

    void SetOneselfGameObject(engine::Handle<engine::GameObject> object);
    void SetSceneGameObject(engine::Handle<engine::GameObject> object);
    void SetTargetGameObject(engine::Handle<engine::GameObject> object);
    engine::Handle<engine::GameObject> GetOneselfGameObject() const { return m_oneselfGameObject; }
    engine::Handle<engine::GameObject> GetSceneGameObject() const { return m_sceneGameObject; }
    engine::Handle<engine::GameObject> GetTargetGameObject() const { return m_targetGameObject; }

    void SetServerData(ServerDataKey key, engine::Value value);
    /// Empty when absent.
    engine::Value GetServerData(ServerDataKey key) const;
    const engine::Value* FindServerData(ServerDataKey key) const;

    void SendEvent(int eventId, const engine::Value& data = {});
    void OnTimeGroupMessage(std::string_view command, const engine::Value& data = {});
    /// All plug-ins, in track order then plug-in order, in a list reused by the next call.
    std::vector<PluginBase*>& GetFieldPlugins();
    std::vector<std::shared_ptr<TimeData>> GetRuntimeTimeDatas(bool getForever = false) const;
    template <class T>
    std::shared_ptr<T> FindPlugin() const;
    template <class T>
    std::vector<std::shared_ptr<T>> FindPlugins() const;

    void AddTimeData(std::shared_ptr<TimeData> track);
    std::shared_ptr<TimeData> NewTimeData();
    void DelTimeData(const std::shared_ptr<TimeData>& track);
    void DelTimeDataSelect();
    void TargetPositonUpdate();
    /// One update at world frame `frame` and group time `time` in seconds.
    void TimeLineUpdate(int frame, float time);

    void OnReset() override;
    void OnDestroy();
    void PoolReset();
    void PoolReuse();

    /// What a frame reads of the tracks and plug-ins has changed: the group's frame plan is made again, and whether
    /// any plug-in sends messages is looked up again.
    void FramePlanWritten() {
        m_framePlan.MarkStale();
        m_messages = Messages::Unknown;
    }
    /// The tracks get what the frame plan keeps of them, for those who read it from the tracks.
    void SyncFramePlan() { m_framePlan.SyncTracks(); }

private:
    friend class FramePlan;

    bool TrackRuns(const TimeData& track) const;
    /// The general passes, from a track and plug-in on.
    void MessagePassFrom(std::size_t track, std::size_t plugin);
    void ControlPassFrom(std::size_t track, int frame, float time);
    /// Whether any plug-in sends messages of its own, looked up on the first update after a change.
    bool SendsMessages();

    SkillSystemUserType _userType = SkillSystemUserType::All;
    std::vector<PluginBase*> _PluginBaselist;
    enum class Messages : uint8_t { Unknown, None, Some };
    Messages m_messages = Messages::Unknown;
    FramePlan m_framePlan;
};

template <class T>
std::shared_ptr<T> TimeGroup::FindPlugin() const {
    for (const std::shared_ptr<TimeData>& track : m_timeLineList) {
        if (std::shared_ptr<T> found = track->FindPlugin<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> TimeGroup::FindPlugins() const {
    std::vector<std::shared_ptr<T>> found;
    for (const std::shared_ptr<TimeData>& track : m_timeLineList) {
        for (std::shared_ptr<T>& plugin : track->FindPlugins<T>()) {
            found.push_back(std::move(plugin));
        }
    }
    return found;
}

template <class T>
std::shared_ptr<T> PluginBase::GetAllComponent() const {
    const TimeGroup* group = GetTimeGroup();
    return group ? group->FindPlugin<T>() : nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> PluginBase::GetAllComponents() const {
    const TimeGroup* group = GetTimeGroup();
    return group ? group->FindPlugins<T>() : std::vector<std::shared_ptr<T>>();
}

}  // namespace SkillsEditor::Framework
