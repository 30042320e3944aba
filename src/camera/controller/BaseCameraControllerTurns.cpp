/*
 * Turns the camera to target angles and carries out look-ats. SetTargetRotateX and
 * SetTargetRotateY store a target, the two turn steps ease rx and ry towards it, and NaN in a
 * target means no turn is wanted. SetLookAt stores the aim; StepLookAtAnimation then moves the
 * looked-at point and field of view, while StepLookAtDistance moves the camera distance. Callbacks
 * are taken out of their fields before they run, so one may start the next turn or look-at.
 */
#include <cmath>

#include "camera/controller/BaseCameraController.h"
#include "camera/controller/CameraLua.h"
#include "engine/graphics/Camera.h"
#include "lua/LuaRefUpdater.h"
#include "render/post/drivers/MWDepthForCamera.h"

namespace BraskEngine {

using namespace engine;

namespace {

constexpr float kNominalFrameTime = 1.0f / 60;

bool IsSet(float value) {
    return !std::isnan(value);
}

/// Into -180..180.
float Signed(float angle) {
    const float wrapped = BaseCameraController::ClampAngle2(angle);
    return wrapped > 180 ? wrapped - 360 : wrapped;
}

// Empties the field before the call: a callback that starts a new turn stores a new callback
// there, which a later clearing would wipe.
void Finish(Action<bool>& callback, bool arrived) {
    const Action<bool> held = std::move(callback);
    callback = {};
    held(arrived);
}

}  // namespace

void BaseCameraController::SetTargetRotateY(float targetRy, Action<bool> callBack) {
    // An earlier callback still waiting is dropped without being called.
    _rotateYCallBack = {};
    if (disableRotate) {
        callBack(false);
        return;
    }
    target_ry = targetRy;
    // Makes the next step choose the short way again for the new target.
    m_isAutoRotate = false;
    _rotateYCallBack = std::move(callBack);
    ResetMoveRy();
}

void BaseCameraController::SetTargetRotateX(float targetRx, Action<bool> callBack) {
    _rotateXCallBack = {};
    if (disableRotate) {
        callBack(false);
        return;
    }
    target_rx = targetRx;
    m_isAutoRotateX = false;
    _rotateXCallBack = std::move(callBack);
    ResetMoveRx();
}

void BaseCameraController::StopAutoRotate() {
    m_isAutoRotate = false;
    m_isAutoRotateX = false;
    target_ry = Mathf::kNaN;
    target_rx = Mathf::kNaN;
    m_targetRyTime = 0;
    m_targetRxTime = 0;
}

void BaseCameraController::CancelTurns() {
    ResetMoveRy();
    ResetMoveRx();
    StopAutoRotate();
}

void BaseCameraController::StepYawTurn() {
    if (!m_isAutoRotate) {
        ry = ClampAngle2(ry);
        target_ry = ClampAngle2(target_ry);
        const float gap = std::abs(ry - target_ry);
        if (gap > 180) {
            // Picks the short way round: from 350 to 10 the gap is 340, shortWay is 180 - 160 =
            // 20, and the target becomes 370. This is done once per turn, before m_isAutoRotate is
            // set.
            const float shortWay = 180 - std::fmod(gap, 180.0f);
            target_ry = ry > target_ry ? ry + shortWay : ry - shortWay;
        }
    }
    m_isAutoRotate = true;
    const float rate = isLooking                         ? m_lookRotateSpeed
                       : IsSet(m_changeAutoRotateSpeedV) ? m_changeAutoRotateSpeedV
                                                         : autoRotateSpeed;
    // The share grows each frame and applies to what is left, not to the whole turn. Adding 0.1 a
    // frame on a turn from 0 to 90 gives 9, then 9 + 0.2 * 81 = 25.2, and a share of 1 lands on
    // the target.
    m_targetRyTime += rate * Time::DeltaTime();
    ry = Mathf::Lerp(ry, target_ry, m_targetRyTime);
    if (IsSet(target_fov)) {
        fov = Mathf::Lerp(fov, target_fov, m_targetRyTime);
        if (m_Camera) {
            m_Camera->SetFieldOfView(fov);
        }
    }
    RotationYChange();
    if (std::abs(ry - target_ry) < 0.01f) {
        target_ry = Mathf::kNaN;
        m_isAutoRotate = false;
        m_targetRyTime = 0;
        Finish(_rotateYCallBack, true);
    }
}

void BaseCameraController::StepPitchTurn() {
    if (!m_isAutoRotateX) {
        // fmod keeps the sign, so angles may be negative here. From 10 to 350 the target becomes
        // -10; from 350 to 10 it is rx that becomes -10. Either way 20 degrees are left.
        rx = std::fmod(rx, 360.0f);
        target_rx = std::fmod(target_rx, 360.0f);
        if (target_rx > rx && target_rx - rx > 180) {
            target_rx -= 360;
        } else if (target_rx <= rx && rx - target_rx > 180) {
            rx -= 360;
        }
    }
    m_isAutoRotateX = true;
    const float rate = isLooking                         ? m_lookRotateSpeed
                       : IsSet(m_changeAutoRotateSpeedV) ? m_changeAutoRotateSpeedV
                                                         : autoRotateSpeed;
    m_targetRxTime += rate * Time::DeltaTime();
    rx = Mathf::Lerp(rx, target_rx, m_targetRxTime);
    RotationXChange();
    if (std::abs(rx - target_rx) < 0.01f) {
        target_rx = Mathf::kNaN;
        m_isAutoRotateX = false;
        m_targetRxTime = 0;
        Finish(_rotateXCallBack, true);
    }
}

void BaseCameraController::EndSpeedOverride() {
    // The speed override lasts until both turns have ended, and OnRotateOver is called only if an
    // override was set.
    if (IsSet(target_ry) || IsSet(target_rx) || !IsSet(m_changeAutoRotateSpeedV)) {
        return;
    }
    m_changeAutoRotateSpeedV = Mathf::kNaN;
    const LuaFunction over = std::move(OnRotateOver);
    OnRotateOver = {};
    CallLua(over);
}

void BaseCameraController::LookTo(const Vector3& targetPoint, bool lookX, bool lookY) {
    LookToDirection(targetPoint - GetTransform()->Position(), lookX, lookY);
}

void BaseCameraController::LookToDirection(const Vector3& direction, bool lookX, bool lookY) {
    const Vector3 angles = Quaternion::LookRotation(direction).EulerAngles();
    if (lookX) {
        SetTargetRotateX(Signed(angles.x), {});
    }
    if (lookY) {
        SetTargetRotateY(Signed(angles.y), {});
    }
}

void BaseCameraController::SetLookAt(const Vector3& pos, float speed, float distance, float moveCamSpeed) {
    isLooking = true;
    isLookingAnim = true;
    m_lookSpeed = speed;
    m_lookRotateSpeed = speed;
    if (moveCamSpeed == 0) {
        // A paused frame has no time: the rate is then that of a frame at the nominal rate.
        const float frameTime = Time::DeltaTime() > 0 ? Time::DeltaTime() : kNominalFrameTime;
        // StepLookAtDistance multiplies by the frame time again, so the camera moves about speed
        // units a frame: 0.5 at 60 frames a second gives 30 a second.
        moveCamSpeed = speed / frameTime;
    }
    m_lookMoveCamSpeed = moveCamSpeed;
    target_distance = distance;
    m_lookingAtPos = pos;
    m_lookPosTime = 0;
    // A look-at cut short keeps where it started; the new one starts from where the camera looks now.
    m_startLookPos = Vector3::Zero();
    m_startLookFov = -1;
    // The direction is settled here; the step then only raises the distance for big and only
    // lowers it for small.
    m_distanceType = distance > -offsetL ? DistanceType::big : DistanceType::small;
    m_lookStart = true;
}

void BaseCameraController::SetLookAt(bool value) {
    if (value) {
        return;
    }
    isLooking = false;
    isLookingAnim = false;
    m_reflushDistance = true;
}

void BaseCameraController::SetLookAtObj(Handle<GameObject> obj, const Vector3& offsetPos, float speed, float distance,
                                        float targetRx, LuaFunction callBack, float moveCamSpeed) {
    if (!obj) {
        return;
    }
    const Transform& target = *obj->GetTransform();
    SetLookAt(target.Position() + offsetPos, speed, distance, moveCamSpeed);
    const float yaw = target.EulerAngles().y;
    float pitch = targetRx;
    if (m_is_CloseEntering) {
        SetTargetRotateY(yaw + closeUpRY, {});
        pitch = closeUpRX;
    } else {
        // Half a turn from the object's own yaw makes the camera look at its front.
        SetTargetRotateY(yaw + 180, {});
    }
    SetTargetRotateX(pitch, {});
    m_callbackLuaFunction = callBack;
    BraskClient::LuaRefUpdater::AddToObj(callBack, this);
}

void BaseCameraController::StepLookAtAnimation() {
    if (m_startLookPos == Vector3::Zero()) {
        m_startLookPos = m_LookAtPos;
    }
    const bool inStageOne = m_is_CloseUp && !m_is_CloseUpTwo;
    const float rate = inStageOne ? Tuning(&CloseUpData::closeOneMoveSpeed) : m_lookSpeed;
    // Unlike the turns, this blends from a fixed start, so a rate of 2 covers the way in half a
    // second.
    m_lookPosTime += rate * Time::DeltaTime();
    m_LookAtPos = Vector3::Lerp(m_startLookPos, m_lookingAtPos, m_lookPosTime);
    if (IsSet(m_closeLookAtFov) && m_Camera) {
        if (m_startLookFov < 0) {
            m_startLookFov = m_Camera->FieldOfView();
        }
        m_Camera->SetFieldOfView(Mathf::Lerp(m_startLookFov, m_closeLookAtFov, m_lookPosTime));
    }
    // In a close-up, arrival waits for the full share, so the field of view reaches its target
    // too. Otherwise being within lookAtDis is enough.
    const bool arrived =
        m_is_CloseUp ? m_lookPosTime >= 1 : Vector3::Distance(m_LookAtPos, m_lookingAtPos) <= lookAtDis;
    if (!arrived) {
        return;
    }
    m_startLookFov = -1;
    m_startLookPos = Vector3::Zero();
    isLookingAnim = false;
    m_lookPosTime = 0;
    m_closeLookAtFov = Mathf::kNaN;
    LuaFunction callback = std::move(m_callbackLuaFunction);
    m_callbackLuaFunction = {};
    if (callback) {
        CallLua(callback);
        callback.Dispose();
    }
    // Read only after the Lua callback has run: if the script ended the close-up, Close_closeUP
    // has already emptied this field and the stage's work is skipped.
    const Action<> action = std::move(OnCallBackFun);
    OnCallBackFun = {};
    action();
}

void BaseCameraController::StepLookAtDistance(Vector3& candidate) {
    // Within a close-up this moves the camera only during the approach to a stage.
    if (m_is_CloseUp && !m_is_CloseEntering) {
        return;
    }
    if (std::abs(cameraDistance - target_distance) >= 0.1f) {
        const float step = m_lookMoveCamSpeed * Time::DeltaTime();
        // min and max stop at the target, so a long frame cannot overshoot.
        cameraDistance = m_distanceType == DistanceType::big ? std::min(cameraDistance + step, target_distance)
                                                             : std::max(cameraDistance - step, target_distance);
        candidate = m_LookAtPos + PlacementDirection(forward, 0) * -cameraDistance;
        return;
    }
    if (m_is_CloseEntering) {
        m_is_CloseEntering = false;
        if (m_depthCS && !m_depthCS->IsEnabled()) {
            m_depthCS->SetEnabled(true);
        }
    }
}

}  // namespace BraskEngine
