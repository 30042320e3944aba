/*
 * Keeps the camera on the near side of whatever stands between it and the point it looks at. A ray
 * measures the pull the camera needs, targetDiffDistance; diffDistance is the pull in force, which
 * follows at once inwards and in steps outwards, while prePosition stops the camera from jumping
 * nearer once the obstacle has gone. A separate animation moves m_posZ, which WantedPosition adds
 * to the zoom's distance, so both feed the same ray.
 */
#include "camera/controller/CameraCollider.h"

#include <cmath>

#include "camera/controller/BaseCameraController.h"
#include "camera/controller/BaseCameraZoom.h"
#include "character/PerfTuner.h"
#include "core/Debugger.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "platform/Global.h"

using namespace engine;
using BraskEngine::BaseCameraController;
using BraskEngine::BaseCameraZoom;

namespace {

/// In front of the obstacle by this much.
constexpr float kInFront = 0.05f;
/// `CheckObstacle` looks this far.
constexpr float kObstacleReach = 2;
// Shared tolerance: the pull, the animated offset and IsInitDist count as arrived within this.
constexpr float kSettled = 0.01f;

}  // namespace

// Without a bound controller the camera counts as 3D, so obstacles are still checked.
bool CameraCollider::Is2D() const {
    return m_cameraCtrl && m_cameraCtrl->m_is2D;
}

Vector3 CameraCollider::WantedPosition(const Vector3& position) const {
    float distance = 0;
    if (m_cameraZoom) {
        distance = m_cameraModel != 0 ? m_cameraZoom->GetDistance() : m_cameraZoom->m_BaseDist;
    }
    if (is_debug) {
        Debugger::Log("posZ:{0} distance:{1}", m_posZ, distance);
    }
    // The zoom's distances are negative, so this moves back along the view.
    return position + GetTransform()->Forward() * (m_posZ + distance);
}

void CameraCollider::ExecuteCollider(Vector3& position, const Vector3& lookAt) {
    const Vector3 wanted = WantedPosition(position);
    if (Is2D()) {
        position = wanted;
        return;
    }
    if (!m_isColliderPull) {
        position = wanted;
        if (m_lookAtViewGO && !m_isViewVisible) {
            // The model may have been hidden by a pull-in; with the pull off nothing else would show it again.
            ShowModel(true);
        }
        return;
    }

    // The pull is measured along this line: with the wanted place 5 away and a wall at 3, the
    // camera lands at 2.95 and targetDiffDistance becomes 2.
    const Vector3 towardsWanted = wanted - lookAt;
    const Vector3 dir = towardsWanted.Normalized();
    const float full = towardsWanted.Magnitude();
    RaycastHit hit;
    bool posSet = false;
    bool visible = true;
    if (Physics::Raycast(lookAt, dir, hit, full, LayerToCollistion)) {
        if (is_debug) {
            Debugger::Log("hasHit:{0} layer:{1}", hit.collider->Name(), hit.collider->GetGameObject()->Layer());
            Debugger::Log("dis1:{0} dis2:{1}", hit.distance, full);
        }
        if (hit.distance <= full) {
            position = hit.point - dir * kInFront;
            targetDiffDistance = full - hit.distance;
            posSet = true;
            visible = hit.distance > hideDistance;
        }
    } else {
        BraskEngine::Global::IsCameraInCollider = false;
        targetDiffDistance = 0;
    }
    if (is_debug) {
        Debugger::Log("diffDis:{0} targetDiffDis:{1} posSeted:{2}", diffDistance, targetDiffDistance, posSet);
    }

    // Under a steady obstacle the two pulls agree, so easing is skipped and the place set at the
    // hit stands.
    if (std::abs(diffDistance - targetDiffDistance) > kSettled) {
        EaseOut(position, wanted, lookAt, dir, posSet);
    } else if (targetDiffDistance < 0.001f && Vector3::Distance(position, wanted) > 0.1f) {
        position = wanted;
    }
    // Switched only on a change, so PerfTuner is not called again on every update.
    if (m_lookAtViewGO && visible != m_isViewVisible) {
        ShowModel(visible);
    }
}

