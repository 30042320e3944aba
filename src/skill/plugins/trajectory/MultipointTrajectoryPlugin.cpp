/*
 * Moves a partner's object along a path of way points and reports the landing. Each ControlTime
 * call turns the track time into a flown distance, lets _FlyPlay walk the path anew to find
 * position and rotation, and passes both to the partner that OnMessageMsg stored. Both ends of the
 * path come from this plug-in's own mount points, transforms or server data, not from the partner.
 * _FlyPlay also sets _isOver, on which ControlTime sends the landing events. The random offset and
 * a server end point are held until OnReset, so the path does not jump between updates.
 */
#include "skill/plugins/trajectory/MultipointTrajectoryPlugin.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/device/Application.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/trajectory/TrajectoryPlugin.h"
#include "skill/runtime/Common.h"

using namespace engine;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Straight covers a whole segment in one step of the walk; Turning advances in short fixed steps
// while the heading bends towards the next target.
enum class Walk { Straight, Turning };

}  // namespace

MultipointTrajectoryPlugin::MultipointTrajectoryPlugin() {
    m_plauginName = "多点弹道插件";
    m_openControlTime = true;
    RegMessage<ITrajectoryPluginMessage>();
}

// The cast goes across from the plug-in base to the interface, so a sender that does not implement
// it is ignored and an earlier partner stays in place.
void MultipointTrajectoryPlugin::OnMessageMsg(PluginBase& sender) {
    if (auto* partner = dynamic_cast<ITrajectoryPluginMessage*>(&sender)) {
        _plugin = partner;
    }
}

void MultipointTrajectoryPlugin::ControlTime(const TimeDataStr& data, int worldFrame, float t) {
    const int frame = Common::GetPluginFrame(data, worldFrame);
    if (frame < 0) {
        return;
    }
    const float frameTime = GetFrameTime();
    const float speed = m_speed * m_speedClip.Evaluate(t);
    const auto frames = static_cast<float>(frame);
    // Algebraically this is t * speed: the whole frames first, then what is left of t. At speed 25
    // and a curve value of 1, t = 0.5 gives 12.5 units. The curve value at t scales the entire
    // distance, not just the latest stretch: at t = 2 a value of 0.5 gives 25 units instead of 50.
    const float distance = frames * (frameTime * speed) + (t - frameTime * frames) * speed;
    Vector3 position;
    Quaternion rotation;
    _FlyPlay(distance, position, rotation);
    if (_plugin) {
        _plugin->TrajectoryUpdate(position, rotation);
    }
    const bool playing = Application::IsPlaying();
    // While playing, the landing is reported once until OnReset clears the flag. Outside play it
    // is reported again on every update that ends on the end point, so scrubbing a preview over
    // the landing repeats the events.
    if (!_isOver || (playing && _isSendOverEvent)) {
        return;
    }
    _isSendOverEvent = true;
    if (m_isSendAttackDirection) {
        SendEvent(SkillConstEvent::TRAJECTORY_DIRECTION_EVENT, rotation);
    }
    SendEvent(SkillConstEvent::TRAJECTORY_OVER_EVENT, _end);
    // A flight without a partner has nothing to hand back.
    if (playing && _plugin) {
        _plugin->TrajectoryOver();
    }
    if (m_isAttackEvent) {
        SendEvent(SkillConstEvent::ATTACK_EVENT);
    }
}

Vector3 MultipointTrajectoryPlugin::_GetStartPos() {
    if (m_trajectoryStartMountPointName.empty()) {
        const Handle<Transform> caster = GetOneselfTransform();
        return caster ? caster->Position() : Vector3::Zero();
    }
    return GetStartPoint(Common::TARGET_ACTION, m_trajectoryStartMountPointName);
}

Quaternion MultipointTrajectoryPlugin::_GetStartRotate() const {
    const Handle<Transform> caster = GetOneselfTransform();
    return caster ? caster->Rotation() : Quaternion::Identity();
}

// Rolls the offset once per reset. _GetEndPos asks on each update, and a fresh roll each time
// would make the landing point jitter and the path shift during the flight.
void MultipointTrajectoryPlugin::_initRandomOffset() {
    if (_isOffset) {
        return;
    }
    _isOffset = true;
    _offset = RandomLandingOffset(m_fly_random);
}

