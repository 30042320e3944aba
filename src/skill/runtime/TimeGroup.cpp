/*
 * Runs an action group: each update ends a finished pause, records the world frame and then steps
 * the tracks, either through the frame plan when that is ready or through two general passes. The
 * message pass goes over the running tracks first; the control pass then steps their plug-ins,
 * which send their messages again. TrackRuns decides for both passes which tracks take part. The
 * plan and the answer to whether any plug-in sends messages are both kept between updates, and
 * FramePlanWritten discards them. OnDestroy has to run before OnReset, since a reset gives the
 * group a new index.
 */
#include "skill/runtime/TimeGroup.h"

#include <algorithm>

#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/Difference.h"
#include "skill/runtime/GameObjectValueManager.h"
#include "skill/runtime/SkillEditorClassManager.h"

using namespace engine;

namespace SkillsEditor::Framework {

// Drops the reference to the plug-in, so that a pooled entry does not keep it alive.
void TimeGroupPluginLoadData::OnReset() {
    field = nullptr;
    plugin = nullptr;
    url.clear();
}

// Does nothing when the path differs or when the entry has no field or plug-in, as after OnReset.
// One loaded asset can thus be offered to every entry in turn.
void TimeGroupPluginLoadData::SetValue(std::string_view path, const Value& value) const {
    if (path == url && field && plugin) {
        field->Set(plugin.get(), value);
    }
}

// Takes the next index from a shared counter, which tells groups apart. The reserved sizes are
// starting capacities, not limits.
TimeGroup::TimeGroup() : m_TimeGroupIndex(s_TimeGroupIndex++) {
    m_timeLineList.reserve(8);
    m_serverData.reserve(8);
    _PluginBaselist.reserve(25);
}

// Each plug-in has its own copy of the user type, so a change is written to all of them. Setting
// the same type again returns early.
void TimeGroup::SetUserType(SkillSystemUserType type) {
    if (type == _userType) {
        return;
    }
    _userType = type;
    for (const std::shared_ptr<TimeData>& track : m_timeLineList) {
        for (const std::shared_ptr<PluginBase>& plugin : track->m_pluginList) {
            plugin->UserType = type;
        }
    }
}

// Remembers the frame at which the skill closed, which TrackRuns compares with each track's start.
// Closing again moves it to the current world frame; reopening sets it to -1.
void TimeGroup::SetIsSkillClose(bool close) {
    _isSkillClose = close;
    _closeFrame = close ? _worldFrame : -1;
}

// Object and transform are set together, so the kept transform matches the object. Writing
// m_oneselfGameObject directly would leave the old transform in place. An empty handle clears
// both; the scene and target setters work the same way.
void TimeGroup::SetOneselfGameObject(Handle<GameObject> object) {
    m_oneselfGameObject = object;
    m_oneselfTransform = object ? Handle<Transform>(object->GetTransform()) : Handle<Transform>();
}

void TimeGroup::SetSceneGameObject(Handle<GameObject> object) {
    m_sceneGameObject = object;
    m_sceneTransform = object ? Handle<Transform>(object->GetTransform()) : Handle<Transform>();
}

void TimeGroup::SetTargetGameObject(Handle<GameObject> object) {
    m_targetGameObject = object;
    m_targetTransform = object ? Handle<Transform>(object->GetTransform()) : Handle<Transform>();
}

void TimeGroup::SetServerData(ServerDataKey key, Value value) {
    m_serverData.insert_or_assign(key, std::move(value));
}

Value TimeGroup::GetServerData(ServerDataKey key) const {
    const Value* value = FindServerData(key);
    return value ? *value : Value();
}

// The pointer leads into the map and holds until the entry is removed, as OnReset and OnDestroy
// do. GetServerData returns a copy instead.
const Value* TimeGroup::FindServerData(ServerDataKey key) const {
    const auto found = m_serverData.find(key);
    return found == m_serverData.end() ? nullptr : &found->second;
}

void TimeGroup::SendEvent(int eventId, const Value& data) {
    // The pause state is set before the plug-ins and then the listener hear of it, so both find
    // the group already paused. Empty data means 0 frames, so the pause ends at the next
    // TimeLineUpdate.
    if (eventId == SkillConstEvent::SKILL_PAUSE_EVENT) {
        _isPause = true;
        m_pauseFrame = data.IsEmpty() ? 0 : data.As<int>();
        OnTimeGroupMessage(TimeGroupMessagesCounstCmd::MESSAGE_CMD_PAUSE);
    }
    if (OnEvents) {
        OnEvents(eventId, data, *this);
    }
}

void TimeGroup::OnTimeGroupMessage(std::string_view command, const Value& data) {
    // The plan may hold newer track state than the tracks themselves, so it is written back before
    // plug-ins are given that state.
    m_framePlan.SyncTracks();
    for (size_t i = 0; i < m_timeLineList.size(); ++i) {
        // Held so that the track outlives its own call even if a plug-in takes it out of the
        // group.
        const std::shared_ptr<TimeData> track = m_timeLineList[i];
        track->OnTimeGroupMessage(command, data);
    }
}

// The pointers do not own the plug-ins and stay good only while the tracks keep them.
std::vector<PluginBase*>& TimeGroup::GetFieldPlugins() {
    _PluginBaselist.clear();
    for (const std::shared_ptr<TimeData>& track : m_timeLineList) {
        track->GetFieldPlugins(_PluginBaselist);
    }
    return _PluginBaselist;
}

std::vector<std::shared_ptr<TimeData>> TimeGroup::GetRuntimeTimeDatas(bool getForever) const {
    std::vector<std::shared_ptr<TimeData>> tracks;
    for (const std::shared_ptr<TimeData>& track : m_timeLineList) {
        // Forever tracks depend on getForever alone, whatever their end frame. For the others the
        // end frame is inclusive: at world frame 20 a track ending at 20 is listed and one ending
        // at 19 is not. Tracks that have yet to start are listed too.
        if (track->m_forever ? getForever : track->m_endFrame >= _worldFrame) {
            tracks.push_back(track);
        }
    }
    return tracks;
}

void TimeGroup::AddTimeData(std::shared_ptr<TimeData> track) {
    // A track that comes from another group makes that group's plan stale as well, and this must
    // happen before the pointer to it is replaced.
    if (track->m_timeGroup && track->m_timeGroup != this) {
        track->m_timeGroup->FramePlanWritten();
    }
    track->m_timeGroup = this;
    m_timeLineList.push_back(std::move(track));
    FramePlanWritten();
}

std::shared_ptr<TimeData> TimeGroup::NewTimeData() {
    auto track = std::make_shared<TimeData>();
    track->name = "New TimeLine";
    AddTimeData(track);
    return track;
}

void TimeGroup::DelTimeData(const std::shared_ptr<TimeData>& track) {
    std::erase(m_timeLineList, track);
    FramePlanWritten();
    track->OnDestroy();
    DataControl& control = DataControl::instance();
    // The selection is cleared so that the editor does not go on holding a deleted track.
    if (control.m_selectTimeData == track) {
        control.m_selectTimeData = nullptr;
    }
    control.AllRepaint();
}

void TimeGroup::DelTimeDataSelect() {
    // Takes its own reference, because DelTimeData clears m_selectTimeData while it still uses the
    // track.
    if (const std::shared_ptr<TimeData> selected = DataControl::instance().m_selectTimeData) {
        DelTimeData(selected);
    }
    m_serverData.clear();
}

void TimeGroup::TargetPositonUpdate() {
    for (const std::shared_ptr<TimeData>& track : m_timeLineList) {
        track->TargetPositonUpdate();
    }
}

// After a close, tracks that had started by the close frame go on and later ones are left out.
// With a close at frame 40, a track starting at 40 runs and one starting at 41 does not. The
// client limit applies only during play.
bool TimeGroup::TrackRuns(const TimeData& track) const {
    const bool clientAllows = !track.m_isClientControl || !Application::IsPlaying() || _userType == track.UserLimit;
    return clientAllows && (!_isSkillClose || track.m_startFrame <= _closeFrame);
}

bool TimeGroup::SendsMessages() {
    // The tracks are searched once and the answer kept. Code that changes a plug-in's receivers or
    // its m_isAutoSendMessage must therefore call FramePlanWritten, or an old None would go on
    // skipping the message pass.
    if (m_messages == Messages::Unknown) {
        m_messages = Messages::None;
        for (const std::shared_ptr<TimeData>& track : m_timeLineList) {
            for (const std::shared_ptr<PluginBase>& plugin : track->m_pluginList) {
                if (plugin->m_isAutoSendMessage && !plugin->m_messagePlauginList.empty()) {
                    m_messages = Messages::Some;
                }
            }
        }
    }
    return m_messages == Messages::Some;
}

void TimeGroup::TimeLineUpdate(int frame, float time) {
    // Cleared before the messages go out, so plug-ins and listeners find the group running again.
    // They still see the previous world frame, which is replaced just after.
    if (_isPause && m_pauseFrame <= 0) {
        _isPause = false;
        OnTimeGroupMessage(TimeGroupMessagesCounstCmd::MESSAGE_CMD_PAUSE_START);
        SendEvent(SkillConstEvent::SKILL_PAUSE_START_EVENT);
    }
    _worldFrame = frame;
    // A ready plan takes over the whole update, so neither general pass runs.
    if (m_framePlan.Ready(*this)) {
        m_framePlan.Run(*this, frame, time);
        return;
    }
    // Plug-ins whose receiver lists are all empty send nothing, so most groups skip the message pass.
    if (SendsMessages()) {
        MessagePassFrom(0, 0);
    }
    ControlPassFrom(0, frame, time);
}

// By index: a plug-in's event may reach Lua, which may do anything to this group.
void TimeGroup::MessagePassFrom(std::size_t track, std::size_t plugin) {
    for (size_t i = track; i < m_timeLineList.size(); ++i) {
        TimeData& running = *m_timeLineList[i];
        if (TrackRuns(running)) {
            // The plug-in offset applies to the starting track alone; each later track begins at
            // its first plug-in.
            running.SendPluginMessagesFrom(i == track ? plugin : 0);
        }
    }
}

void TimeGroup::ControlPassFrom(std::size_t track, int frame, float time) {
    for (size_t i = track; i < m_timeLineList.size(); ++i) {
        // Held for its pass, which a script may take it out of the group during.
        const std::shared_ptr<TimeData> running = m_timeLineList[i];
        // Asked again for each track, so a close made by an earlier track in this pass already
        // counts for those after it.
        if (TrackRuns(*running)) {
            running->TimeLineUpdate(frame, time, _isSkillClose);
        }
    }
}

// Returns the group to its state before a play. With IsSkillDataCache the tracks stay and reset
// themselves, and the group keeps its length and forever flag; otherwise these return to defaults
// and the tracks are given up.
void TimeGroup::OnReset() {
    FramePlanWritten();
    if (Difference::Difference::IsSkillDataCache) {
        for (const std::shared_ptr<TimeData>& track : m_timeLineList) {
            track->OnReset();
        }
    } else {
        m_forever = false;
        number = 0;
        m_frameCount = 100;
        for (const std::shared_ptr<TimeData>& track : m_timeLineList) {
            SkillEditorClassManager::Free(track);
        }
        m_timeLineList.clear();
    }
    m_playSpeed = 1;
    m_gameObjectLayer = 0;
    m_gameObjectTag.clear();
    // Goes through the setters so that the kept transforms are emptied with the objects.
    SetOneselfGameObject({});
    SetSceneGameObject({});
    SetTargetGameObject({});
    m_serverData.clear();
    m_pauseFrame = 0;
    name.clear();
    OnEvents = nullptr;
    _PluginBaselist.clear();
    _isPause = false;
    _isSkillClose = false;
    _worldFrame = -1;
    _closeFrame = -1;
    m_messages = Messages::Unknown;
    // A fresh index keeps the next play apart from anything still stored under the old one.
    m_TimeGroupIndex = s_TimeGroupIndex++;
}

void TimeGroup::OnDestroy() {
    for (const std::shared_ptr<TimeData>& track : m_timeLineList) {
        track->OnDestroy();
    }
    // Uses the index of the current play, so a reset before this call would make it look for the
    // wrong entry.
    GameObjectValueManager::Remove(m_TimeGroupIndex);
    m_serverData.clear();
}

void TimeGroup::PoolReset() {
    // The loop walks the shared list itself, so PoolReset of a plug-in must not call
    // GetFieldPlugins on this group, which would clear the list under the loop. The same holds for
    // PoolReuse.
    for (PluginBase* plugin : GetFieldPlugins()) {
        plugin->PoolReset();
    }
}

void TimeGroup::PoolReuse() {
    for (PluginBase* plugin : GetFieldPlugins()) {
        plugin->PoolReuse();
    }
}

void TimeGroupPluginLoadData::Describe(ClassBuilder<TimeGroupPluginLoadData>& type) {
    type.Field("url", &TimeGroupPluginLoadData::url, Scripted).Field("type", &TimeGroupPluginLoadData::type, Scripted);
}

// Registers the group for scripts. The worldFrame and timeLineList properties have a getter alone,
// while UserType and isSkillClose go through their setters, which also update the plug-ins and the
// close frame.
void TimeGroup::Describe(ClassBuilder<TimeGroup>& type) {
    type.Field("m_playSpeed", &TimeGroup::m_playSpeed, Scripted)
        .Field("m_gameObjectLayer", &TimeGroup::m_gameObjectLayer, Scripted)
        .Field("m_gameObjectTag", &TimeGroup::m_gameObjectTag, Scripted)
        .Field("m_timeLineList", &TimeGroup::m_timeLineList, Scripted)
        .Written<&TimeGroup::FramePlanWritten>()
        .Field("m_pauseFrame", &TimeGroup::m_pauseFrame, Scripted)
        .Field("name", &TimeGroup::name, Scripted)
        .Field("number", &TimeGroup::number, Scripted)
        .Field("m_frameCount", &TimeGroup::m_frameCount, Scripted)
        .Field("m_forever", &TimeGroup::m_forever, Scripted)
        .Field("m_TimeGroupIndex", &TimeGroup::m_TimeGroupIndex, Scripted)
        .Field("m_skillId", &TimeGroup::m_skillId, Scripted)
        .Field("m_id", &TimeGroup::m_id, Scripted)
        .Property("UserType", &TimeGroup::UserType, &TimeGroup::SetUserType, Scripted)
        .Property("isSkillClose", &TimeGroup::isSkillClose, &TimeGroup::SetIsSkillClose, Scripted)
        .Property("worldFrame", &TimeGroup::WorldFrame, Scripted)
        .Property("timeLineList", &TimeGroup::TimeLineList, Scripted)
        .Method("SetOneselfGameObject", &TimeGroup::SetOneselfGameObject, Scripted)
        .Method("SetSceneGameObject", &TimeGroup::SetSceneGameObject, Scripted)
        .Method("SetTargetGameObject", &TimeGroup::SetTargetGameObject, Scripted)
        .Method("GetOneselfGameObject", &TimeGroup::GetOneselfGameObject, Scripted)
        .Method("GetSceneGameObject", &TimeGroup::GetSceneGameObject, Scripted)
        .Method("GetTargetGameObject", &TimeGroup::GetTargetGameObject, Scripted)
        .Method("SetServerData", &TimeGroup::SetServerData, Scripted)
        .Method("GetServerData", &TimeGroup::GetServerData, Scripted)
        .Method("SendEvent", &TimeGroup::SendEvent, Scripted)
        .Defaults({nullptr})
        .Method("OnTimeGroupMessage", &TimeGroup::OnTimeGroupMessage, Scripted)
        .Defaults({nullptr})
        .Method("GetRuntimeTimeDatas", &TimeGroup::GetRuntimeTimeDatas, Scripted)
        .Defaults({false})
        .Method("NewTimeData", &TimeGroup::NewTimeData, Scripted)
        .Method("AddTimeData", &TimeGroup::AddTimeData, Scripted)
        .Method("DelTimeData", &TimeGroup::DelTimeData, Scripted);
}

}  // namespace SkillsEditor::Framework
