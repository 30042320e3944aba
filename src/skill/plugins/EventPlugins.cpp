/*
 * Turns positions on a skill's timeline into events. Each plug-in's Control compares the world
 * frame with its track's start, end or event frames and calls SendEvent on a match. Where a
 * plug-in defines GetControlFrames, that describes the frames on which Control has work, so the
 * two must change together. AttackAttributePlugin and FrequencyEventPlugin also carry progress
 * from frame to frame, which OnReset clears for the next play; the others keep none.
 */
#include "skill/plugins/EventPlugins.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/device/Application.h"
#include "skill/runtime/Common.h"

using namespace engine;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::ControlFrames;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

AttackAttributePlugin::AttackAttributePlugin() {
    m_plauginName = "攻击段类型标签";
}

// `_actionPosition` holds the last event frame announced, so that each is announced once; leaving
// the track sets it back to 0. The lead-in goes out before the start or end event when both fall
// on one frame.
void AttackAttributePlugin::Control(const TimeDataStr& data, int worldFrame) {
    const int frame = Common::GetPluginFrame(data, worldFrame);
    if (frame < 0) {
        _actionPosition = 0;
        return;
    }
    if (m_isActionPos) {
        for (const int eventFrame : data.eventFrame) {
            // Event frames count from the track's start. With a lead of 3 and an event frame of
            // 10, the event goes out at relative frame 7, and the mark of 10 then silences frames
            // 8 to 10. An event frame of 0 is never above the mark and gets no lead-in.
            if (eventFrame > _actionPosition && eventFrame - frame <= m_ActionPosFrameFont) {
                SendEvent(SkillConstEvent::SYNC_ACTION_POSITION_EVENT);
                _actionPosition = eventFrame;
                // At most one lead-in goes out per call; a second one that is already due waits
                // for the next call.
                break;
            }
        }
    }
    if (worldFrame == data.startFrame) {
        SendEvent(SkillConstEvent::ATTRIBUTE_ATTACK_START_EVENT, static_cast<int>(data.eventFrame.size()));
    } else if (worldFrame == data.endFrame) {
        SendEvent(SkillConstEvent::ATTRIBUTE_ATTACK_END_EVENT);
    }
}

// `Acts` and `Next` are static and see only these three values and the track, not the plug-in.
// Both unpack them by position, so the order here must match theirs.
ControlFrames AttackAttributePlugin::GetControlFrames() const {
    return {ControlFrames::When::Asked,
            0,
            &typeid(AttackAttributePlugin),
            &Acts,
            {m_isActionPos ? 1 : 0, m_ActionPosFrameFont, _actionPosition},
            &Next};
}

// Finds the first frame after `afterFrame` on which `Acts` would be true, or `kNever`. It may
// answer too early, which only leads to a frame without work, but a late answer would lose an
// event.
int64_t AttackAttributePlugin::Next(const ControlFrames::Hot& hot, const TimeDataStr& data, int afterFrame) {
    const auto [isActionPos, frontFrames, actionPosition] = hot;
    // Widened before adding, so the largest int does not overflow.
    const int64_t soonest = int64_t{afterFrame} + 1;
    // Far from any frame a skill has, `Acts`'s own sums could leave the range of int: asked on the next frame.
    constexpr int32_t kFar = 1 << 29;
    // Three terms of at most 1 << 29 sum to 1610612736, which still fits an int; `Acts` combines
    // the event frame, the world frame and the start in this way.
    const auto far = [](int64_t value) { return value > kFar || value < -kFar; };
    if (far(afterFrame) || far(frontFrames) || far(actionPosition) || far(data.startFrame) || far(data.endFrame)) {
        return soonest;
    }
    const int64_t start = data.startFrame;
    const int64_t end = data.endFrame;
    const auto inside = [&](int64_t at) { return at >= start && (data.forever || at <= end); };
    int64_t next = ControlFrames::kNever;
    const auto consider = [&](int64_t at) {
        if (at >= soonest && at < next) {
            next = at;
        }
    };
    if (actionPosition != 0) {
        // Outside the track the lead-in mark is cleared.
        if (!inside(soonest)) {
            return soonest;
        }
        // The first frame past the end must be visited to clear the mark. An endless track has no
        // such frame.
        if (!data.forever) {
            consider(end + 1);
        }
    }
    consider(start);
    consider(end);
    if (isActionPos != 0) {
        for (const int eventFrame : data.eventFrame) {
            if (far(eventFrame)) {
                return soonest;
            }
            if (eventFrame > actionPosition) {
                // The lead-in falls due once the event frame is at most `frontFrames` ahead, and stays due.
                const int64_t due = std::max({soonest, start, start + eventFrame - frontFrames});
                if (inside(due)) {
                    consider(due);
                }
            }
        }
    }
    return next;
}