Vector3 MultipointTrajectoryPlugin::_GetEndPos() {
    if (_isEndPointSetted) {
        return _end;
    }
    _initRandomOffset();
    // A server point wins over the mount point and the enemy, and is frozen when first seen. The
    // other two sources are read again on every update with the same offset. With no source at
    // all, _end keeps its previous value.
    if (const Value server = GetServerData(ServerDataKey::TRAJECTORY_END_POINT); !server.IsEmpty()) {
        _end = server.As<Vector3>() + _offset;
        _isEndPointSetted = true;
    } else if (!m_trajectoryEndMountPointName.empty()) {
        _end = GetStartPoint(Common::TARGET_FOE, m_trajectoryEndMountPointName) + _offset;
    } else if (const Handle<Transform> enemy = GetTargetTransform()) {
        _end = enemy->Position() + _offset;
    }
    return _end;
}

// Both distances count from the start of the path. With len 10 and lineLen 5, a distance of 12
// gives a point 7 units along and false; 15 or more gives the segment's end and true.
bool MultipointTrajectoryPlugin::_FlyLineToTime(const Vector3& nowpos, float len, float lineLen, float distance,
                                                const Vector3& nor, Vector3& pos) {
    if (distance < len + lineLen) {
        pos = nowpos + nor * (distance - lineLen);
        return false;
    }
    pos = nowpos + nor * len;
    return true;
}

// The result lies between 0 and 180 and carries no side: a left and a right turn of 30 degrees
// both give 30.
float MultipointTrajectoryPlugin::_Angle_360(const Vector3& from, const Vector3& to) {
    // Rounding can lift the dot product of two unit vectors just past 1, where the arc cosine has no value.
    return std::acos(std::clamp(Vector3::Dot(from, to), -1.0f, 1.0f)) * kDegreesPerRadian;
}

void MultipointTrajectoryPlugin::_FlyPlay(float distance, Vector3& position, Quaternion& rotation) {
    const Vector3 start = _GetStartPos();
    const Quaternion startRotation = _GetStartRotate();
    const Vector3 end = _GetEndPos();
    // Decided afresh by each walk, so a flight that was over is under way again when the time is
    // scrubbed back or the end moves out of reach.
    _isOver = false;
    if (distance == 0) {
        position = start;
        rotation = startRotation;
        return;
    }
    const auto count = static_cast<int>(m_posList.size());
    if (count == 0) {
        const Vector3 heading = (end - start).Normalized();
        _isOver = _FlyLineToTime(start, (end - start).Magnitude(), 0, distance, heading, position);
        rotation = Quaternion::LookRotation(heading);
        return;
    }
    // Index count stands for the end point, so the walk can treat the last leg as one more target
    // after the way points.
    const auto wayPoint = [&](int i) {
        return i < count ? Common::RelativeWorldPosition(start, startRotation, m_posList[static_cast<size_t>(i)]) : end;
    };
    Vector3 at = start;
    Vector3 target = wayPoint(0);
    Vector3 heading = (target - start).Normalized();
    Vector3 wanted;
    int next = 0;
    float walked = 0;
    Walk mode = Walk::Straight;
    // With the default m_LineInterval of 1 a turning step counts as 1/30 unit of path. Smaller
    // steps make a smoother curve but use up kMaxSteps sooner; a straight segment takes one step
    // however long it is.
    const float step = m_LineInterval / 30;
    const float turn = GetFrameTime() * m_LineRotate;
    for (int steps = 1; steps <= kMaxSteps; ++steps) {
        if (mode == Walk::Straight && next < count) {
            // The heading already points at the target here, because a turn ends by taking over
            // the wanted direction. After a snap onto a way point the length is 0 and the walk
            // passes straight on to the next one.
            const float length = (target - at).Magnitude();
            if (distance <= walked + length) {
                position = at + heading * (distance - walked);
                rotation = Quaternion::LookRotation(heading);
                return;
            }
            walked += length;
            at = target;
            ++next;
            target = wayPoint(next);
            wanted = (target - at).Normalized();
            // The old heading is kept on purpose at the way point: the turn starts from it, so the
            // path swings out past the point instead of making a corner.
            mode = Walk::Turning;
            continue;
        }
        if (mode == Walk::Straight) {
            // Standing on the end point after a snap leaves no direction: the last heading stays the facing.
            const Vector3 toEnd = (end - at).Normalized();
            if (toEnd.SqrMagnitude() > 0) {
                heading = toEnd;
            }
            _isOver = _FlyLineToTime(at, (end - at).Magnitude(), walked, distance, toEnd, position);
            rotation = Quaternion::LookRotation(heading);
            return;
        }
        float angle = _Angle_360(heading, wanted);
        // Keeps the division below from having a zero divisor when the heading already matches.
        if (angle == 0) {
            angle = 1;
        }
        // The fraction of the remaining angle that this step may close. With a frame time of 0.05
        // and m_LineRotate 80, turn is 4: an angle of 40 gives 0.1, and an angle of 4 or less ends
        // the turn.
        const float share = turn / angle;
        heading = Vector3::Lerp(heading, wanted, Mathf::Clamp01(share));
        if (share >= 1) {
            heading = wanted;
            mode = Walk::Straight;
        }
        const Vector3 move = heading * step;
        // Close enough to the target to snap onto it. Without this a target inside the turning
        // circle could be circled until the steps ran out. The real length to the target is added,
        // so the walked distance stays in line with the jump.
        if ((at + move - target).Magnitude() < step) {
            const float length = (target - at).Magnitude();
            if (distance <= walked + length) {
                position = at + heading * (distance - walked);
                rotation = Quaternion::LookRotation(heading);
                return;
            }
            walked += length;
            at = target;
            mode = Walk::Straight;
        } else {
            if (distance <= walked + step) {
                position = at + heading * (distance - walked);
                rotation = Quaternion::LookRotation(heading);
                return;
            }
            at = at + move;
            walked += step;
        }
        wanted = (target - at).Normalized();
    }
    // Out of steps: the flight is ended at the end point, so that a group waiting for isOver is
    // not held up by a path that cannot be finished.
    position = end;
    rotation = Quaternion::LookRotation(heading);
    _isOver = true;
    Common::LogError("MultipointTrajectoryPlugin 路线算法溢出！超出计算最大数");
}

