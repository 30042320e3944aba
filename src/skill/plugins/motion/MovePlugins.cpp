/*
 * Turns movement tracks into position events for the caster. On each update a plug-in computes the
 * total distance due by now, subtracts the total of the previous update and sends the caster's
 * current position plus that difference, so displacement from other sources is kept. The moves to
 * a point and to a target fix distance and direction on the start frame; the plain move reads its
 * direction anew each time. OnReset must run between uses, because a leftover `_lastVal` would
 * make the first step of the next move wrong.
 */
#include "skill/plugins/motion/MovePlugins.h"

#include "character/Character.h"
#include "engine/base/Log.h"
#include "engine/device/Application.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/Difference.h"

using namespace engine;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::PluginBase;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

namespace {

constexpr const char* kNoCaster = "缺少控制对象！";

/// The distance covered by `t` of a move of `distance` spread evenly over the track. A track of no length is complete
/// at once.
float Covered(const PluginBase& plugin, const TimeDataStr& data, float distance, float t) {
    // For frames 10 to 40 the duration is 30 frame times, so a distance of 6 has covered 3 after
    // 15 of them. The clamp stops at the full distance, and a negative distance gives a negative
    // result, which moves the caster backwards.
    const float duration = plugin.GetFrameTime() * static_cast<float>(data.endFrame - data.startFrame);
    const float share = duration > 0 ? Mathf::Clamp01(t / duration) : 1;
    return distance * share;
}

/// Raises 202 with the caster's position moved by this update's share of the move.
void StepCaster(PluginBase& plugin, const GameObject& caster, const Vector3& direction, float covered, float& lastVal) {
    // Only the difference is added: a total of 2 after a previous 1.5 moves the caster by 0.5
    // along the direction.
    const Vector3 position = caster.GetTransform()->Position() + direction * (covered - lastVal);
    // Stored before the event goes out, so if handling the event leads to OnReset, its zero is not
    // overwritten afterwards.
    lastVal = covered;
    plugin.SendEvent(SkillConstEvent::LERP_MOVE_EVENT, position);
}

/// The track's frame for a move to a point or a target, or -1 where it does nothing: outside its frames, after the
/// skill's end if it stops then, or once the server has ended the move. A frame after the start arms `index` again.
int MoveFrame(const PluginBase& plugin, bool stopWhenSkillOver, const TimeDataStr& data, int worldFrame, int& index) {
    if ((stopWhenSkillOver && data.isSkillOver) || plugin.GetServerDataBool(ServerDataKey::MOVE_OVER_DATA)) {
        return -1;
    }
    const int frame = Common::GetPluginFrame(data, worldFrame);
    if (frame != -1 && worldFrame > data.startFrame) {
        // Lets the set-up run again if the track returns to its start frame without an OnReset in
        // between.
        index = 0;
    }
    return frame;
}

}  // namespace

MovePlugin::MovePlugin() {
    m_plauginName = "动画对象移动插件";
    m_openControlTime = true;
}

// The caster is looked up on first need and kept until OnReset; while it is missing, each update
// inside the track tries again and logs an error.
void MovePlugin::ControlTime(const TimeDataStr& data, int worldFrame, float t) {
    if (m_isSkillOver && data.isSkillOver) {
        return;
    }
    if (m_randomDistance && Common::GetPluginFrame(data, worldFrame) == 0) {
        // The draw replaces `m_distance` itself, so later frames, which do not draw, continue with
        // the same value.
        m_distance = Random::Range(m_distanceRange.x, m_distanceRange.y);
    }
    if (worldFrame < data.startFrame || worldFrame > data.endFrame ||
        GetServerDataBool(ServerDataKey::MOVE_OVER_DATA)) {
        return;
    }
    if (!skillPlayer) {
        skillPlayer = GetOneselfGameObject();
    }
    if (!skillPlayer) {
        Common::LogError("skillPlayer is null");
        return;
    }
    // Read on each update, so a caster that turns, or a new server direction, bends the path
    // midway. Normalizing keeps the server vector's length out of the distance: (0, 0, 5) counts
    // as (0, 0, 1).
    const Value server = GetServerData(ServerDataKey::MOVE_DIRECTION);
    const Vector3 direction =
        server.IsEmpty() ? skillPlayer->GetTransform()->Forward() : server.As<Vector3>().Normalized();
    _currentVal = Covered(*this, data, m_distance, t);
    StepCaster(*this, *skillPlayer, direction, _currentVal, _lastVal);
}

void MovePlugin::OnReset() {
    _currentVal = 0;
    _lastVal = 0;
    skillPlayer = {};
}

MoveToPositionPlugin::MoveToPositionPlugin() {
    m_plauginName = "位移至坐标插件";
    m_openControlTime = true;
}

