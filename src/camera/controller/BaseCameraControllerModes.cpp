/*
 * Holds three special camera modes: a lock on a target point, a 2D view that is panned, and a
 * first-person view. The lock and the 2D view cancel running turns in their step, so that no turn
 * pulls against them. First person saves pitch and distance on entry and gives them back on exit.
 */
#include <cmath>

#include "camera/controller/BaseCameraController.h"
#include "camera/controller/BaseCameraZoom.h"
#include "engine/math/Color.h"
#include "engine/scene/DebugLines.h"

namespace BraskEngine {

using namespace engine;

void BaseCameraController::SetLockTarget(float tarX, float tarY, float tarZ, float cameraDis, float cameraSpd) {
    m_IsLockTarget = true;
    m_LockTargetPos = {tarX, tarY, tarZ};
    m_LockDistance = cameraDis;
    m_LockCameraSpd = cameraSpd;
    m_LockTargetSwitching = true;
}

void BaseCameraController::ClearLockTarget() {
    m_IsLockTarget = false;
    m_LockTargetSwitching = true;
}

void BaseCameraController::CheckLockTarget() {
    // Without this test the switching flag would be raised even when nothing was locked.
    if (m_IsLockTarget) {
        ClearLockTarget();
    }
}

void BaseCameraController::StepLockTarget() {
    if (!m_IsLockTarget) {
        return;
    }
    const Quaternion saved = CameraTag->Rotation();
    // The camera faces the target only while the position around m_LookAtPos is worked out, then
    // gets its rotation back. The lasting change of view goes through rx and ry below.
    CameraTag->SetRotation(Quaternion::LookRotation(m_LockTargetPos - m_LookAtPos));
    m_LockTargetCameraPos = m_LookAtPos + PlacementDirection(forward, right) * -m_LockDistance;
    CameraTag->SetRotation(saved);

    const Vector3 euler = GetLookAtEuler(m_LockTargetCameraPos, m_LookAtPos).EulerAngles();
    if (rx != euler.x) {
        // Keeps the pitch on the near side of the turn: with rx 10 and a new angle of 350 the gap
        // is 340, so rx becomes -10.
        rx = euler.x > rx && euler.x - rx > 180 ? euler.x - 360 : euler.x;
        RotationXChange();
    }
    if (ry != euler.y) {
        ry = euler.y;
        RotationYChange();
    }
    CancelTurns();
    if (is_debug) {
        DebugLines::Add(m_LockTargetCameraPos, m_LockTargetPos, Color::Green());
    }
}

void BaseCameraController::Set2DMode(bool is2D) {
    m_is2D = is2D;
    m_2DOffsetX = 0;
    m_2DOffsetY = 0;
    m_Delta2DOffsetX = 0;
    m_Delta2DOffsetY = 0;
    m_2DLookAtPos = m_LookAtPos;
}

void BaseCameraController::Step2D() {
    if (!m_is2D) {
        return;
    }
    m_2DCameraEuler = CameraTag->Rotation();
    CancelTurns();
}

Vector3 BaseCameraController::Place2D() {
    const float panX = m_Delta2DOffsetX + m_2DOffsetX;
    // A pan that would reach a limit is dropped whole, not shortened: with a limit of 5 and 4.5
    // already panned, an offset of 1 is ignored and the total stays 4.5. The axes are judged
    // separately.
    if (panX >= m_Max2DForwardX || panX <= m_Max2DBackwardX) {
        m_2DOffsetX = 0;
    } else {
        m_Delta2DOffsetX = panX;
    }
    const float panY = m_Delta2DOffsetY + m_2DOffsetY;
    if (panY >= m_Max2DForwardY || panY <= m_Max2DBackwardY) {
        m_2DOffsetY = 0;
    } else {
        m_Delta2DOffsetY = panY;
    }
    m_2DLookAtPos += CameraTag->Right() * m_2DOffsetX + CameraTag->Up() * m_2DOffsetY;
    const Vector3 candidate = GetCamPos(m_2DLookAtPos);
    m_2DOffsetX = 0;
    m_2DOffsetY = 0;
    return candidate;
}

void BaseCameraController::SetFirst(bool value, float speed) {
    // Entering twice would save firstRx and firstDistance over the view to return to.
    if (isFirst == value) {
        return;
    }
    isFirst = value;
    if (value) {
        if (m_lookAtGO) {
            ry = m_lookAtGO->GetTransform()->LocalEulerAngles().y;
            RotationYChange();
        }
        m_cacheRx = rx;
        m_cacheCameraDistance = cameraDistance;
        rx = firstRx;
        RotationXChange();
        cameraDistance = firstDistance;
        return;
    }
    m_cacheAutoDistanceSpeed = autoDistanceSpeed;
    autoDistanceSpeed = speed;
    // NaN means no view was saved, so neither pitch nor distance is restored.
    const bool hadPitch = !std::isnan(m_cacheRx);
    if (hadPitch) {
        cameraDistance = m_cacheCameraDistance;
        m_cacheCameraDistance = Mathf::kNaN;
    }
    if (m_CameraZoom && cameraDistance > m_CameraZoom->m_MaxDistance) {
        cameraDistance = m_CameraZoom->m_MaxDistance;
    }
    if (m_lookAtGO) {
        ry = m_lookAtGO->GetTransform()->LocalEulerAngles().y;
        RotationYChange();
    }
    if (hadPitch) {
        rx = m_cacheRx;
        RotationXChange();
        m_cacheRx = Mathf::kNaN;
    }
}

}  // namespace BraskEngine
