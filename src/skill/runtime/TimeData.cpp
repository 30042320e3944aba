/*
 * Steps one track of an action group: each update gives the track's plug-ins, in list order, the
 * current frame or time and then sends their messages. Plug-ins read the track's timing from a
 * view that GetTimeDataStr builds and, while the application plays, keeps until OnReset.
 * _tempFrame holds the frame of the last control pass, so that frame-driven plug-ins run once for
 * each new frame. Objects, server data and events pass through the owning group, if there is one.
 * Changes to the plug-in list have to be followed by FramePlanWritten, because the group's frame
 * plan depends on it.
 */
#include "skill/runtime/TimeData.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/Difference.h"
#include "skill/runtime/SkillEditorClassManager.h"
#include "skill/runtime/TimeGroup.h"

using namespace engine;

namespace SkillsEditor::Framework {

// Appends the plug-in, which must not be null, so it runs after those already listed.
void TimeData::AddPlugin(std::shared_ptr<PluginBase> plugin) {
    // A plug-in that belonged to another track makes that track's group plan stale too. This has
    // to come before m_timeData is overwritten, which is the only link to the former track here.
    if (plugin->m_timeData && plugin->m_timeData != this) {
        plugin->m_timeData->FramePlanWritten();
    }
    plugin->m_timeData = this;
    m_pluginList.push_back(std::move(plugin));
    FramePlanWritten();
}

std::shared_ptr<PluginBase> TimeData::GetPlugin(std::string_view index) const {
    for (const std::shared_ptr<PluginBase>& plugin : m_pluginList) {
        if (plugin->PlauingIndex() == index) {
            return plugin;
        }
    }
    return nullptr;
}

// Swaps the plug-in with one neighbour, which changes the order in which the two run. With
// plug-ins a, b, c, moving b up gives b, a, c; moving a up or c down leaves the list as it is. An
// unknown index does nothing.
void TimeData::MovePlugin(std::string_view index, bool isUp) {
    for (size_t i = 0; i < m_pluginList.size(); ++i) {
        if (m_pluginList[i]->PlauingIndex() != index) {
            continue;
        }
        if (isUp && i > 0) {
            std::swap(m_pluginList[i], m_pluginList[i - 1]);
        } else if (!isUp && i + 1 < m_pluginList.size()) {
            std::swap(m_pluginList[i], m_pluginList[i + 1]);
        }
        FramePlanWritten();
        return;
    }
}

void TimeData::DelectPlugin(const std::shared_ptr<PluginBase>& plugin) {
    plugin->OnDestroy();
    std::erase(m_pluginList, plugin);
    FramePlanWritten();
    DataControl::instance().AllRepaint();
}

// The limit applies only to a client-controlled track while the application plays. The match is
// then exact: a UserLimit of All admits the user type All and no other.
bool TimeData::ClientControlCheck(SkillSystemUserType userType) const {
    return !m_isClientControl || !Application::IsPlaying() || userType == UserLimit;
}

// The result refers to a member, which a later call may rebuild, so a caller that wants to change
// it takes a copy, as TimeLineUpdate does.
const TimeDataStr& TimeData::GetTimeDataStr() {
    const bool playing = Application::IsPlaying();
    // During play the first view stays in use, so later edits to the frames or the name do not
    // show in it until OnReset clears the flag.
    if (playing && _IsCacheTimeDataStr) {
        return _CacheTimeDataStr;
    }
    // Outside play the event frames are copied again on each call, so edits show at once. During
    // play they are copied once and kept until OnReset.
    if (!playing || !_hasEventFramePlayData) {
        _eventFramePlayData.assign(m_eventFrame.begin(), m_eventFrame.end());
        _hasEventFramePlayData = true;
    }
    _cachedName = name;
    _CacheTimeDataStr = {_isSkillClose, m_startFrame, m_endFrame, _cachedName, m_forever, _eventFramePlayData};
    _IsCacheTimeDataStr = true;
    return _CacheTimeDataStr;
}

void TimeData::FramePlanWritten() const {
    if (m_timeGroup) {
        m_timeGroup->FramePlanWritten();
    }
}

// Like the other object and transform getters below, gives an empty handle when the track has no
// group.
Handle<GameObject> TimeData::GetOneselfGameObject() const {
    return m_timeGroup ? m_timeGroup->m_oneselfGameObject : Handle<GameObject>();
}

Handle<GameObject> TimeData::GetSceneGameObject() const {
    return m_timeGroup ? m_timeGroup->m_sceneGameObject : Handle<GameObject>();
}

Handle<GameObject> TimeData::GetTargetGameObject() const {
    return m_timeGroup ? m_timeGroup->m_targetGameObject : Handle<GameObject>();
}

Handle<Transform> TimeData::GetOneselfTransform() const {
    return m_timeGroup ? m_timeGroup->m_oneselfTransform : Handle<Transform>();
}

Handle<Transform> TimeData::GetSceneTransform() const {
    return m_timeGroup ? m_timeGroup->m_sceneTransform : Handle<Transform>();
}

Handle<Transform> TimeData::GetTargetTransform() const {
    return m_timeGroup ? m_timeGroup->m_targetTransform : Handle<Transform>();
}

Value TimeData::GetServerData(ServerDataKey key) const {
    return m_timeGroup ? m_timeGroup->GetServerData(key) : Value();
}

// Without a group the event is dropped.
void TimeData::SendEvent(int eventId, const Value& data) {
    if (m_timeGroup) {
        m_timeGroup->SendEvent(eventId, data);
    }
}

void TimeData::OnTimeGroupMessage(std::string_view command, const Value& data) {
    // The plan may hold newer values than the track, so they are brought back before the view and
    // _tempFrame are read below.
    if (m_timeGroup) {
        m_timeGroup->SyncFramePlan();
    }
    const TimeDataStr& view = GetTimeDataStr();
    for (size_t i = 0; i < m_pluginList.size(); ++i) {
        // The index and the held pointer keep the loop valid if a plug-in changes the list while
        // it handles the message.
        const std::shared_ptr<PluginBase> plugin = m_pluginList[i];
        plugin->OnTimeGroupMessage(view, _tempFrame, command, data);
    }
}

void TimeData::TimeLineSendPluginMessageMsg() {
    SendPluginMessagesFrom(0);
}

void TimeData::SendPluginMessagesFrom(std::size_t first) {
    for (size_t i = first; i < m_pluginList.size(); ++i) {
        PluginBase& plugin = *m_pluginList[i];
        // An empty receiver list sends nothing; most plug-ins have one, and this runs twice a frame for each.
        if (plugin.m_isAutoSendMessage && !plugin.m_messagePlauginList.empty()) {
            plugin.SendPluginMessageMsg();
        }
    }
}

void TimeData::TimeLineUpdate(int frame, float time, bool isSkillClose) {
    // A copy, because RunPlugins writes the close flag into it and the kept view must stay
    // unchanged.
    TimeDataStr view = GetTimeDataStr();
    _isSkillClose = isSkillClose;
    // Plug-ins get seconds since the track's start, not group time. At 30 frames a second, a track
    // that starts at frame 30 sees 0.5 when the group time is 1.5. The value is negative before
    // the start frame.
    const float trackTime = time - static_cast<float>(m_startFrame) * Common::FrameToTimelineValue(1, 1);
    RunPlugins(0, false, frame, trackTime, isSkillClose, view);
}

void TimeData::RunPlugins(std::size_t first, bool afterControl, int frame, float trackTime, bool isSkillClose,
                          TimeDataStr& view) {
    for (size_t i = first; i < m_pluginList.size(); ++i) {
        // Held for its step: its event may reach a script that takes it out of the track.
        const std::shared_ptr<PluginBase> held = m_pluginList[i];
        PluginBase& plugin = *held;
        // With afterControl, plug-in `first` has already had its control step, so just its message
        // is still due. Those after it get both.
        const bool controlled = afterControl && i == first;
        if (!controlled && plugin.m_isControlEvent) {
            // The kept view may date from an earlier update, so the current close flag is put in
            // before each control step.
            view.isSkillOver = isSkillClose;
            if (plugin.m_openControlTime) {
                // Time-driven plug-ins run on every update, even when several updates fall within
                // one frame. The others wait for the frame number to change.
                plugin.ControlTime(view, frame, trackTime);
            } else if (frame != _tempFrame) {
                plugin.Control(view, frame);
            }
        }
        if (plugin.m_isAutoSendMessage && !plugin.m_messagePlauginList.empty()) {
            plugin.SendPluginMessageMsg();
        }
    }
    // Set after the loop, so that every plug-in in this pass compares with the previous frame.
    // Setting it earlier would make the frame look already done to the plug-ins that follow.
    _tempFrame = frame;
}

// Appends to the list without clearing it, so that a group can gather several tracks into one. The
// pointers do not own the plug-ins.
std::vector<PluginBase*>& TimeData::GetFieldPlugins(std::vector<PluginBase*>& list) const {
    for (const std::shared_ptr<PluginBase>& plugin : m_pluginList) {
        list.push_back(plugin.get());
    }
    return list;
}

bool TimeData::isGameObject(Handle<GameObject> object) const {
    for (const std::shared_ptr<PluginBase>& plugin : m_pluginList) {
        if (plugin->isGameObject(object)) {
            return true;
        }
    }
    return false;
}

bool TimeData::GameObjectPositionUpdate(Handle<GameObject> object, const Vector3& position) {
    bool answer = false;
    for (const std::shared_ptr<PluginBase>& plugin : m_pluginList) {
        answer = plugin->GameObjectPositionUpdate(object, position);
    }
    return answer;
}

void TimeData::TargetPositonUpdate() {
    for (const std::shared_ptr<PluginBase>& plugin : m_pluginList) {
        plugin->TargetPositonUpdate();
    }
}

void TimeData::OnDestroy() {
    for (const std::shared_ptr<PluginBase>& plugin : m_pluginList) {
        plugin->OnDestroy();
    }
}

// Readies the track for another play. With IsSkillDataCache the plug-ins stay and are reset in
// place; otherwise the settings return to defaults and the plug-ins are given up. The play state
// at the end is cleared in both cases.
void TimeData::OnReset() {
    // Comes first because the branch without the cache clears m_timeGroup, after which the group
    // could no longer be told.
    FramePlanWritten();
    if (Difference::Difference::IsSkillDataCache) {
        for (const std::shared_ptr<PluginBase>& plugin : m_pluginList) {
            if (auto* resettable = dynamic_cast<IEditorClass*>(plugin.get())) {
                resettable->OnReset();
            } else {
                // A plug-in that is not an IEditorClass cannot be reset, so it stays in the list
                // with its state and is reported.
                Log::Error(
                    "Difference.Difference.IsSkillDataCache = true 技能数据对象缓存时，不可以有不能回收的插件：" +
                    std::string(plugin->GetClass().Name()));
            }
        }
    } else {
        m_eventFrame.clear();
        m_forever = false;
        m_isClientControl = false;
        UserLimit = SkillSystemUserType::All;
        m_timeGroup = nullptr;
        m_startFrame = 0;
        m_endFrame = 10;
        for (const std::shared_ptr<PluginBase>& plugin : m_pluginList) {
            if (auto resettable = std::dynamic_pointer_cast<IEditorClass>(plugin)) {
                // Plug-ins that are not IEditorClass skip this call; clearing the list then drops
                // the track's reference to them.
                SkillEditorClassManager::Free(resettable);
            }
        }
        m_pluginList.clear();
    }
    _eventFramePlayData.clear();
    _hasEventFramePlayData = false;
    _IsCacheTimeDataStr = false;
    // No real frame is -1, so frame 0 of the next play counts as new and reaches Control.
    _tempFrame = -1;
    _isSkillClose = false;
}

// Registers the members for scripts. Written follows the fields whose change must make the group's
// plan stale; a new field that the plan depends on needs it as well. Defaults repeats the default
// arguments of the C++ declarations, so the two have to be kept in step.
void TimeData::Describe(ClassBuilder<TimeData>& type) {
    type.Field("m_startFrame", &TimeData::m_startFrame, Scripted)
        .Written<&TimeData::FramePlanWritten>()
        .Field("m_endFrame", &TimeData::m_endFrame, Scripted)
        .Field("m_eventFrame", &TimeData::m_eventFrame, Scripted)
        .Field("m_forever", &TimeData::m_forever, Scripted)
        .Field("m_isClientControl", &TimeData::m_isClientControl, Scripted)
        .Written<&TimeData::FramePlanWritten>()
        .Field("UserLimit", &TimeData::UserLimit, Scripted)
        .Written<&TimeData::FramePlanWritten>()
        .Field("name", &TimeData::name, Scripted)
        .Field("color", &TimeData::color, Scripted)
        .Field("m_pluginList", &TimeData::m_pluginList, Scripted)
        .Written<&TimeData::FramePlanWritten>()
        .Method("AddPlugin", &TimeData::AddPlugin, Scripted)
        .Method("GetPlugin", &TimeData::GetPlugin, Scripted)
        .Method("MovePlugin", &TimeData::MovePlugin, Scripted)
        .Defaults({false})
        .Method("DelectPlugin", &TimeData::DelectPlugin, Scripted)
        .Method("ClientControlCheck", &TimeData::ClientControlCheck, Scripted)
        .Method("GetOneselfGameObject", &TimeData::GetOneselfGameObject, Scripted)
        .Method("GetSceneGameObject", &TimeData::GetSceneGameObject, Scripted)
        .Method("GetTargetGameObject", &TimeData::GetTargetGameObject, Scripted)
        .Method("GetOneselfTransform", &TimeData::GetOneselfTransform, Scripted)
        .Method("GetSceneTransform", &TimeData::GetSceneTransform, Scripted)
        .Method("GetTargetTransform", &TimeData::GetTargetTransform, Scripted)
        .Method("GetServerData", &TimeData::GetServerData, Scripted)
        .Method("SendEvent", &TimeData::SendEvent, Scripted)
        .Defaults({nullptr})
        .Method("OnTimeGroupMessage", &TimeData::OnTimeGroupMessage, Scripted)
        .Defaults({nullptr})
        .Method("isGameObject", &TimeData::isGameObject, Scripted)
        .Method("GameObjectPositionUpdate", &TimeData::GameObjectPositionUpdate, Scripted)
        .Method("TargetPositonUpdate", &TimeData::TargetPositonUpdate, Scripted)
        .Method("OnDestroy", &TimeData::OnDestroy, Scripted);
}

}  // namespace SkillsEditor::Framework