// Repeats the conditions of Control without sending or changing anything, so a change to one
// belongs in the other and in `Next`.
bool AttackAttributePlugin::Acts(const ControlFrames::Hot& hot, const TimeDataStr& data, int worldFrame) {
    const auto [isActionPos, frontFrames, actionPosition] = hot;
    const int frame = Common::GetPluginFrame(data, worldFrame);
    if (frame < 0) {
        // Outside the track the only work is clearing a mark that is set.
        return actionPosition != 0;
    }
    if (worldFrame == data.startFrame || worldFrame == data.endFrame) {
        return true;
    }
    if (isActionPos == 0) {
        return false;
    }
    for (const int eventFrame : data.eventFrame) {
        if (eventFrame > actionPosition && eventFrame - frame <= frontFrames) {
            return true;
        }
    }
    return false;
}

AttackStorageAttributePlugin::AttackStorageAttributePlugin() {
    m_plauginName = "蓄力段类型标签";
}

void AttackStorageAttributePlugin::Control(const TimeDataStr& data, int worldFrame) {
    if (worldFrame == data.startFrame) {
        // The frame time is in seconds: 48 frames of 0.03125 s give 1500. The cast below drops any
        // fraction.
        const float milliseconds = static_cast<float>(data.endFrame - data.startFrame) * GetFrameTime() * 1000.0f;
        SendEvent(SkillConstEvent::ATTRIBUTE_ATTACK_STORAGE_START_EVENT, static_cast<int>(milliseconds));
    } else if (worldFrame == data.endFrame) {
        SendEvent(SkillConstEvent::ATTRIBUTE_ATTACK_STORAGE_END_EVENT);
    }
}

ControlFrames AttackStorageAttributePlugin::GetControlFrames() const {
    return {ControlFrames::When::StartOrEnd, 0, &typeid(AttackStorageAttributePlugin)};
}

PhaseTagPlugin::PhaseTagPlugin(const char* displayName, int startEvent, int endEvent)
    : m_startEvent(startEvent), m_endEvent(endEvent) {
    m_plauginName = displayName;
}

// A track that starts and ends on the same frame raises only its start event.
void PhaseTagPlugin::Control(const TimeDataStr& data, int worldFrame) {
    if (worldFrame == data.startFrame) {
        SendEvent(m_startEvent);
    } else if (worldFrame == data.endFrame) {
        SendEvent(m_endEvent);
    }
}

AttackFrontAttributePlugin::AttackFrontAttributePlugin()
    : PhaseTagPlugin("前摇段类型标签", SkillConstEvent::ATTRIBUTE_ATTACK_FRONT_START_EVENT,
                     SkillConstEvent::ATTRIBUTE_ATTACK_FRONT_END_EVENT) {}

ControlFrames AttackFrontAttributePlugin::GetControlFrames() const {
    return {ControlFrames::When::StartOrEnd, 0, &typeid(AttackFrontAttributePlugin)};
}

AttackSingAttributePlugin::AttackSingAttributePlugin()
    : PhaseTagPlugin("吟唱段类型标签", SkillConstEvent::ATTRIBUTE_ATTACK_SING_START_EVENT,
                     SkillConstEvent::ATTRIBUTE_ATTACK_SING_END_EVENT) {}

ControlFrames AttackSingAttributePlugin::GetControlFrames() const {
    return {ControlFrames::When::StartOrEnd, 0, &typeid(AttackSingAttributePlugin)};
}

