/*
 * Moves a partner plug-in's object along a curve and raises the arrival events afterwards.
 * Messages from the partner supply the start and end points, and ControlTime then turns elapsed
 * time into a share of the flight, the share into a whole percent, and the percent into a point
 * that it hands back through TrajectoryUpdate. Until a partner has sent a message, ControlTime
 * does nothing. An end point in the server data replaces the partner's for the rest of the use.
 * OnReset must run between uses, because the start, end and landing offset are guarded by flags
 * that only take them once.
 */
#include "skill/plugins/trajectory/TrajectoryPlugin.h"

#include <cmath>

#include "engine/device/Application.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "skill/plugins/trajectory/Bezier.h"
#include "skill/plugins/trajectory/TrajectoryArrival.h"
#include "skill/runtime/Common.h"

using namespace engine;
using SkillsEditor::Framework::Bezier;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

namespace {

constexpr int kWhole = 100;
constexpr size_t kSpeedTableSize = 101;

}  // namespace

Vector3 RandomLandingOffset(int radius) {
    if (radius == 0) {
        return Vector3::Zero();
    }
    const float degrees = static_cast<float>(Random::Range(0, 360));
    const float reach = static_cast<float>(radius) / 100;
    // A radius of 250 gives a reach of 2.5, so a draw of 90 degrees lands about 2.5 units along z;
    // the height never changes.
    return {reach * std::cos(degrees * Mathf::kDeg2Rad), 0, reach * std::sin(degrees * Mathf::kDeg2Rad)};
}

TrajectoryPlugin::TrajectoryPlugin() {
    m_plauginName = "弹道插件";
    m_openControlTime = true;
    RegMessage<ITrajectoryPluginMessage>();
}

void TrajectoryPlugin::_initRandomOffset() {
    if (_isOffset) {
        return;
    }
    _isOffset = true;
    _offset = RandomLandingOffset(m_fly_random);
}

void TrajectoryPlugin::OnMessageMsg(PluginBase& sender) {
    auto* partner = dynamic_cast<ITrajectoryPluginMessage*>(&sender);
    if (!partner) {
        return;
    }
    _plugin = partner;
    if (!_startSetPos) {
        _tempStart = partner->TrajectoryStartPoint();
    }
    // Until a server point is set, each message moves the end, so the curve follows a moving
    // target. The offset is drawn once per use, which keeps the landing point from jumping between
    // messages.
    if (!_isEndPointSetted) {
        _initRandomOffset();
        _end = partner->TrajectoryEndPoint() + _offset;
    }
}

Vector3 TrajectoryPlugin::GetPoint(int i) const {
    return Bezier::BezierCurve(_start, _start + m_point1, _start + m_point2, _end,
                               static_cast<float>(i) / static_cast<float>(kWhole));
}

float TrajectoryPlugin::GetDistance() const {
    float length = 0;
    Vector3 previous = GetPoint(0);
    for (int i = 1; i <= kWhole; ++i) {
        const Vector3 point = GetPoint(i);
        length += Vector3::Distance(previous, point);
        previous = point;
    }
    return length;
}

int TrajectoryPlugin::_GetSpeedCurve(float time) const {
    if (m_speedClipValue.size() < kSpeedTableSize) {
        return static_cast<int>(static_cast<float>(kWhole) * time);
    }
    // The table's last entry is the whole path; reading it at the end lets the flight arrive.
    if (time >= 1) {
        return kWhole;
    }
    const auto index = static_cast<size_t>(std::max(0.0f, time * 99));
    const float covered = static_cast<float>(m_speedClipValue[std::min(index, kSpeedTableSize - 1)]);
    float whole = static_cast<float>(m_speedClipValue[kWhole]);
    if (whole == 0) {
        whole = 1;
    }
    // With 30 at index 49 and 120 as the last entry, a time of 0.5 reads index 49 and gives 30 /
    // 120, which is 25 percent.
    return static_cast<int>(covered / whole * static_cast<float>(kWhole));
}

