/*
 * Throws an effect object along a parabola and reports the landing. ControlTime finds the effects
 * plug-in and its object, hides the object during the delay, then fixes origin, launch velocity
 * and start time in one step. After that each update computes the position from the time flown and
 * passes it to the effects plug-in. The update that reaches the flight time also sends the events
 * and sets _isOver, which stops further work until the track's start frame or OnReset.
 */
#include "skill/plugins/trajectory/ThrownPlugin.h"

#include "character/PerfTuner.h"
#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/ComplexEffectsPlugin.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/Difference.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/TimeData.h"

using namespace engine;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::GameObjectCacheManager;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

namespace {

/// The look-ahead that gives a direction before the flight has a previous position.
constexpr float kLookAhead = 0.033f;

}  // namespace

// No message is registered here: the partner is looked up by ControlTime instead of announcing
// itself.
ThrownPlugin::ThrownPlugin() {
    m_plauginName = "投掷插件";
    m_openControlTime = true;
}

// _isHidden remembers the state, so ControlTime shows the object once after the delay instead of
// on every update.
void ThrownPlugin::Show(bool show) {
    _isHidden = !show;
    Difference::Difference::GameObjectSetActive(_item, show);
}

void ThrownPlugin::ControlTime(const TimeDataStr& data, int worldFrame, float t) {
    // A track that runs again throws again. The object and its plug-in are kept across passes;
    // only OnReset drops both.
    if (worldFrame == data.startFrame) {
        _isOver = false;
        isInit = false;
        _lastPosition.reset();
    }
    if (_isOver) {
        return;
    }
    // Tried again on each update until the effect has an instance. A set _item implies a set
    // _effectsPlugin, and the code below uses the plug-in without a check on that ground.
    if (!_item) {
        _effectsPlugin = GetComponent<ComplexEffectsPlugin>();
        if (_effectsPlugin) {
            _effectsPlugin->m_RecordEditorPosition = false;
            _item = _effectsPlugin->SceneGameObject();
        }
        if (!_item) {
            return;
        }
    }
    const int frame = Common::GetPluginFrame(data, worldFrame);
    if (frame < FrameDelay) {
        _effectsPlugin->ForbidFollowTarget = false;
        Show(false);
        return;
    }
    // An effect whose instance came after the delay frame is thrown from the frame it came.
    if (!isInit) {
        FindOriginAndDestination();
        _position = _origin;
        Calculate(_duration, _initialVelocity, _destination);
        // Flight time counts from the throw and not from the start of the track, so a delay does
        // not shorten the arc.
        _originTime = t;
        _effectsPlugin->ForbidFollowTarget = true;
        isInit = true;
    } else if (IsTarget) {
        // A moving enemy gets a new parabola from the unchanged origin, with a new flight time as
        // well. The object is placed on it at the time already flown, so a large move of the enemy
        // shows as a jump.
        _destination = GetDestination();
        Calculate(_duration, _initialVelocity, _destination);
    }
    if (_isHidden) {
        Show(true);
    }
    const float flown = t - _originTime;
    // Capped at the flight time, so a late update puts the object on the destination and not
    // beyond it. With a duration of 2, a flown time of 2.1 is evaluated at 2.
    const float s = std::min(_duration, flown);
    _position = PerfTuner::GetParabolaPosition(_origin, _initialVelocity, G, s);
    if (IsOrientation) {
        const Vector3 travel =
            _lastPosition ? _position - *_lastPosition
                          : PerfTuner::GetParabolaPosition(_origin, _initialVelocity, G, s + kLookAhead) - _position;
        // A step too short to have a direction, as when the last update before landing nearly lands, keeps the turn.
        if (travel.Normalized().SqrMagnitude() > 0) {
            _tempQuaternion = Quaternion::LookRotation(travel);
        }
    }
    if (_duration > flown) {
        _lastPosition = _position;
    }
    _effectsPlugin->TrajectoryUpdate(_position, _tempQuaternion);
    if (flown < _duration) {
        return;
    }
    if (Application::IsPlaying()) {
        // The effects plug-in already has the final position at this point. It is told of the end
        // before the events go out, and only in play; a preview still sends the events.
        _effectsPlugin->TrajectoryOver();
    }
    if (m_isSendAttackDirection) {
        SendEvent(SkillConstEvent::TRAJECTORY_DIRECTION_EVENT, _tempQuaternion);
    }
    SendEvent(SkillConstEvent::THROWN_ARRIVE, _position);
    if (SendAttackEventWhenArrived) {
        SendEvent(SkillConstEvent::ATTACK_EVENT);
    }
    // Checked in preview as well as in play, so the events go out once per pass in both.
    _isOver = true;
}

