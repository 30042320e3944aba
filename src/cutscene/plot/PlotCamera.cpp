/*
 * Moves and turns the plot camera towards stored goals and reports progress to Lua listeners. A
 * command stores its goal and sets flags; Update reads them once a frame, and only between Play
 * and Close, so a goal given earlier waits for Play. Curved paths and timed turns run as tweens
 * outside Update and report through their completion callbacks. StopMoves and StopLooks clear the
 * state of one kind, so that a move can be replaced without touching the look's goal.
 */
#include "cutscene/plot/PlotCamera.h"

#include <algorithm>
#include <cmath>

#include "cutscene/plot/FlareBatch.h"
#include "engine/base/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "render/post/drivers/PostProcessForPlotCamera.h"

using namespace engine;

namespace PlotEditor {

namespace {

constexpr int kPathResolution = 10;

// A listener is identified by all three parts, so one function registered with two tables counts
// as two listeners.
bool SameListener(const PlotCameraEvent& listener, std::string_view type, const LuaFunction& fun,
                  const LuaTable& self) {
    return listener.type == type && listener.fun == fun && listener.self == self;
}

}  // namespace

void PlotCamera::Play(Handle<Camera> gameCamera) {
    _oldCamera = gameCamera;
    // Starting from the game camera's pose avoids a jump in the picture. With no game camera the
    // plot camera stays where it is, and Close leaves the flare cameras alone.
    if (gameCamera) {
        GetTransform()->SetPositionAndRotation(gameCamera->GetTransform()->Position(),
                                               gameCamera->GetTransform()->Rotation());
    }
    _isPlay = true;
    if (m_lensFlare) {
        m_lensFlare->GameCamera = m_camera;
        m_lensFlare->FlareCamera = m_camera;
    }
}

void PlotCamera::Close() {
    _isPlay = false;
    // Must run before _oldCamera is cleared below, since that handle is what the flare batch gets
    // back.
    if (_oldCamera && m_lensFlare) {
        m_lensFlare->GameCamera = _oldCamera;
        m_lensFlare->FlareCamera = _oldCamera;
    }
    _isMoveRotateStart = false;
    _isLookAt = false;
    _isLookFollow = false;
    _isMoveAt = false;
    _isMoveFollow = false;
    _moveTarget = nullptr;
    _lookTarget = nullptr;
    _oldCamera = nullptr;
}

void PlotCamera::AddEvent(const std::string& type, const LuaFunction& fun, const LuaTable& self) {
    // Adding the same listener twice has no effect, so one event does not call it twice.
    for (const PlotCameraEvent& listener : _LuaEvents) {
        if (SameListener(listener, type, fun, self)) {
            return;
        }
    }
    _LuaEvents.push_back({type, fun, self});
}

void PlotCamera::RemoveEvent(const std::string& type, const LuaFunction& fun, const LuaTable& self) {
    // Removing the first match is enough, because AddEvent lets no duplicates in.
    const auto found = std::ranges::find_if(
        _LuaEvents, [&](const PlotCameraEvent& listener) { return SameListener(listener, type, fun, self); });
    if (found != _LuaEvents.end()) {
        _LuaEvents.erase(found);
    }
}

void PlotCamera::SendEvent(std::string_view type) {
    // A listener may remove listeners, so each step looks at the list as it is then.
    for (size_t index = _LuaEvents.size(); index-- > 0;) {
        // The size is checked again because a call may shrink the list. With three listeners, if
        // the one at 2 removes two, the size is 1: index 1 is skipped and index 0 is still looked
        // at.
        if (index >= _LuaEvents.size() || _LuaEvents[index].type != type) {
            continue;
        }
        // A copy, because the listener may remove itself during the call and so destroy the list's
        // element while it is in use.
        const PlotCameraEvent listener = _LuaEvents[index];
        listener.fun.Call(listener.self, listener.type);
    }
}

void PlotCamera::OpenLight(bool open) {
    // The light is optional, and without one both light commands do nothing. This one switches the
    // light's whole game object.
    if (m_light) {
        m_light->GetGameObject()->SetActive(open);
    }
}

void PlotCamera::SetLight(float range, float intensity) {
    if (m_light) {
        m_light->SetRange(range);
        m_light->SetIntensity(intensity);
    }
}

// Ends a path tween as well as a stepped move, so that two of them do not both write the position.
// _isMoveFollow and _targetMovePos keep their old values, which Update ignores while _isMoveAt is
// false.
void PlotCamera::StopMoves() {
    if (_cureMoveTween) {
        _cureMoveTween->Kill(false);
        _cureMoveTween = nullptr;
    }
    _isMoveRotate = false;
    _moveTarget = nullptr;
    _isMoveAt = false;
}

void PlotCamera::StopLooks() {
    if (_targetAnglesTween) {
        _targetAnglesTween->Kill(false);
    }
    _isMoveRotateStart = false;
    _lookTarget = nullptr;
    // With neither a target nor a point left, StepLook has nothing to turn to.
    _targetLookPos.reset();
    _isLookAt = false;
    _isLookFollow = false;
}

void PlotCamera::Move(const Vector3& point, bool motion) {
    StopMoves();
    if (motion) {
        // MoveTowards measures progress from this start, so it must be taken before the camera
        // moves. A jump needs no start and sends no MoveEnd.
        _startMovePos = GetTransform()->Position();
        _targetMovePos = point;
        _isMoveAt = true;
    } else {
        GetTransform()->SetPosition(point);
        _isMoveAt = false;
    }
}

void PlotCamera::StopMove() {
    StopMoves();
}

void PlotCamera::MoveTarget(Handle<GameObject> target, const Vector3& offset, bool follow, bool motion) {
    if (!target) {
        // A missing target leaves the current move running, whereas LookAt stops the current look
        // in the same case.
        Log::Error("PlotCamera.MoveTarget target = null");
        return;
    }
    StopMoves();
    _isMoveFollow = follow;
    _startMovePos = GetTransform()->Position();
    // The offset is in the target's own space, so it turns with the target. Without follow this
    // point is worked out once, and later movement of the target does not change it.
    const Vector3 point = target->GetTransform()->TransformPoint(offset);
    if (!follow) {
        Move(point, motion);
        return;
    }
    _moveTarget = target->GetTransform();
    TargetMoveOffset = offset;
    _isMoveFollow = true;
    _isMoveAt = true;
    // The fallback goal: StepMove heads here if _moveTarget becomes empty.
    _targetMovePos = point;
    // The jump covers only the present position. Afterwards the camera follows at m_MoveSpeed,
    // just as it does with motion.
    if (!motion) {
        GetTransform()->SetPosition(point);
    }
}

void PlotCamera::MoveRotate(Handle<GameObject> target, float radius, float height, int startAngle, float speed,
                            bool direction, bool motion) {
    _isMoveFollow = true;
    _isMoveRotateDirection = direction;
    _moveTarget = target ? Handle<Transform>(target->GetTransform()) : nullptr;
    _RotateHeight = height;
    _RotateRadius = radius;
    _isMoveRotate = true;
    _isMoveAt = true;
    _RotateAngle = static_cast<float>(startAngle);
    _RotateSpeed = speed;
    // With motion the orbit waits: StepMove first brings the camera to the start angle and sets
    // this flag on arrival. Without motion the camera is put there at once and circles from the
    // next step.
    _isMoveRotateStart = !motion;
    if (!motion && _moveTarget) {
        GetTransform()->SetPosition(OrbitPoint());
    }
}

// Needs _moveTarget to be set. The angle is added to the target's own rotation, so the orbit turns
// with the target, while the height goes straight up the world's Y axis. At angle 0, radius 5 and
// height 2, the point lies 5 units along the target's forward direction and 2 up. The direction
// flag flips the axis, so a growing angle circles the other way.
Vector3 PlotCamera::OrbitPoint() const {
    const Vector3 axis = _isMoveRotateDirection ? Vector3(0, 1, 0) : Vector3(0, -1, 0);
    const Quaternion rotation = Quaternion::AngleAxis(_RotateAngle, axis) * _moveTarget->Rotation();
    return _moveTarget->Position() + rotation * Vector3::Forward() * _RotateRadius + Vector3(0, _RotateHeight, 0);
}

void PlotCamera::CureMove(const Vector3& point, float time, float angle, float cPos, float height, Ease ease,
                          float targetAngleY) {
    const Vector3 current = GetTransform()->Position();
    // The point at fraction cPos of the way, pushed aside by a unit direction times height. From
    // (0,0,0) to (10,0,0) with cPos 0.3, the push starts at (3,0,0). As the direction has length
    // 1, height is the distance of the push in units.
    const Vector3 middle = Vector3::Lerp(current, point, cPos) +
                           Quaternion::Euler(90, targetAngleY, angle) * (current - point).Normalized() * height;
    CureMove(std::vector<Vector3>{current, middle, point}, time, ease);
}

void PlotCamera::CureMove(std::vector<Vector3> wayPoints, float duration, Ease ease) {
    // Clears _isMoveAt too, so Update leaves the position to the tween. MoveEnd then comes from
    // the tween's completion, not from StepMove.
    StopMoves();
    _cureMoveTween =
        Tweens::Path(*GetTransform(), std::move(wayPoints), duration, PathType::CatmullRom, kPathResolution);
    _cureMoveTween->SetEase(ease)->OnComplete(Bind(this, [this] {
        SendEvent(PlotCameraEvent::MoveEnd);
        _cureMoveTween = nullptr;
    }));
    _cureMoveTween->Play();
}

void PlotCamera::eulerAngles(const Vector3& angles, bool motion, float time, Ease ease) {
    StopLooks();
    // An immediate turn starts no tween and so sends no AngleEnd.
    if (time == 0 || !motion) {
        GetTransform()->SetEulerAngles(angles);
        return;
    }
    _targetAnglesTween = Tweens::Rotate(*GetTransform(), angles, time, RotateMode::Fast);
    _targetAnglesTween->SetEase(ease)->OnComplete(Bind(this, [this] {
        SendEvent(PlotCameraEvent::AngleEnd);
        _targetAnglesTween = nullptr;
    }));
}

void PlotCamera::LookAt(Handle<GameObject> target, const Vector3& offset, bool follow, bool motion) {
    if (!target) {
        Log::Error("PlotCamera.LookAt target = null");
        StopLooks();
        return;
    }
    _lookTarget = target->GetTransform();
    TargetLookOffset = offset;
    _isLookFollow = follow;
    _isLookAt = true;
    // Without follow the camera turns to this point even if the target moves on. With follow
    // StepLook works the point out afresh from the target.
    _targetLookPos = target->GetTransform()->TransformPoint(offset);
    _isLookMotion = motion;
}

void PlotCamera::LookAtPos(const Vector3& point, bool follow, bool motion) {
    StopLooks();
    _isLookFollow = follow;
    _isLookAt = true;
    _targetLookPos = point;
    _isLookMotion = motion;
    // The whole angle to turn, from which TurnTowards works out how far the look has come.
    _targetLookAngle = std::abs(Vector3::Angle(point - GetTransform()->Position(), GetTransform()->Forward()));
}

void PlotCamera::LookClose() {
    StopLooks();
}

// Turns by one frame's step and returns true once the camera faces the point. At speed 10 and a
// frame of 0.1 s the step is 1 degree, so with 45 degrees left the rotation is blended by 1/45.
bool PlotCamera::TurnTowards(const Vector3& point) {
    Transform& transform = *GetTransform();
    const Vector3 direction = point - transform.Position();
    const float angle = std::abs(Vector3::Angle(direction, transform.Forward()));
    float speed = m_LookSpeed;
    // The curve's input is the share of the turn already done: 90 degrees in all with 45 left
    // gives 0.5. A total of zero or NaN cannot be divided by, so the plain speed is used.
    if (_isLookMotion && !LookAnimationCurve.IsEmpty() && _targetLookAngle != 0 && !std::isnan(_targetLookAngle)) {
        speed *= LookAnimationCurve.Evaluate((_targetLookAngle - angle) / _targetLookAngle);
    }
    const float step = speed * Time::DeltaTime();
    // Checked before blending, so that the last step lands exactly on the point instead of passing
    // it.
    if (angle <= step || !_isLookMotion) {
        transform.SetRotation(Quaternion::LookRotation(direction));
        return true;
    }
    // A NaN angle fails the comparison above and would spread into the rotation through the
    // division below.
    if (angle == 0 || std::isnan(angle)) {
        return false;
    }
    transform.SetRotation(Quaternion::Lerp(transform.Rotation(), Quaternion::LookRotation(direction), step / angle));
    return false;
}

// Moves by one frame's step and returns true on arrival. At speed 30 and a frame of 0.02 s the
// step is 0.6 units.
bool PlotCamera::MoveTowards(const Vector3& point) {
    Transform& transform = *GetTransform();
    const float total = Vector3::Distance(_startMovePos, point);
    const float left = Vector3::Distance(transform.Position(), point);
    float speed = m_MoveSpeed;
    if (total > 0 && !SpeedAnimationCurve.IsEmpty()) {
        // The input is the share of the way covered: 100 units in all with 25 left gives 0.75. A
        // curve that yields 0 at input 0 gives a step of 0, and the camera never leaves its start
        // for a still point. For a moving target both distances change, so the input may also
        // fall.
        speed *= SpeedAnimationCurve.Evaluate((total - left) / total);
    }
    const float step = speed * Time::DeltaTime();
    if (left <= step) {
        transform.SetPosition(point);
        return true;
    }
    transform.SetPosition(transform.Position() + (point - transform.Position()).Normalized() * step);
    return false;
}

void PlotCamera::Update() {
    if (!_isPlay) {
        return;
    }
    // The look steps first, from the position before this frame's move. _isMoveAt is read
    // afterwards, so a listener called by StepLook can start or stop a move within the same frame.
    if (_isLookAt) {
        StepLook();
    }
    if (_isMoveAt) {
        StepMove();
    }
}

void PlotCamera::StepLook() {
    // A following look does not end by itself. It sends LookFollowing in each frame that it faces
    // the point, and with motion it stays silent while it lags behind.
    if (_isLookFollow && (_lookTarget || _targetLookPos)) {
        const Vector3 point = _lookTarget ? _lookTarget->TransformPoint(TargetLookOffset) : *_targetLookPos;
        if (!_isLookMotion) {
            GetTransform()->LookAt(point);
            SendEvent(PlotCameraEvent::LookFollowing);
        } else if (TurnTowards(point)) {
            SendEvent(PlotCameraEvent::LookFollowing);
        }
    } else if (!_isLookFollow && _targetLookPos) {
        if (TurnTowards(*_targetLookPos)) {
            // Cleared before the event goes out, so that a listener can start the next look from
            // LookEnd without having it wiped here. A look without motion also ends here, at its
            // first step.
            _isLookAt = false;
            _targetLookPos.reset();
            SendEvent(PlotCameraEvent::LookEnd);
        }
    }
}

void PlotCamera::StepMove() {
    // Without follow, or once the target is gone, the camera heads for the stored point. StopMoves
    // clears the target, so an old follow flag does not disturb a later Move.
    if (!_isMoveFollow || !_moveTarget) {
        if (_targetMovePos && GetTransform()->Position() != *_targetMovePos) {
            if (MoveTowards(*_targetMovePos)) {
                // As with the look, the state is cleared before the event, so a move started by a
                // listener survives.
                _isMoveAt = false;
                _targetMovePos.reset();
                SendEvent(PlotCameraEvent::MoveEnd);
            }
        }
    } else if (_isMoveRotate && _isMoveRotateStart) {
        // The speed is added per second: 90 for half a second adds 45 to the angle.
        _RotateAngle += Time::DeltaTime() * _RotateSpeed;
        GetTransform()->SetPosition(OrbitPoint());
        SendEvent(PlotCameraEvent::MoveRotateing);
    } else if (_isMoveRotate) {
        // The angle stands still during the approach, so the camera makes for the start angle.
        // Arrival sends MoveFollowing, and circling then sends MoveRotateing each step.
        if (MoveTowards(OrbitPoint())) {
            _isMoveRotateStart = true;
            SendEvent(PlotCameraEvent::MoveFollowing);
        }
    } else if (MoveTowards(_moveTarget->TransformPoint(TargetMoveOffset))) {
        SendEvent(PlotCameraEvent::MoveFollowing);
    }
}

// The event names are registered beside the fields, so scripts can use them instead of typing the
// texts.
void PlotCameraEvent::Describe(ClassBuilder<PlotCameraEvent>& type) {
    type.Field("MoveEnd", &MoveEnd, Scripted)
        .Field("LookEnd", &LookEnd, Scripted)
        .Field("AngleEnd", &AngleEnd, Scripted)
        .Field("MoveFollowing", &MoveFollowing, Scripted)
        .Field("LookFollowing", &LookFollowing, Scripted)
        .Field("MoveRotateing", &MoveRotateing, Scripted)
        .Field("type", &PlotCameraEvent::type, Scripted)
        .Field("fun", &PlotCameraEvent::fun, Scripted)
        .Field("self", &PlotCameraEvent::self, Scripted);
}

void PlotCamera::Describe(ClassBuilder<PlotCamera>& type) {
    using Self = PlotCamera;
    // Defaults applies to the method just before it, so the 0 stands for targetAngleY in the first
    // CureMove. Overload is needed because the bare member name fits two functions.
    type.Field("PostProcess", &Self::PostProcess, Saved | Scripted)
        .Field("m_camera", &Self::m_camera, Saved | Scripted)
        .Field("m_light", &Self::m_light, Saved | Scripted)
        .Field("m_lensFlare", &Self::m_lensFlare, Saved | Scripted)
        .Field("m_MoveSpeed", &Self::m_MoveSpeed, Saved | Scripted)
        .Field("m_LookSpeed", &Self::m_LookSpeed, Saved | Scripted)
        .Field("SpeedAnimationCurve", &Self::SpeedAnimationCurve, Saved | Scripted)
        .Field("LookAnimationCurve", &Self::LookAnimationCurve, Saved | Scripted)
        .Field("TargetLookOffset", &Self::TargetLookOffset, Saved | Scripted)
        .Method("Play", &Self::Play, Scripted)
        .Method("Close", &Self::Close, Scripted)
        .Method("AddEvent", &Self::AddEvent, Scripted)
        .Method("RemoveEvent", &Self::RemoveEvent, Scripted)
        .Method("SendEvent", &Self::SendEvent, Scripted)
        .Method("OpenLight", &Self::OpenLight, Scripted)
        .Method("SetLight", &Self::SetLight, Scripted)
        .Method("Move", &Self::Move, Scripted)
        .Method("StopMove", &Self::StopMove, Scripted)
        .Method("MoveTarget", &Self::MoveTarget, Scripted)
        .Method("MoveRotate", &Self::MoveRotate, Scripted)
        .Method("CureMove", Overload<const Vector3&, float, float, float, float, Ease, float>(&Self::CureMove),
                Scripted)
        .Defaults({0.0f})
        .Method("CureMove", Overload<std::vector<Vector3>, float, Ease>(&Self::CureMove), Scripted)
        .Method("eulerAngles", &Self::eulerAngles, Scripted)
        .Method("LookAt", &Self::LookAt, Scripted)
        .Method("LookAtPos", &Self::LookAtPos, Scripted)
        .Method("LookClose", &Self::LookClose, Scripted);
}

}  // namespace PlotEditor