AttackEndAttributePlugin::AttackEndAttributePlugin()
    : PhaseTagPlugin("后摇段类型标签", SkillConstEvent::ATTRIBUTE_ATTACK_END_START_EVENT,
                     SkillConstEvent::ATTRIBUTE_ATTACK_END_END_EVENT) {}

ControlFrames AttackEndAttributePlugin::GetControlFrames() const {
    return {ControlFrames::When::StartOrEnd, 0, &typeid(AttackEndAttributePlugin)};
}

namespace {

/// The relative frame when it is an event frame at or after `lowest`, else -1.
int EventFrameFrom(const TimeDataStr& data, int worldFrame, int lowest) {
    // A `lowest` of 1 leaves out an event frame at the very start of the track, while 0 admits it;
    // both turn away the negative frames outside the track.
    const int frame = Common::GetPluginFrame(data, worldFrame);
    return frame < lowest ? -1 : Common::GetPluginEventFrame(frame, data);
}

}  // namespace

AttackEventPointPlugin::AttackEventPointPlugin() {
    m_plauginName = "攻击事件点";
}

void AttackEventPointPlugin::Control(const TimeDataStr& data, int worldFrame) {
    if (EventFrameFrom(data, worldFrame, 1) >= 0) {
        // The value sent is the total number of event frames, not which of them was reached.
        SendEvent(SkillConstEvent::ATTACK_EVENT, static_cast<int>(data.eventFrame.size()));
    }
}

ControlFrames AttackEventPointPlugin::GetControlFrames() const {
    // The 1 is the same lower bound that Control passes to `EventFrameFrom`; the two have to
    // agree.
    return {ControlFrames::When::EventFrames, 1, &typeid(AttackEventPointPlugin)};
}

FreedomPlayerEventPointPlugin::FreedomPlayerEventPointPlugin() {
    m_plauginName = "对象锁定结束事件点";
}

void FreedomPlayerEventPointPlugin::Control(const TimeDataStr& data, int worldFrame) {
    if (EventFrameFrom(data, worldFrame, 1) >= 0) {
        SendEvent(SkillConstEvent::FREEDOM_PLAYER_EVENT);
    }
}

ControlFrames FreedomPlayerEventPointPlugin::GetControlFrames() const {
    return {ControlFrames::When::EventFrames, 1, &typeid(FreedomPlayerEventPointPlugin)};
}

AutoEventPointPlugin::AutoEventPointPlugin() {
    m_plauginName = "自定义事件点";
}

void AutoEventPointPlugin::Control(const TimeDataStr& data, int worldFrame) {
    // An empty name mutes the plug-in. GetControlFrames does not look at the name, so the test has
    // to stay here.
    if (!event_name.empty() && EventFrameFrom(data, worldFrame, 0) >= 0) {
        SendEvent(SkillConstEvent::USER_EVENT, event_name);
    }
}

ControlFrames AutoEventPointPlugin::GetControlFrames() const {
    return {ControlFrames::When::EventFrames, 0, &typeid(AutoEventPointPlugin)};
}

FrequencyEventPlugin::FrequencyEventPlugin() {
    m_plauginName = "频率事件插件";
}

// `_frequency` is the gap between events in frames and `_frequencyNum` the relative frame at which
// the next falls due. A track of 30 frames with a count of 3 has a gap of 10 and sends at 0, 10
// and 20; at 30 the count stops it. During play the gap is worked out only on relative frame 0, so
// Control has to run on that frame.
void FrequencyEventPlugin::Control(const TimeDataStr& data, int worldFrame) {
    const int frame = Common::GetPluginFrame(data, worldFrame);
    if (frame == 0 || !Application::IsPlaying()) {
        _frequency = static_cast<float>(data.endFrame - data.startFrame) / static_cast<float>(m_count);
    }
    if (frame < 0 || _frequencyNum > static_cast<float>(frame)) {
        return;
    }
    // Catches up when frames are skipped or the gap is below one frame: going from frame 0
    // straight to 25 in that example sends the events of 10 and 20 together.
    do {
        if (_num >= m_count) {
            return;
        }
        // The second number is the event's index, counted from 0.
        SendEvent(m_eventNameID, std::vector<int>{m_param, _num});
        ++_num;
        _frequencyNum += _frequency;
    } while (static_cast<float>(frame) >= _frequencyNum);
}