void CameraCollider::EaseOut(Vector3& position, const Vector3& wanted, const Vector3& lookAt, const Vector3& dir,
                             bool posSet) {
    // In at once, out by at most `diffSpeed` a frame.
    if (targetDiffDistance > diffDistance) {
        diffDistance = targetDiffDistance;
    } else {
        // With a wanted distance of 5 and a pull of 2, the first step after the obstacle has gone
        // gives 1.9, a candidate 3.1 from the look-at point; the next gives 3.2.
        diffDistance = std::max(diffDistance - diffSpeed, targetDiffDistance);
    }
    if (posSet) {
        prePosition = position;
        return;
    }
    const Vector3 candidate = wanted - dir * diffDistance;
    // Zero means that no obstacle place is recorded, as after SetToTargetDist, so nothing holds
    // the camera back.
    if (prePosition == Vector3::Zero()) {
        position = candidate;
        return;
    }
    // Never nearer than where the obstacle left the camera.
    const float prevDist = Vector3::Distance(prePosition, lookAt);
    const float candidateDist = Vector3::Distance(candidate, lookAt);
    if (candidateDist > prevDist) {
        position = candidate;
        return;
    }
    position = lookAt + dir * prevDist;
    // Gives up the pull that the held place does not use, so the next step starts from there. With
    // a wanted distance of 4 and a pull of 1.9 the candidate is at 2.1; against a recorded 2.95
    // the pull drops by 0.85 to 1.05.
    diffDistance -= prevDist - candidateDist;
    diffDistance = std::max(diffDistance, targetDiffDistance);
}

// Needs m_lookAtViewGO; the callers test it first.
void CameraCollider::ShowModel(bool visible) {
    PerfTuner::SetLODObjActive(*m_lookAtViewGO, visible);
    m_isViewVisible = visible;
}

void CameraCollider::ExecuteValueChange() {
    if (std::isnan(m_CameraTargetZ)) {
        return;
    }
    m_timereset += m_Speed * Time::DeltaTime();
    // Both the start and the fraction move on each call, so the offset speeds up: towards -10 with
    // fractions 0.1 and 0.2 it goes from 0 to -1, then to -2.8.
    m_posZ = Mathf::Lerp(m_posZ, m_CameraTargetZ, m_timereset);
    if (std::abs(m_posZ - m_CameraTargetZ) >= kSettled) {
        return;
    }
    m_posZ = m_CameraTargetZ;
    m_CameraTargetZ = Mathf::kNaN;
    m_timereset = 0;
    // The slot is emptied before the call, so a callback that starts another move can store its
    // own callback without losing it.
    const Action<> ended = std::move(OnDistanceEndCallBack);
    OnDistanceEndCallBack = {};
    ended();
    const Action<> reverted = std::move(OnRevertCallBack);
    OnRevertCallBack = {};
    reverted();
}

bool CameraCollider::CheckObstacle(const Vector3& position, const Vector3& lookAt) {
    if (Is2D()) {
        return false;
    }
    const Vector3 wanted = WantedPosition(position);
    RaycastHit hit;
    // The wanted place gives only the direction. A wall 1.5 away counts even when the camera wants
    // to be just 1 away.
    if (!Physics::Raycast(lookAt, (wanted - lookAt).Normalized(), hit, kObstacleReach, LayerToCollistion)) {
        return false;
    }
    if (is_debug) {
        Debugger::Log("-----碰撞到的物体-----：" + hit.collider->Name());
    }
    return true;
}

bool CameraCollider::IsInitDist() const {
    return std::abs(m_posZ) < kSettled;
}

void CameraCollider::SetToTargetDist(float tar_dis, Action<> call) {
    m_CameraTargetZ = std::isnan(tar_dis) ? m_FarZ : tar_dis;
    m_timereset = 0;
    // Forgets the current pull and the recorded place, so easing does not hold the new move to
    // where an earlier obstacle left the camera.
    diffDistance = 0;
    targetDiffDistance = 0;
    prePosition = Vector3::Zero();
    OnDistanceEndCallBack = std::move(call);
}

void CameraCollider::RevertInitSet(Action<> call) {
    m_CameraTargetZ = 0;
    m_timereset = 0;
    OnRevertCallBack = std::move(call);
}

void CameraCollider::Describe(ClassBuilder<CameraCollider>& type) {
    type.Method("IsInitDist", &CameraCollider::IsInitDist, Scripted)
        .Method("RevertInitSet", &CameraCollider::RevertInitSet, Scripted)
        .Defaults({nullptr})
        .Method("SetToTargetDist", &CameraCollider::SetToTargetDist, Scripted)
        .Defaults({nullptr})
        .Field("is_debug", &CameraCollider::is_debug, Saved | Scripted)
        .Field("m_cameraModel", &CameraCollider::m_cameraModel, Saved | Scripted)
        .Field("m_posZ", &CameraCollider::m_posZ, Saved | Scripted)
        .Field("m_FarZ", &CameraCollider::m_FarZ, Saved | Scripted)
        .Field("m_Speed", &CameraCollider::m_Speed, Saved | Scripted)
        .Field("fixValue", &CameraCollider::fixValue, Saved | Scripted)
        .Field("hideDistance", &CameraCollider::hideDistance, Saved)
        .Field("m_isColliderPull", &CameraCollider::m_isColliderPull, Saved | Scripted)
        .Field("diffDistance", &CameraCollider::diffDistance, Scripted)
        .Field("targetDiffDistance", &CameraCollider::targetDiffDistance, Scripted)
        .Field("diffSpeed", &CameraCollider::diffSpeed, Saved | Scripted);
}