void MultipointTrajectoryPlugin::_ExchangeList(std::vector<Vector3>& list, int a, int b) {
    const auto size = static_cast<int>(list.size());
    if (a < 0 || b < 0 || a >= size || b >= size) {
        return;
    }
    std::swap(list[static_cast<size_t>(a)], list[static_cast<size_t>(b)]);
}

void MultipointTrajectoryPlugin::RecordMountPoints(SkillsEditor::Difference::MountPointRecorder& recorder) {
    if (!m_trajectoryStartMountPointName.empty()) {
        recorder.AddMountPoint(m_trajectoryStartMountPointName);
    }
    if (!m_trajectoryEndMountPointName.empty()) {
        recorder.AddMountPoint(m_trajectoryEndMountPointName);
    }
}

// Clearing the partner means that a new message must arrive before an object is moved again.
// Clearing the offset and end point flags gives the next flight its own landing point, and
// clearing the event flag lets it report.
void MultipointTrajectoryPlugin::OnReset() {
    _isOver = false;
    _plugin = nullptr;
    _startSetPos = false;
    _isEndPointSetted = false;
    _isOffset = false;
    _isShowEdit = true;
    _isShowIndex = false;
    _isShowLine = false;
    _posEditList.clear();
    _GUIControlId = -1;
    _isFollowTagter = false;
    _isSendOverEvent = false;
}

void MultipointTrajectoryPlugin::Describe(ClassBuilder<MultipointTrajectoryPlugin>& type) {
    type.Field("m_posList", &MultipointTrajectoryPlugin::m_posList, Saved | Scripted)
        .Field("m_fly_random", &MultipointTrajectoryPlugin::m_fly_random, Saved | Scripted)
        .Field("m_speed", &MultipointTrajectoryPlugin::m_speed, Saved | Scripted)
        .Field("m_speedClip", &MultipointTrajectoryPlugin::m_speedClip, Saved | Scripted)
        .Field("m_isAttackEvent", &MultipointTrajectoryPlugin::m_isAttackEvent, Saved | Scripted)
        .Field("m_trajectoryStartMountPointName", &MultipointTrajectoryPlugin::m_trajectoryStartMountPointName,
               Saved | Scripted)
        .Field("m_trajectoryEndMountPointName", &MultipointTrajectoryPlugin::m_trajectoryEndMountPointName,
               Saved | Scripted)
        .Field("m_LineInterval", &MultipointTrajectoryPlugin::m_LineInterval, Saved | Scripted)
        .Field("m_LineRotate", &MultipointTrajectoryPlugin::m_LineRotate, Saved | Scripted)
        .Field("m_isSendAttackDirection", &MultipointTrajectoryPlugin::m_isSendAttackDirection, Saved | Scripted)
        .Property("isOver", &MultipointTrajectoryPlugin::isOver, Scripted)
        .Method("RecordMountPoints", &MultipointTrajectoryPlugin::RecordMountPoints, Scripted);
}

}  // namespace SkillsEditor::Plugin
