#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace SkillsEditor::Framework {

/// A track of an action group: an ordered list of plug-ins, active from its start frame to its end frame (both world
/// frames, both inclusive) unless it is forever. Event frames count from the start frame.
class TimeData : public IEditorClass {
    BRASK_CLASS(TimeData)

public:
    /// In the skill object arena, beside the group's other objects (`new` only; `std::make_shared` does not).
    static void* operator new(std::size_t size) { return SkillObjectArena::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { SkillObjectArena::Release(block, size); }

    // What every update reads comes first, so that a track's step touches few cache lines.
    TimeGroup* m_timeGroup = nullptr;  ///< The owning group, which outlives its tracks.
    int m_startFrame = 0;
    int m_endFrame = 10;
    bool m_forever = false;
    bool m_isClientControl = false;
    SkillSystemUserType UserLimit = SkillSystemUserType::All;
    std::vector<std::shared_ptr<PluginBase>> m_pluginList;
    int _tempFrame = -1;
    bool _isSkillClose = false;

private:
    bool _IsCacheTimeDataStr = false;
    TimeDataStr _CacheTimeDataStr;

public:
    std::vector<int> m_eventFrame;
    std::string name;
    engine::Color color = {0, 179.0f / 255, 140.0f / 255, 1};

    void AddPlugin(std::shared_ptr<PluginBase> plugin);
    /// The plug-in whose instance id is `index`, or null.
    std::shared_ptr<PluginBase> GetPlugin(std::string_view index) const;
    void MovePlugin(std::string_view index, bool isUp = false);
    void DelectPlugin(const std::shared_ptr<PluginBase>& plugin);
    template <class T>
    std::shared_ptr<T> FindPlugin() const;
    template <class T>
    std::vector<std::shared_ptr<T>> FindPlugins() const;

    bool ClientControlCheck(SkillSystemUserType userType) const;
    const TimeDataStr& GetTimeDataStr();
    /// Tells the owning group that what its frame reads of this track has changed.
    void FramePlanWritten() const;

    engine::Handle<engine::GameObject> GetOneselfGameObject() const;
    engine::Handle<engine::GameObject> GetSceneGameObject() const;
    engine::Handle<engine::GameObject> GetTargetGameObject() const;
    engine::Handle<engine::Transform> GetOneselfTransform() const;
    engine::Handle<engine::Transform> GetSceneTransform() const;
    engine::Handle<engine::Transform> GetTargetTransform() const;
    engine::Value GetServerData(ServerDataKey key) const;
    void SendEvent(int eventId, const engine::Value& data = {});

    void OnTimeGroupMessage(std::string_view command, const engine::Value& data = {});
    void TimeLineSendPluginMessageMsg();
    /// The control pass of one update.
    void TimeLineUpdate(int frame, float time, bool isSkillClose);
    std::vector<PluginBase*>& GetFieldPlugins(std::vector<PluginBase*>& list) const;
    bool isGameObject(engine::Handle<engine::GameObject> object) const;
    bool GameObjectPositionUpdate(engine::Handle<engine::GameObject> object, const engine::Vector3& position);
    void TargetPositonUpdate();
    void OnDestroy();
    void OnReset() override;

private:
    friend class FramePlan;
    friend class TimeGroup;

    /// The control pass from plug-in `first` on; with `afterControl`, from that plug-in's message.
    void RunPlugins(std::size_t first, bool afterControl, int frame, float trackTime, bool isSkillClose,
                    TimeDataStr& view);
    void SendPluginMessagesFrom(std::size_t first);

    std::vector<int, SkillArenaAllocator<int>> _eventFramePlayData;
    bool _hasEventFramePlayData = false;
    std::string _cachedName;  ///< The name that the kept view shows, which a later rename cannot pull from under it.
};

template <class T>
std::shared_ptr<T> TimeData::FindPlugin() const {
    for (const std::shared_ptr<PluginBase>& plugin : m_pluginList) {
        if (const PluginBase& held = *plugin; typeid(held) == typeid(T)) {
            return std::static_pointer_cast<T>(plugin);
        }
    }
    return nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> TimeData::FindPlugins() const {
    std::vector<std::shared_ptr<T>> found;
    for (const std::shared_ptr<PluginBase>& plugin : m_pluginList) {
        if (const PluginBase& held = *plugin; typeid(held) == typeid(T)) {
            found.push_back(std::static_pointer_cast<T>(plugin));
        }
    }
    return found;
}

template <class T>
std::shared_ptr<T> PluginBase::GetComponent() const {
    return m_timeData ? m_timeData->FindPlugin<T>() : nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> PluginBase::GetComponents() const {
    return m_timeData ? m_timeData->FindPlugins<T>() : std::vector<std::shared_ptr<T>>();
}

}  // namespace SkillsEditor::Framework