void TrajectoryPlugin::ControlTime(const TimeDataStr& data, int worldFrame, float t) {
    if (!_plugin) {
        return;
    }
    const int frame = Common::GetPluginFrame(data, worldFrame);
    if (frame == -1) {
        _worldTime = 0;
        _flyTime = 0;
        // Preview can be scrubbed back and forth, so the start is taken anew there; in play the
        // first start is kept.
        if (!Application::IsPlaying()) {
            _startSetPos = false;
        }
        return;
    }
    if (frame == 0) {
        if (const Value server = GetServerData(ServerDataKey::TRAJECTORY_END_POINT); !server.IsEmpty()) {
            _initRandomOffset();
            _end = server.As<Vector3>() + _offset;
            _isEndPointSetted = true;
        }
    }
    if (!_startSetPos) {
        _start = _tempStart;
        _worldTime = t;
        _startSetPos = true;
    }
    // Measured on every call because the end may still move. A length of 20 at speed 5 lasts 4
    // seconds, so t = 1 gives a progress of 0.25. Zero length counts as one second, which avoids a
    // division by zero below.
    const float length = m_lineDistance ? Vector3::Distance(_start, _end) : GetDistance();
    if (m_speed == 0) {
        m_speed = 1;
    }
    float duration = length / m_speed;
    if (duration == 0) {
        duration = 1;
    }
    float elapsed = t;
    if (m_isRealSpeedClip) {
        // Adds each time step weighted by the curve: a step of 0.1 seconds at a curve value of 2
        // counts as 0.2. The first step is zero, since _worldTime was set to t with the start.
        _flyTime += (t - _worldTime) * m_speedClip.Evaluate(t);
        elapsed = _flyTime;
    }
    const float progress = elapsed / duration;
    // The first call past the end still enters here with the share capped at 1, so a long frame
    // cannot skip the end point. Only a later call goes on to the arrival.
    if (progress <= 1 || !_isOff) {
        _isOff = false;
        const float share = std::min(progress, 1.0f);
        const int percent = m_isSpeedCurep && !m_isRealSpeedClip ? _GetSpeedCurve(share)
                                                                 : static_cast<int>(static_cast<float>(kWhole) * share);
        // The direction looks at the next percent. At 100 there is none, so the last direction
        // stays and is also the one sent on arrival.
        if (percent < kWhole) {
            _tempQuaternion = Quaternion::LookRotation(GetPoint(percent + 1) - GetPoint(percent));
        }
        // A table entry larger than the last one gives more than 100, for example 150 of 120 gives
        // 125. The partner then stays where it is for this call.
        if (percent > kWhole) {
            _worldTime = t;
            return;
        }
        _plugin->TrajectoryUpdate(GetPoint(percent), _tempQuaternion);
        if (percent == kWhole) {
            _isOff = true;
        }
    } else {
        ArriveOnce(*this, _plugin, _isOver,
                   {m_isSendAttackDirection, m_isAttackEvent, m_isOverSkill, _tempQuaternion, _end});
    }
    _worldTime = t;
}

void TrajectoryPlugin::OnReset() {
    _plugin = nullptr;
    _startSetPos = false;
    _isShowEdit = false;
    _isEndPointSetted = false;
    _isOffset = false;
    _isOver = false;
    // A flight timed by the speed curve starts from no flown time in every use.
    _worldTime = 0;
    _flyTime = 0;
}

void TrajectoryPlugin::Describe(ClassBuilder<TrajectoryPlugin>& type) {
    type.Field("m_point1", &TrajectoryPlugin::m_point1, Saved | Scripted)
        .Field("m_point2", &TrajectoryPlugin::m_point2, Saved | Scripted)
        .Field("m_speed", &TrajectoryPlugin::m_speed, Saved | Scripted)
        .Field("m_lineDistance", &TrajectoryPlugin::m_lineDistance, Saved | Scripted)
        .Field("m_fly_random", &TrajectoryPlugin::m_fly_random, Saved | Scripted)
        .Field("m_speedClip", &TrajectoryPlugin::m_speedClip, Saved | Scripted)
        .Field("m_isRealSpeedClip", &TrajectoryPlugin::m_isRealSpeedClip, Saved | Scripted)
        .Field("m_speedClipValue", &TrajectoryPlugin::m_speedClipValue, Saved | Scripted)
        .Field("m_isSpeedCurep", &TrajectoryPlugin::m_isSpeedCurep, Saved | Scripted)
        .Field("m_isAttackEvent", &TrajectoryPlugin::m_isAttackEvent, Saved | Scripted)
        .Field("m_isOverSkill", &TrajectoryPlugin::m_isOverSkill, Saved | Scripted)
        .Field("m_isSendAttackDirection", &TrajectoryPlugin::m_isSendAttackDirection, Saved | Scripted)
        .Property("isOver", &TrajectoryPlugin::isOver, Scripted)
        .Method("GetPoint", &TrajectoryPlugin::GetPoint, Scripted)
        .Method("GetDistance", &TrajectoryPlugin::GetDistance, Scripted);
}

}  // namespace SkillsEditor::Plugin