// Without this a second play would find `_num` already at the count and send nothing.
void FrequencyEventPlugin::OnReset() {
    _num = 0;
    _frequency = 0;
    _frequencyNum = 0;
}

FramePausePlugin::FramePausePlugin() {
    m_plauginName = "总帧停顿插件";
}

void FramePausePlugin::Control(const TimeDataStr& data, int worldFrame) {
    // The game's switch is read only on event frames, at the moment of the pause, so it can change
    // during a skill.
    if (Common::GetPluginEventFrameWorld(worldFrame, data) >= 0 && GetServerDataBool(ServerDataKey::FRAME_PAUSE_WORK)) {
        SendEvent(SkillConstEvent::SKILL_PAUSE_EVENT, m_pauseFrame);
    }
}

ControlFrames FramePausePlugin::GetControlFrames() const {
    return {ControlFrames::When::EventFrames, 0, &typeid(FramePausePlugin)};
}

SkillOverEventPlugin::SkillOverEventPlugin() {
    m_plauginName = "技能结束事件插件";
}

void SkillOverEventPlugin::Control(const TimeDataStr& data, int worldFrame) {
    if (worldFrame == data.endFrame) {
        SendEvent(SkillConstEvent::SKILL_OVER);
    }
}

ControlFrames SkillOverEventPlugin::GetControlFrames() const {
    // This also covers the start frame, on which Control does nothing unless the track ends there
    // too.
    return {ControlFrames::When::StartOrEnd, 0, &typeid(SkillOverEventPlugin)};
}

// The two fields that feed GetControlFrames carry `FramePlanWritten`, and a new field used there
// needs it as well. `m_actionInterrupt` plays no part in Control, `Acts` or `Next`.
void AttackAttributePlugin::Describe(ClassBuilder<AttackAttributePlugin>& type) {
    type.Field("m_isActionPos", &AttackAttributePlugin::m_isActionPos, Saved | Scripted)
        .Written<&Framework::PluginBase::FramePlanWritten>()
        .Field("m_ActionPosFrameFont", &AttackAttributePlugin::m_ActionPosFrameFont, Saved | Scripted)
        .Written<&Framework::PluginBase::FramePlanWritten>()
        .Field("m_actionInterrupt", &AttackAttributePlugin::m_actionInterrupt, Saved | Scripted);
}

void AttackStorageAttributePlugin::Describe(ClassBuilder<AttackStorageAttributePlugin>&) {}

void PhaseTagPlugin::Describe(ClassBuilder<PhaseTagPlugin>&) {}

void AttackFrontAttributePlugin::Describe(ClassBuilder<AttackFrontAttributePlugin>&) {}

void AttackSingAttributePlugin::Describe(ClassBuilder<AttackSingAttributePlugin>&) {}

void AttackEndAttributePlugin::Describe(ClassBuilder<AttackEndAttributePlugin>&) {}

void AttackEventPointPlugin::Describe(ClassBuilder<AttackEventPointPlugin>&) {}

void FreedomPlayerEventPointPlugin::Describe(ClassBuilder<FreedomPlayerEventPointPlugin>&) {}

void AutoEventPointPlugin::Describe(ClassBuilder<AutoEventPointPlugin>& type) {
    type.Field("event_name", &AutoEventPointPlugin::event_name, Saved | Scripted);
}

// Only the settings are listed; the running count, gap and next due frame belong to a single play
// and are not saved.
void FrequencyEventPlugin::Describe(ClassBuilder<FrequencyEventPlugin>& type) {
    type.Field("m_eventNameID", &FrequencyEventPlugin::m_eventNameID, Saved | Scripted)
        .Field("m_count", &FrequencyEventPlugin::m_count, Saved | Scripted)
        .Field("m_param", &FrequencyEventPlugin::m_param, Saved | Scripted);
}

void FramePausePlugin::Describe(ClassBuilder<FramePausePlugin>& type) {
    type.Field("m_pauseFrame", &FramePausePlugin::m_pauseFrame, Saved | Scripted);
}

void SkillOverEventPlugin::Describe(ClassBuilder<SkillOverEventPlugin>&) {}

}  // namespace SkillsEditor::Plugin