void MoveToPositionPlugin::ControlTime(const TimeDataStr& data, int worldFrame, float t) {
    const int frame = MoveFrame(*this, StopWhenSkillOver, data, worldFrame, _index);
    if (frame == -1) {
        return;
    }
    // `_index` keeps several updates on the start frame from repeating the set-up, which would
    // measure again from a caster that has already moved.
    if (frame == 0 && _index == 0) {
        _index = 1;
        _player = GetOneselfGameObject();
        if (!_player) {
            Log::Warning(kNoCaster);
            return;
        }
        const Vector3 from = _player->GetTransform()->Position();
        // Without a server point the destination stays at the caster, so the distance is 0 and the
        // steps add nothing.
        Vector3 destination = from;
        if (const Value server = GetServerData(ServerDataKey::TARGET_CLIENT_POINT); !server.IsEmpty()) {
            destination = server.As<Vector3>();
            if (Application::IsPlaying()) {
                // In play the floor's height replaces the one the server sent; preview uses the
                // server's height as it is.
                destination.y = Difference::Difference::GetFloorPosY(destination);
            }
        }
        // Height counts in both values: a destination 3 to the side and 4 up gives a distance of 5
        // and a direction of (0.6, 0.8, 0).
        _distance = Vector3::Distance(from, destination);
        _direction = (destination - from).Normalized();
    }
    // Also covers a track whose start frame was never seen: without the set-up there is no caster,
    // and nothing is sent.
    if (!_player) {
        return;
    }
    _currentVal = Covered(*this, data, _distance, t);
    StepCaster(*this, *_player, _direction, _currentVal, _lastVal);
}

void MoveToPositionPlugin::OnReset() {
    _player = {};
    _distance = 0;
    _currentVal = 0;
    _lastVal = 0;
    _index = 0;
}

MoveToTargetPlugin::MoveToTargetPlugin() {
    m_plauginName = "位移至目标身边插件";
    m_openControlTime = true;
}

void MoveToTargetPlugin::ControlTime(const TimeDataStr& data, int worldFrame, float t) {
    const int frame = MoveFrame(*this, StopWhenSkillOver, data, worldFrame, _index);
    if (frame == -1) {
        return;
    }
    if (frame == 0 && _index == 0) {
        _index = 1;
        _player = GetOneselfGameObject();
        _target = PluginBase::GetTarget(Common::TARGET_FOE, true);
        _character = _target ? _target->GetComponent<Character>() : Handle<Character>();
        if (!_player) {
            Log::Warning(kNoCaster);
            return;
        }
        const Transform& caster = *_player->GetTransform();
        // A character that has gone back to its pool counts as no enemy. A target without a
        // Character component is still approached.
        if (!_target || (_character && _character->InPool())) {
            _distance = DefaultDistance;
            _direction = caster.Forward();
        } else {
            const Vector3 toEnemy = _target->GetTransform()->Position() - caster.Position();
            // With `m_distance` 2, an enemy 5 away gives a move of 3. An enemy 1 away gives -1,
            // which becomes 0, or a step back of 1 with `AllowReverse`. The result is fixed here,
            // so an enemy that moves later is not followed.
            _distance = toEnemy.Magnitude() - m_distance;
            if (_distance < 0 && !AllowReverse) {
                _distance = 0;
            }
            _direction = toEnemy.Normalized();
        }
    }
    if (!_player) {
        return;
    }
    _currentVal = Covered(*this, data, _distance, t);
    StepCaster(*this, *_player, _direction, _currentVal, _lastVal);
}

// `_direction` needs no reset, since the set-up writes it before a step can use it.
void MoveToTargetPlugin::OnReset() {
    _currentVal = 0;
    _lastVal = 0;
    _index = 0;
    _distance = 0;
    _player = {};
    _target = {};
    _character = {};
}

void MovePlugin::Describe(ClassBuilder<MovePlugin>& type) {
    type.Field("m_distance", &MovePlugin::m_distance, Saved | Scripted)
        .Field("m_randomDistance", &MovePlugin::m_randomDistance, Saved | Scripted)
        .Field("m_distanceRange", &MovePlugin::m_distanceRange, Saved | Scripted)
        .Field("m_isSkillOver", &MovePlugin::m_isSkillOver, Saved | Scripted);
}

void MoveToPositionPlugin::Describe(ClassBuilder<MoveToPositionPlugin>& type) {
    type.Field("StopWhenSkillOver", &MoveToPositionPlugin::StopWhenSkillOver, Saved | Scripted);
}

// Only the settings are registered; the distance and direction worked out on the start frame stay
// private to the run.
void MoveToTargetPlugin::Describe(ClassBuilder<MoveToTargetPlugin>& type) {
    type.Field("StopWhenSkillOver", &MoveToTargetPlugin::StopWhenSkillOver, Saved | Scripted)
        .Field("m_distance", &MoveToTargetPlugin::m_distance, Saved | Scripted)
        .Field("AllowReverse", &MoveToTargetPlugin::AllowReverse, Saved | Scripted)
        .Field("DefaultDistance", &MoveToTargetPlugin::DefaultDistance, Saved | Scripted);
}

}  // namespace SkillsEditor::Plugin
