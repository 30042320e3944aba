/*
 * Moves a partner's object along a straight line in whole percent steps. OnMessageMsg takes the
 * partner and both ends of the line, so ControlTime does nothing until a message has come.
 * ControlTime turns time into eased percent, places the object, and once the full line has been
 * shown hands the landing to ArriveOnce on a later update.
 */
#include "skill/plugins/trajectory/StraightTrajectoryPlugin.h"

#include "skill/plugins/trajectory/TrajectoryArrival.h"
#include "skill/runtime/Common.h"

using namespace engine;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

namespace {

constexpr int kWhole = 100;

}  // namespace

StraightTrajectoryPlugin::StraightTrajectoryPlugin() {
    m_plauginName = "直线弹道插件";
    m_openControlTime = true;
    RegMessage<ITrajectoryPluginMessage>();
}

// The start is read again only after ControlTime has cleared its flag in the first frame or after
// OnReset; the end is refreshed by each partner message.
void StraightTrajectoryPlugin::OnMessageMsg(PluginBase& sender) {
    auto* partner = dynamic_cast<ITrajectoryPluginMessage*>(&sender);
    if (!partner) {
        return;
    }
    _plugin = partner;
    if (!_isStartPosSetted) {
        _startPos = partner->TrajectoryStartPoint();
        _isStartPosSetted = true;
    }
    _endPos = partner->TrajectoryEndPoint();
}

float StraightTrajectoryPlugin::GetDistance() const {
    return Vector3::Distance(_startPos, _endPos);
}

// The rate is not clamped: on a line from 0 to 10, 50 gives 5 and 101 gives 10.1.
Vector3 StraightTrajectoryPlugin::GetPoint(int rate) const {
    return _startPos + (_endPos - _startPos) * static_cast<float>(rate) / static_cast<float>(kWhole);
}

// The cast drops the fraction, so linear progress of 0.999 is still 99 percent. On a line of 50
// units the object moves in steps of half a unit.
int StraightTrajectoryPlugin::EasedPercent(float progress) const {
    switch (m_speedType) {
        case 3:
            return static_cast<int>(Common::Hermite(0, kWhole, progress));
        case 2:
            return static_cast<int>(Common::Sinerp(0, kWhole, progress));
        case 1:
            return static_cast<int>(Common::Coserp(0, kWhole, progress));
        default:
            return static_cast<int>(static_cast<float>(kWhole) * progress);
    }
}

void StraightTrajectoryPlugin::ControlTime(const TimeDataStr& data, int worldFrame, float t) {
    // Until the track's second frame the start follows the partner.
    if (Common::GetPluginFrame(data, worldFrame) < 1) {
        _isStartPosSetted = false;
        return;
    }
    if (!_plugin) {
        return;
    }
    if (m_speed == 0) {
        m_speed = 1;
    }
    // A distance of 20 at speed 5 takes 4 seconds, so t = 1 is a progress of 0.25. A line without
    // length gets one second, which avoids a division by zero.
    float duration = GetDistance() / m_speed;
    if (duration == 0) {
        duration = 1;
    }
    const float progress = t / duration;
    // _isOff records that the object has been placed at 100 percent. A long frame that jumps past
    // the end therefore still places it there first, and arrival waits for a later update.
    // Scrubbing back to a progress of 1 or less starts the flight again.
    if (progress <= 1 || !_isOff) {
        _isOff = false;
        const int percent = EasedPercent(std::min(progress, 1.0f));
        // Faces the next percent point. At the end there is none, so the last rotation stays.
        if (percent < kWhole) {
            _tempQuaternion = Quaternion::LookRotation(GetPoint(percent + 1) - GetPoint(percent));
        }
        _plugin->TrajectoryUpdate(GetPoint(percent), _tempQuaternion);
        if (percent == kWhole) {
            _isOff = true;
        }
        return;
    }
    ArriveOnce(*this, _plugin, _isOver,
               {m_isSendAttackDirection, m_isAttackEvent, m_isOverSkill, Quaternion::LookRotation(_endPos - _startPos),
                _endPos});
}

void StraightTrajectoryPlugin::OnReset() {
    _plugin = nullptr;
    _isStartPosSetted = false;
    _isEndPointSetted = false;
    _isOver = false;
    _isOff = false;
}

void StraightTrajectoryPlugin::Describe(ClassBuilder<StraightTrajectoryPlugin>& type) {
    type.Field("m_speed", &StraightTrajectoryPlugin::m_speed, Saved | Scripted)
        .Field("m_speedType", &StraightTrajectoryPlugin::m_speedType, Saved | Scripted)
        .Field("m_isOverSkill", &StraightTrajectoryPlugin::m_isOverSkill, Saved | Scripted)
        .Field("m_isAttackEvent", &StraightTrajectoryPlugin::m_isAttackEvent, Saved | Scripted)
        .Field("m_isSendAttackDirection", &StraightTrajectoryPlugin::m_isSendAttackDirection, Saved | Scripted)
        .Property("isOver", &StraightTrajectoryPlugin::isOver, Scripted)
        .Method("GetDistance", &StraightTrajectoryPlugin::GetDistance, Scripted)
        .Method("GetPoint", &StraightTrajectoryPlugin::GetPoint, Scripted);
}

}  // namespace SkillsEditor::Plugin