void ThrownPlugin::FindOriginAndDestination() {
    _origin = _GetStartPos();
    _destination = GetDestination();
}

// Solves d = v * T + G * T * T / 2 for the vertical launch speed; the other two axes move evenly.
// For a destination 10 units away at the same height, with Speed 5 and G -10, T is 2 and the
// launch velocity is 5 forward and 10 up. If origin and destination coincide, T becomes 1 and the
// object goes 5 up and comes back.
void ThrownPlugin::Calculate(float& duration, Vector3& initialVelocity, const Vector3& destination) {
    if (Speed == 0) {
        Speed = 1;
    }
    float T = Vector3::Distance(_origin, destination) / Speed;
    if (T == 0) {
        T = 1;
    }
    duration = T;
    const Vector3 d = destination - _origin;
    initialVelocity = {d.x / T, d.y / T - G * T / 2, d.z / T};
}

// A server value comes first, even without IsTarget. An aimed throw that finds neither mount point
// name, enemy nor fallback drops through to the point ahead of the caster.
Vector3 ThrownPlugin::GetDestination() {
    if (const Value server = GetServerData(ServerDataKey::THROWN_DESTINATION); !server.IsEmpty()) {
        return server.As<Vector3>();
    }
    if (IsTarget) {
        if (!m_trajectoryEndMountPointName.empty()) {
            return GetStartPoint(Common::TARGET_FOE, m_trajectoryEndMountPointName);
        }
        if (const Handle<Transform> enemy = GetTargetTransform()) {
            return enemy->Position();
        }
        if (_targetPos) {
            return *_targetPos;
        }
    }
    const Handle<Transform> caster = GetOneselfTransform();
    if (!caster) {
        return Vector3::Zero();
    }
    return caster->Position() + Quaternion::AngleAxis(Angle, Vector3::Up()) * caster->Forward() * Distance;
}

Vector3 ThrownPlugin::_GetStartPos() {
    if (!m_trajectoryStartMountPointName.empty()) {
        return GetStartPoint(Common::TARGET_ACTION, m_trajectoryStartMountPointName);
    }
    const Handle<Transform> caster = GetOneselfTransform();
    return caster ? caster->Position() : Vector3::Zero();
}

void ThrownPlugin::Recycle(Handle<GameObject> go) {
    if (go) {
        GameObjectCacheManager::instance().Free(go);
    }
}

void ThrownPlugin::RecordMountPoints(SkillsEditor::Difference::MountPointRecorder& recorder) {
    if (!m_trajectoryStartMountPointName.empty()) {
        recorder.AddMountPoint(m_trajectoryStartMountPointName);
    }
    if (!m_trajectoryEndMountPointName.empty()) {
        recorder.AddMountPoint(m_trajectoryEndMountPointName);
    }
}

// Only lets go of the handle; the object belongs to the effects plug-in and is not freed here.
void ThrownPlugin::OnDestroy() {
    _item = {};
}

void ThrownPlugin::OnReset() {
    _item = {};
    _duration = 0;
    _initialVelocity = {};
    _position = {};
    _effectsPlugin = nullptr;
    isInit = false;
    _lastPosition.reset();
    _originTime = 0;
    _isOver = false;
    _targetPos.reset();
    _isHidden = false;
}

void ThrownPlugin::Describe(ClassBuilder<ThrownPlugin>& type) {
    type.Field("IsOrientation", &ThrownPlugin::IsOrientation, Saved | Scripted)
        .Field("IsTarget", &ThrownPlugin::IsTarget, Saved | Scripted)
        .Field("Distance", &ThrownPlugin::Distance, Saved | Scripted)
        .Field("Angle", &ThrownPlugin::Angle, Saved | Scripted)
        .Field("Speed", &ThrownPlugin::Speed, Saved | Scripted)
        .Field("G", &ThrownPlugin::G, Saved | Scripted)
        .Field("FrameDelay", &ThrownPlugin::FrameDelay, Saved | Scripted)
        .Field("SendAttackEventWhenArrived", &ThrownPlugin::SendAttackEventWhenArrived, Saved | Scripted)
        .Field("m_trajectoryStartMountPointName", &ThrownPlugin::m_trajectoryStartMountPointName, Saved | Scripted)
        .Field("m_trajectoryEndMountPointName", &ThrownPlugin::m_trajectoryEndMountPointName, Saved | Scripted)
        .Field("m_isSendAttackDirection", &ThrownPlugin::m_isSendAttackDirection, Saved | Scripted)
        .Property("isOver", &ThrownPlugin::isOver, Scripted)
        .Method("Recycle", &ThrownPlugin::Recycle, Scripted)
        .Method("GetDestination", &ThrownPlugin::GetDestination, Scripted);
}

}  // namespace SkillsEditor::Plugin
