/*
 * Places a camera around a look-at object, once per late update. Input methods such as
 * ChangeRotateY only store goals; UpdateCamera then takes the distance and look-at point, moves
 * the angles towards their goals, sets the rotation, and works out a candidate position that is
 * eased in. First person, look-at, target lock, 2D and close-up are flags that redirect single
 * steps of this path. Goals and limits that are not in force hold NaN. Without a zoom component, a
 * fixed default placement replaces the whole sequence.
 */
#include "camera/controller/BaseCameraController.h"

#include <cmath>

#include "camera/controller/BaseCameraZoom.h"
#include "camera/controller/CameraCollider.h"
#include "character/ik/AnimatorHeadLookAtCtrl.h"
#include "core/Debugger.h"
#include "engine/animation/Animator.h"
#include "engine/device/Application.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/Layers.h"
#include "engine/tween/Tweens.h"
#include "render/post/drivers/MWDepthForCamera.h"

namespace BraskEngine {

using namespace engine;
using Halvar::Animator::AnimatorHeadLookAtCtrl;

namespace {

// NaN stands for "no goal" or "no limit", since 0 is a valid angle. NaN never equals itself, so a
// comparison with == could not detect it.
bool IsSet(float value) {
    return !std::isnan(value);
}

// Serves as the end of a smooth turn, of the shoulder shift and, as a length, of the switch
// between lock targets.
constexpr float kRotateEqual = 0.01f;
constexpr float kDistanceEqual = 0.1f;
/// The ground ray's length, from above the last place.
constexpr float kGroundRayLength = 11.5f;
/// The height of the look-at source that the game camera's first ground ray starts above (1.8 + 1).
constexpr float kFirstGroundRayHeight = 2.8f;
// The least height the ground check leaves between the camera and the ground it hits.
constexpr float kAboveGround = 0.5f;

}  // namespace

void BaseCameraController::Awake() {
    if (!CameraTag) {
        CameraTag = GetTransform();
    }
    // The argument true includes inactive children, so a camera that is switched off at this
    // moment is found as well.
    m_Camera = CameraTag->GetComponentInChildren<Camera>(true);
    // On mobile the saved speeds and times are overwritten by the shared mobile values, so tuning
    // the saved fields has no effect there.
    if (Application::IsMobilePlatform()) {
        rotateSpeed = MobileRotateSpeed;
        yRotateSpeed = MobileYRotateSpeed;
        moveRYTime = MobileMoveRYTime;
        moveRYMaxSpeed = MobileMoveRYMaxSpeed;
        moveRXTime = MobileMoveRXTime;
        moveRXMaxSpeed = MobileMoveRXMaxSpeed;
    }
    // Keeps the configured limits, so that they are still known after the working ones have been
    // changed.
    min_rx_init = min_rx;
    max_rx_init = max_rx;
    min_ry_init = min_ry;
    max_ry_init = max_ry;
}

void BaseCameraController::Start() {
    // Makes a second call harmless to state that was set up by the first.
    if (m_bInit) {
        Debugger::Log("Controller.Start has Init");
        return;
    }
    // The masks are static, shared by all controllers, and looked up by the first one that starts.
    if (!StaticDataInited) {
        LayerNoPull = Layers::GetMask({"Obstacle"});
        LayerTerrain = Layers::GetMask({"Terrain"});
        LayerToCollistion = Layers::GetMask({"Terrain", "Floor", "Water"});
        LayerToCollistionNoWater = Layers::GetMask({"Terrain", "Floor"});
        StaticDataInited = true;
    }
    if (m_CameraCollider) {
        // The collider works without water, while the controller's own ground ray counts water as
        // ground unless the camera is under a floor.
        m_CameraCollider->LayerToCollistion = LayerToCollistionNoWater;
        m_CameraCollider->m_cameraCtrl = this;
    }
    if (m_Camera) {
        fov = m_Camera->FieldOfView();
    }
    if (m_Camera) {
        m_depthCS = m_Camera->GetComponent<MWDepthForCamera>();
    }
    if (m_depthCS) {
        // The depth component is found here but starts switched off.
        m_depthCS->SetEnabled(false);
    }
    m_bInit = true;
}

void BaseCameraController::LateUpdate() {
    UpdateCamera(Time::DeltaTime());
}

Vector3 BaseCameraController::LookAtPos() {
    // A look-at object that has gone leaves the camera where it last looked.
    if (m_lookAtGO) {
        m_lastLookAtSource = m_lookAtGO->GetTransform()->Position();
    }
    return m_lastLookAtSource;
}

void BaseCameraController::SetSelfGO(Handle<GameObject> go, Handle<GameObject> viewGo, bool isSetRY) {
    m_lookAtGO = go;
    // Takes over the object's facing, so the camera starts in line with it; without isSetRY the
    // present yaw stays.
    if (go && isSetRY) {
        ry = go->GetTransform()->LocalEulerAngles().y;
    }
    m_lookAtViewGO = viewGo;
    if (m_CameraCollider) {
        m_CameraCollider->m_lookAtViewGO = viewGo;
    }
    if (viewGo) {
        if (const auto animator = viewGo->GetComponentInChildren<Animator>(true)) {
            m_acCamFoll = animator->GetComponent<AnimatorHeadLookAtCtrl>();
        }
    }
}

void BaseCameraController::ResetLookPos() {
    if (m_lookAtGO) {
        ry = m_lookAtGO->GetTransform()->LocalEulerAngles().y;
        RotationYChange();
    }
    // The ride height is added to the fixed offset, so the look-at point rises with the mount.
    m_LookAtPos = LookAtPos() + Vector3(0, cameraOffsetY + rideHeight, 0);
    // While this is set, ApplyPosition jumps to the candidate instead of easing. It has to
    // surround the update and be cleared afterwards, or later movement would lose its easing.
    m_ease_close = true;
    // The last position belongs to the old place; GroundCheck would otherwise start its ray at
    // that height.
    m_bLastPosHasSet = false;
    UpdateCamera(Time::DeltaTime());
    m_ease_close = false;
}

void BaseCameraController::DefaultPlacement() {
    if (!m_lookAtGO) {
        return;
    }
    // Stays set after this method, so ApplyPosition places the camera without easing until
    // something clears it.
    m_ease_close = true;
    m_cameraZoomVec3 = {0, 0, default_Distance};
    m_LookAtPos = LookAtPos() + Vector3(0, cameraOffsetY + rideHeight, 0);
    const Quaternion rotation = Quaternion::Euler(rx, ry, 0);
    CameraTag->SetRotation(rotation);
    // The distance lies along the rotated z axis, so its sign decides on which side of the look-at
    // point the camera stands.
    CameraTag->SetPosition(m_LookAtPos + rotation * m_cameraZoomVec3);
    CameraTag->LookAt(m_LookAtPos);
}

void BaseCameraController::UpdateCamera(float /*deltaTime*/) {
    if (!CameraTag) {
        return;
    }
    // The steps below read the zoom component without a check, so this return must stay ahead of
    // them.
    if (!m_CameraZoom) {
        DefaultPlacement();
        return;
    }
    if (IsOpenCloseUp) {
        Check_CloseUp();
    }
    // False ends the update here, and the camera keeps its place and rotation for this frame.
    if (!TakeDistance()) {
        return;
    }
    m_cameraZoomVec3 = {0, 0, m_IsLockTarget ? m_LockDistance : cameraDistance};
    // The look-at point has to be known before the lock and 2D steps and before any position is
    // computed from it.
    TakeLookAtPoint();
    StepLockTarget();
    Step2D();
    SmoothInput();
    if (IsSet(target_ry)) {
        StepYawTurn();
    }
    // First person skips this turn but keeps its goal.
    if (IsSet(target_rx) && !isFirst) {
        StepPitchTurn();
    }
    EndSpeedOverride();
    if (m_CameraCollider) {
        m_CameraCollider->ExecuteValueChange();
    }
    StepShoulder();

    // Sets the rotation on CameraTag as well. This must precede CandidatePosition, because
    // PlacementDirection reads the forward and right axes of CameraTag.
    const Quaternion rotation = TakeRotation();
    Vector3 candidate = CandidatePosition(rotation);
    if (isLooking) {
        StepLookAtDistance(candidate);
    }
    if (is_debug) {
        DebugLines::Add(m_LookAtPos, candidate, Color::Yellow());
    }
    ApplyPosition(candidate);
    offsetL = Vector3::Distance(candidate, m_LookAtPos);
    // Stores the candidate, not the eased position the camera really has. The next ground check
    // starts its ray from this height.
    m_LastPos = candidate;
    m_bLastPosHasSet = true;
    OnUpdate();
    // Comes last, so a fixed point to look at overrides the rotation computed above while the
    // position stands.
    if (LookTargetPos) {
        CameraTag->LookAt(*LookTargetPos);
    }
}

// Decides which distance this update uses; returns false when the update should be dropped. First
// person and look-at take it from the zoom component, normal play from baseCameraDistance.
bool BaseCameraController::TakeDistance() {
    const float zoomDistance = m_CameraZoom->GetDistance();
    if (isFirst || isLooking) {
        if (m_is_CloseUp && !m_is_CloseEntering) {
            // In a settled close-up the zoom's value is taken over only when it changes, so other
            // changes to cameraDistance survive in between.
            if (zoomDistance != preDistance) {
                preDistance = zoomDistance;
                cameraDistance = zoomDistance;
            }
        } else if (isLooking) {
            // Only the first update of a look-at sets the distance here; afterwards cameraDistance
            // is left to the later steps.
            if (m_lookStart) {
                m_lookStart = false;
                preDistance = cameraDistance;
                cameraDistance = zoomDistance + baseCameraDistance;
            }
        } else {
            preDistance = cameraDistance;
            cameraDistance = zoomDistance;
        }
        return true;
    }
    // preDistance holds the base value handled last, so an unchanged base needs no work unless a
    // refresh was asked for.
    if (preDistance == baseCameraDistance && !m_reflushDistance) {
        return true;
    }
    m_isChangeDistance = false;
    const float old = preDistance;
    preDistance = baseCameraDistance;
    if (m_reflushDistance) {
        cameraDistance = baseCameraDistance;
        m_reflushDistance = false;
    } else if (old < baseCameraDistance) {
        // A grown base may only raise the distance. If preDistance is 5, the base 8 and
        // cameraDistance 6, the distance becomes 8. With cameraDistance 9 this update is dropped;
        // the next one finds preDistance equal to the base and goes on with 9.
        if (baseCameraDistance > cameraDistance) {
            cameraDistance = baseCameraDistance;
        } else {
            return false;
        }
    } else {
        cameraDistance = baseCameraDistance;
    }
    return true;
}

// A look-at without animation changes nothing here, so m_LookAtPos keeps the point it was given.
void BaseCameraController::TakeLookAtPoint() {
    if (isFirst) {
        m_LookAtPos = LookAtPos() + Vector3(0, firstOffsetY, 0);
    } else if (!isLooking) {
        m_LookAtPos = LookAtPos() + Vector3(0, cameraOffsetY + rideHeight, 0);
    } else if (isLookingAnim) {
        StepLookAtAnimation();
    }
}

void BaseCameraController::SmoothInput() {
    const float deltaTime = Time::DeltaTime();
    if (IsSet(m_moveRy)) {
        // An obstacle cancels the rest of the yaw movement instead of pausing it, so the camera
        // does not turn on by itself once the way is free.
        if (CheckObstacle(curCloseUpState)) {
            ResetMoveRy();
        } else {
            // SmoothDamp keeps its speed in m_ryV between updates; that is why the reset clears
            // both the goal and the speed.
            ry = Mathf::SmoothDamp(ry, m_moveRy, m_ryV, moveRYTime, moveRYMaxSpeed, deltaTime);
            RotationYChange();
            // The damping only approaches its goal, so a small difference has to count as arrival.
            if (std::abs(ry - m_moveRy) < kRotateEqual) {
                ResetMoveRy();
            }
        }
    }
    if (IsSet(m_moveRx)) {
        rx = Mathf::SmoothDamp(rx, m_moveRx, m_rxV, moveRXTime, moveRXMaxSpeed, deltaTime);
        RotationXChange();
        if (std::abs(rx - m_moveRx) < kRotateEqual) {
            ResetMoveRx();
        }
    }
}

void BaseCameraController::StepShoulder() {
    if (!IsSet(targetCameraRight)) {
        return;
    }
    // The weight grows each update while the blend starts from the present value, so the shift
    // speeds up. From 0 to 1 at speed 2 with frames of 0.02 s, the weights 0.04 and 0.08 give 0.04
    // and then about 0.117.
    mCameraOffsetTime += cameraRightSpeed * Time::DeltaTime();
    right = Mathf::Lerp(right, targetCameraRight, mCameraOffsetTime);
    if (std::abs(right - targetCameraRight) < kRotateEqual) {
        targetCameraRight = Mathf::kNaN;
        mCameraOffsetTime = 0;
    }
}

Quaternion BaseCameraController::TakeRotation() {
    Quaternion rotation = m_is2D ? m_2DCameraEuler : Quaternion::Euler(rx, ry, 0);
    // While the lock target changes, the camera turns part of the way from its present rotation on
    // each update.
    if (m_LockTargetSwitching) {
        rotation = Quaternion::Lerp(CameraTag->Rotation(), rotation, m_LockCameraSpd);
    }
    CameraTag->SetRotation(rotation);
    return rotation;
}

Vector3 BaseCameraController::CandidatePosition(const Quaternion& rotation) {
    // The order of these tests is the priority: a locked target wins over 2D, and 2D over the
    // rest.
    if (m_IsLockTarget) {
        return m_LockTargetCameraPos;
    }
    if (m_is2D) {
        return Place2D();
    }
    // These modes place the camera directly. Only the last return goes through GetCamPos, with its
    // collider and ground check.
    if (!IsScene || isLooking || isFirst) {
        return m_LookAtPos + rotation * m_cameraZoomVec3;
    }
    return GetCamPos(m_LookAtPos);
}

void BaseCameraController::ApplyPosition(const Vector3& candidate) {
    if (isFirst || m_ease_close) {
        CameraTag->SetPosition(candidate);
        return;
    }
    const Vector3 current = CameraTag->Position();
    if (m_LockTargetSwitching) {
        // Further away than 0.01 the switch goes on at its own rate; closer than that it ends, and
        // the ordinary easing below takes over in the same update.
        if (Vector3::Distance(current, candidate) > kRotateEqual) {
            CameraTag->SetPosition(Vector3::Lerp(current, candidate, m_LockCameraSpd));
            return;
        }
        m_LockTargetSwitching = false;
    }
    // Per update, not per second.
    CameraTag->SetPosition(Vector3::Lerp(current, candidate, ease_camera_pos));
}

Vector3 BaseCameraController::PlacementDirection(float forwardWeight, float rightWeight) const {
    // Normalizing makes the weights set a direction only: 1 and 1 give the same as 2 and 2, and
    // the distance stays with the caller.
    return (CameraTag->Forward() * forwardWeight + CameraTag->Right() * rightWeight).Normalized();
}

Vector3 BaseCameraController::GetCamPos(Vector3 lookAtPos) {
    Vector3 candidate = lookAtPos + PlacementDirection(forward, right) * -cameraDistance;
    // The collider runs before the ground check, so the ground check has the last word on the
    // height.
    if (m_CameraCollider) {
        m_CameraCollider->ExecuteCollider(candidate, lookAtPos);
    }
    if (!m_is2D) {
        GroundCheck(candidate, lookAtPos);
    }
    return candidate;
}

void BaseCameraController::GroundCheck(Vector3& candidate, const Vector3& lookAt) {
    // Skips the rays unless the camera is more than terrainOffsetY below the look-at point.
    if (candidate.y >= lookAt.y - terrainOffsetY) {
        return;
    }
    const Vector3 probe(candidate.x, candidate.y - 0.02f, candidate.z);
    // Looks upwards from just below the camera. A hit means that terrain or a floor is overhead,
    // and the downward ray then counts terrain only, or it would lift the camera onto that floor.
    const bool underFloor = Physics::Raycast(probe, Vector3::Up(), 1 - terrainOffsetY, LayerToCollistionNoWater);
    if (is_debug) {
        DebugLines::Add(probe, probe + Vector3::Up() * 10, Color::Blue());
    }
    float height = candidate.y;
    if (m_bLastPosHasSet) {
        // Starting above the last position keeps the ray's origin over the ground even when the
        // new candidate has already sunk below it.
        height = m_LastPos.y + 1;
    } else if (m_isGameCamera) {
        height = LookAtPos().y + kFirstGroundRayHeight;
    }
    RaycastHit hit;
    const int mask = underFloor ? LayerTerrain : LayerToCollistion;
    if (Physics::Raycast({candidate.x, height, candidate.z}, Vector3::Down(), hit, kGroundRayLength, mask)) {
        // Only lifts, never lowers. With the candidate at 2, ground at 1.8 raises it to 2.3, while
        // ground at 1 leaves it at 2.
        candidate.y = std::max(candidate.y, hit.point.y + kAboveGround);
    }
}

void BaseCameraController::SetCameraZoom(Handle<BaseCameraZoom> cZoom) {
    m_CameraZoom = cZoom;
    if (cZoom) {
        // The link goes both ways, and the collider is told too, so all three work with the same
        // zoom component. Assigning the field directly would skip that.
        cZoom->m_CameraCtrl = this;
    }
    if (m_CameraCollider) {
        m_CameraCollider->m_cameraZoom = cZoom;
    }
}

void BaseCameraController::ChangeRideHeight(float value) {
    // Two running tweens would both write the ride height, so the old one is ended before a new
    // one starts.
    if (m_rideTween && m_rideTween->IsActive()) {
        m_rideTween->Kill();
    }
    // The callbacks are bound to a handle of this controller, which is also passed as the tween's
    // target.
    const Handle<BaseCameraController> self = this;
    m_rideTween = Tweens::To<float>(Bind(self, &BaseCameraController::GetRideHeight),
                                    Bind(self, &BaseCameraController::SetRideHeight), value, rideHeightChangeSec, self);
}

void BaseCameraController::ChangeRotateY(float dx) {
    if (disableRotate) {
        return;
    }
    // Input ends the blend to a new lock target even if the lock itself then refuses the rotation.
    m_LockTargetSwitching = false;
    if (m_IsLockTarget) {
        return;
    }
    if (m_is2D) {
        // Interpolating from 0 scales the input by m_2DCameraSpd. In 2D it shifts the view and
        // does not touch the yaw.
        m_2DOffsetX = Mathf::Lerp(0, yRotateSpeed * dx * RotateSpeedFactor, m_2DCameraSpd);
        return;
    }
    // Adds to a pending goal if there is one, so several inputs add up. With ry at 30 and a goal
    // of 40, an input worth 5 gives 45, not 35.
    m_moveRy = (IsSet(m_moveRy) ? m_moveRy : ry) + rotateSpeed * dx;
    // The yaw is limited only if both ends are set; a single one has no effect.
    if (IsSet(min_ry) && IsSet(max_ry)) {
        m_moveRy = Mathf::Clamp(m_moveRy, min_ry, max_ry);
    }
    StopAutoRotate();
}

void BaseCameraController::ChangeCamearaRight(float dy) {
    targetCameraRight = dy;
    // The weight restarts at 0, so a new goal begins slowly even if it replaces one that was under
    // way.
    mCameraOffsetTime = 0;
}

bool BaseCameraController::CanNotRotateX() {
    // Checked before any other state changes, so a refused pitch input does not end a lock switch
    // either.
    return isFirst || !is3D || disableRotate;
}

void BaseCameraController::ChangeRotateX(float dy) {
    if (CanNotRotateX()) {
        return;
    }
    m_LockTargetSwitching = false;
    if (m_IsLockTarget) {
        return;
    }
    if (m_is2D) {
        // Vertical input has the opposite sign from the horizontal one in ChangeRotateY.
        m_2DOffsetY = Mathf::Lerp(0, -yRotateSpeed * dy * RotateSpeedFactor, m_2DCameraSpd);
        return;
    }
    // The lower limit is tried first, so a stage's limit above `max_rx` wins, and a NaN one sets no limit.
    m_moveRx = Mathf::Clamp((IsSet(m_moveRx) ? m_moveRx : rx) + yRotateSpeed * dy, LowerPitchLimit(), max_rx);
    StopAutoRotate();
}

float BaseCameraController::LowerPitchLimit() const {
    // The second close-up stage is tested first and wins if both flags are set. Its value is used
    // as it is, including 0.
    if (m_is_CloseUpTwo) {
        return Tuning(&CloseUpData::closeTwoMinRx);
    }
    if (m_is_CloseUp) {
        const float stageOne = Tuning(&CloseUpData::closeOneMinRx);
        // For stage one, 0 means "not configured" and falls back to the general limit, so a limit
        // of exactly 0 cannot be set for it.
        return stageOne == 0 ? min_rx : stageOne;
    }
    return min_rx;
}

void BaseCameraController::ResetMoveRy() {
    m_moveRy = Mathf::kNaN;
    // Without this the next turn would begin with the speed left over from the last one.
    m_ryV = 0;
}

void BaseCameraController::ResetMoveRx() {
    m_moveRx = Mathf::kNaN;
    m_rxV = 0;
}

void BaseCameraController::OnCloseUpStateChange(OnCloseUpState state) {
    // Kept because SmoothInput hands the state to CheckObstacle in each update that has a yaw
    // goal.
    curCloseUpState = state;
    CheckObstacle(state);
}

// The angles are not wrapped, so 0 and 360 count as different.
bool BaseCameraController::IsRotateEqual(float a, float b) {
    return std::abs(a - b) < kRotateEqual;
}

bool BaseCameraController::IsDistanceEqual(float a, float b) {
    return std::abs(a - b) < kDistanceEqual;
}

float BaseCameraController::ClampAngle2(float angle) {
    const float remainder = std::fmod(angle, 360.0f);
    // fmod keeps the sign of its argument, so negative remainders are moved up: -30 gives 330, and
    // 725 gives 5.
    return remainder < 0 ? remainder + 360 : remainder;
}

Quaternion BaseCameraController::GetLookAtEuler(const Vector3& from, const Vector3& to) {
    return Quaternion::LookRotation(to - from);
}

// Tells whether something lies overhead between the look-at point's height and just above
// `position`. A position at or below the look-at point gives false.
bool BaseCameraController::isTop(const Vector3& position) {
    const float height = std::abs(position.y - m_LookAtPos.y);
    const bool above = position.y > m_LookAtPos.y;
    RaycastHit hit;
    const auto counts = [&](const Vector3& origin) {
        // The collider is read only after a successful cast, since `hit` is filled by then. The
        // player's own view collider does not count as a ceiling.
        return Physics::Raycast(origin, Vector3::Up(), hit, height + 1, LayerToCollistion) && above &&
               hit.collider->Name() != "PlayerViewCollider";
    };
    // With the position at height 5 and the look-at point at 2, this ray starts directly below the
    // position at 2 and reaches up 4, to 6. The second ray covers the same heights above the
    // look-at point itself.
    if (counts({position.x, position.y - height, position.z})) {
        return true;
    }
    return counts(m_LookAtPos);
}

// Looks for a place beyond an obstacle tagged "NoPull". It returns true with that place in `pos`;
// otherwise `pos` is zero.
bool BaseCameraController::isJustPull(const Vector3& cameraPos, const Vector3& normalized, const RaycastHit& stand,
                                      Vector3& pos) {
    pos = Vector3::Zero();
    if (!stand.collider || !stand.collider->GetGameObject()->CompareTag("NoPull")) {
        return false;
    }
    RaycastHit hit;
    // The ray from the camera must meet the very collider passed in, and more than 0.1 away, so a
    // camera touching the obstacle is refused.
    if (!Physics::Raycast(cameraPos, normalized, hit, 10, LayerNoPull) || hit.collider != stand.collider ||
        Vector3::Distance(hit.point, cameraPos) <= 0.1f) {
        return false;
    }
    const Vector3 towardsCamera = cameraPos - m_LookAtPos;
    const Vector3 direction = towardsCamera.Normalized();
    RaycastHit behind;
    // Goes on from the hit point, away from the look-at point, for as long as the camera's
    // distance from it. No surface there means no place to offer.
    if (!Physics::Raycast(hit.point, direction, behind, towardsCamera.Magnitude(), LayerToCollistion)) {
        return false;
    }
    // Stops half a unit short of the surface, so the camera does not sit in it.
    pos = behind.point - direction * 0.5f;
    return true;
}

}  // namespace BraskEngine

namespace BraskEngine {

// Publishes the controller's data and calls. The closeOne and closeTwo properties reach the
// CloseUpData values through GetTuningOf and SetTuningOf, while the underscored names are fields
// of the controller itself. SetLookAt is registered twice, with Overload choosing the function by
// its parameters. The quoted names are what scripts use, so renaming a member here must leave the
// string alone.
void BaseCameraController::Describe(ClassBuilder<BaseCameraController>& type) {
    using Self = BaseCameraController;
    // The enumerations are described before the fields and methods that follow in the chain.
    BRASK_ENUM(OnCloseUpState, NONE, NONE_TO_CLOSE_UP, CLOSE_UP, CLOSEUP_TO_VERYNEAR, VERY_NEAR, VERYNEAR_TO_CLOSEUP);
    BRASK_ENUM(DistanceType, big, small);
    // The mobile values are static and are copied to a controller in its Awake, so a script's
    // change reaches only controllers that awake later.
    type.Field("MobileRotateSpeed", &MobileRotateSpeed, Scripted)
        .Field("MobileYRotateSpeed", &MobileYRotateSpeed, Scripted)
        .Field("MobileMoveRYTime", &MobileMoveRYTime, Scripted)
        .Field("MobileMoveRYMaxSpeed", &MobileMoveRYMaxSpeed, Scripted)
        .Field("MobileMoveRXTime", &MobileMoveRXTime, Scripted)
        .Field("MobileMoveRXMaxSpeed", &MobileMoveRXMaxSpeed, Scripted)
        .Field("m_CameraZoom", &Self::m_CameraZoom, Saved | Scripted)
        .Field("m_CameraCollider", &Self::m_CameraCollider, Saved | Scripted)
        .Field("m_depthCS", &Self::m_depthCS, Scripted)
        .Field("CameraTag", &Self::CameraTag, Saved | Scripted)
        .Field("cameraOffsetY", &Self::cameraOffsetY, Saved | Scripted)
        .Field("rideHeight", &Self::rideHeight, Scripted)
        .Field("rideHeightChangeSec", &Self::rideHeightChangeSec, Saved)
        .Field("rotateSpeed", &Self::rotateSpeed, Saved | Scripted)
        .Field("yRotateSpeed", &Self::yRotateSpeed, Saved | Scripted)
        .Field("RotateSpeedFactor", &Self::RotateSpeedFactor, Saved | Scripted)
        .Field("rx", &Self::rx, Saved | Scripted)
        .Field("ry", &Self::ry, Saved | Scripted)
        .Field("min_rx", &Self::min_rx, Saved)
        .Field("max_rx", &Self::max_rx, Saved)
        .Field("min_ry", &Self::min_ry, Saved)
        .Field("max_ry", &Self::max_ry, Saved)
        .Field("firstOffsetY", &Self::firstOffsetY, Saved | Scripted)
        .Field("firstDistance", &Self::firstDistance, Saved)
        .Field("firstRx", &Self::firstRx, Saved)
        .Field("is3D", &Self::is3D, Saved | Scripted)
        .Field("m_is2D", &Self::m_is2D, Scripted)
        .Field("m_Max2DForwardX", &Self::m_Max2DForwardX, Saved | Scripted)
        .Field("m_Max2DForwardY", &Self::m_Max2DForwardY, Saved | Scripted)
        .Field("m_Max2DBackwardX", &Self::m_Max2DBackwardX, Saved | Scripted)
        .Field("m_Max2DBackwardY", &Self::m_Max2DBackwardY, Saved | Scripted)
        .Field("m_2DCameraSpd", &Self::m_2DCameraSpd, Saved)
        .Field("moveRYTime", &Self::moveRYTime, Saved | Scripted)
        .Field("moveRYMaxSpeed", &Self::moveRYMaxSpeed, Saved | Scripted)
        .Field("moveRXTime", &Self::moveRXTime, Saved | Scripted)
        .Field("moveRXMaxSpeed", &Self::moveRXMaxSpeed, Saved | Scripted)
        .Field("m_changeAutoRotateSpeedV", &Self::m_changeAutoRotateSpeedV, Scripted)
        .Field("autoRotateSpeed", &Self::autoRotateSpeed, Saved)
        .Field("cameraDistance", &Self::cameraDistance, Saved | Scripted)
        .Field("baseCameraDistance", &Self::baseCameraDistance, Saved)
        .Field("IsLookAround", &Self::IsLookAround, Saved | Scripted)
        .Field("m_is_CloseUpTwoLookAt", &Self::m_is_CloseUpTwoLookAt, Saved | Scripted)
        .Field("closeUpRY", &Self::closeUpRY, Saved | Scripted)
        .Field("closeUpRX", &Self::closeUpRX, Saved | Scripted)
        .Field("m_closeUpDataList", &Self::m_closeUpDataList, Saved)
        .Field("_closeUp_OneOffset", &Self::_closeUp_OneOffset, Saved)
        .Field("_closeUp_OneOffsetx", &Self::_closeUp_OneOffsetx, Saved)
        .Field("_closeUp_OneOffsetz", &Self::_closeUp_OneOffsetz, Saved)
        .Field("_closeUp_TwoOffset", &Self::_closeUp_TwoOffset, Saved | Scripted)
        .Field("_closeUp_TwoOffsetx", &Self::_closeUp_TwoOffsetx, Saved | Scripted)
        .Field("_closeUp_TwoOffsetz", &Self::_closeUp_TwoOffsetz, Saved | Scripted)
        .Field("_closeOneDistance", &Self::_closeOneDistance, Saved)
        .Field("_closeOneDestDistance", &Self::_closeOneDestDistance, Saved)
        .Field("_closeOneFov", &Self::_closeOneFov, Saved)
        .Field("_closeOneSpeed", &Self::_closeOneSpeed, Saved)
        .Field("_closeOneRotateSpeed", &Self::_closeOneRotateSpeed, Saved)
        .Field("_closeOneMoveSpeed", &Self::_closeOneMoveSpeed, Saved)
        .Field("_closeOneExitDistance", &Self::_closeOneExitDistance, Saved)
        .Field("_closeOneMinRx", &Self::_closeOneMinRx, Saved)
        .Field("_closeTwoDistance", &Self::_closeTwoDistance, Saved)
        .Field("_closeTwoFov", &Self::_closeTwoFov, Saved)
        .Field("_closeTwoSpeed", &Self::_closeTwoSpeed, Saved)
        .Field("_closeStepDistance", &Self::_closeStepDistance, Saved)
        .Field("_closeTwoMinRx", &Self::_closeTwoMinRx, Saved)
        .Field("LookTargetPos", &Self::LookTargetPos, Scripted)
        .Field("ease_camera_pos", &Self::ease_camera_pos, Saved | Scripted)
        .Field("ease_pos", &Self::ease_pos, Saved | Scripted)
        .Field("default_Distance", &Self::default_Distance, Saved | Scripted)
        .Field("disableRotate", &Self::disableRotate, Saved | Scripted)
        .Field("IsScene", &Self::IsScene, Saved)
        .Field("forward", &Self::forward, Saved | Scripted)
        .Field("right", &Self::right, Saved | Scripted)
        .Field("cameraRightSpeed", &Self::cameraRightSpeed, Saved)
        .Field("terrainOffsetY", &Self::terrainOffsetY, Saved)
        .Field("lookAtDis", &Self::lookAtDis, Saved)
        .Field("m_LockDistance", &Self::m_LockDistance, Saved)
        .Field("m_LockCameraSpd", &Self::m_LockCameraSpd, Saved)
        .Field("is_debug", &Self::is_debug, Saved)
        .Field("OnRotateOver", &Self::OnRotateOver, Scripted)
        .Field("CloseUpCondition", &Self::CloseUpCondition, Scripted)
        .Property("closeOneDistance", &Self::GetTuningOf<&CloseUpData::closeOneDistance>,
                  &Self::SetTuningOf<&CloseUpData::closeOneDistance>, Scripted)
        .Property("closeOneDestDistance", &Self::GetTuningOf<&CloseUpData::closeOneDestDistance>,
                  &Self::SetTuningOf<&CloseUpData::closeOneDestDistance>, Scripted)
        .Property("closeOneFov", &Self::GetTuningOf<&CloseUpData::closeOneFov>,
                  &Self::SetTuningOf<&CloseUpData::closeOneFov>, Scripted)
        .Property("closeOneSpeed", &Self::GetTuningOf<&CloseUpData::closeOneSpeed>,
                  &Self::SetTuningOf<&CloseUpData::closeOneSpeed>, Scripted)
        .Property("closeOneRotateSpeed", &Self::GetTuningOf<&CloseUpData::closeOneRotateSpeed>,
                  &Self::SetTuningOf<&CloseUpData::closeOneRotateSpeed>, Scripted)
        .Property("closeOneMoveSpeed", &Self::GetTuningOf<&CloseUpData::closeOneMoveSpeed>,
                  &Self::SetTuningOf<&CloseUpData::closeOneMoveSpeed>, Scripted)
        .Property("closeOneExitDistance", &Self::GetTuningOf<&CloseUpData::closeOneExitDistance>,
                  &Self::SetTuningOf<&CloseUpData::closeOneExitDistance>, Scripted)
        .Property("closeOneMinRx", &Self::GetTuningOf<&CloseUpData::closeOneMinRx>,
                  &Self::SetTuningOf<&CloseUpData::closeOneMinRx>, Scripted)
        .Property("closeTwoDistance", &Self::GetTuningOf<&CloseUpData::closeTwoDistance>,
                  &Self::SetTuningOf<&CloseUpData::closeTwoDistance>, Scripted)
        .Property("closeTwoFov", &Self::GetTuningOf<&CloseUpData::closeTwoFov>,
                  &Self::SetTuningOf<&CloseUpData::closeTwoFov>, Scripted)
        .Property("closeTwoSpeed", &Self::GetTuningOf<&CloseUpData::closeTwoSpeed>,
                  &Self::SetTuningOf<&CloseUpData::closeTwoSpeed>, Scripted)
        .Property("closeStepDistance", &Self::GetTuningOf<&CloseUpData::closeStepDistance>,
                  &Self::SetTuningOf<&CloseUpData::closeStepDistance>, Scripted)
        .Property("closeTwoMinRx", &Self::GetTuningOf<&CloseUpData::closeTwoMinRx>,
                  &Self::SetTuningOf<&CloseUpData::closeTwoMinRx>, Scripted)
        .Property("closeUpToNPC", &Self::GetCloseUpToNPC, &Self::SetCloseUpToNPC, Scripted)
        .Property("ease_close", &Self::GetEaseClose, &Self::SetEaseClose, Scripted)
        .Property("IsDebug", &Self::IsDebug, Scripted)
        .Method("SetCurCloseUpData", &Self::SetCurCloseUpData, Scripted)
        .Method("SetSelfGO", &Self::SetSelfGO, Scripted)
        .Method("ResetLookPos", &Self::ResetLookPos, Scripted)
        .Method("SetCameraZoom", &Self::SetCameraZoom, Scripted)
        .Method("ChangeRideHeight", &Self::ChangeRideHeight, Scripted)
        .Method("ChangeRotateY", &Self::ChangeRotateY, Scripted)
        .Method("ChangeCamearaRight", &Self::ChangeCamearaRight, Scripted)
        .Method("ChangeRotateX", &Self::ChangeRotateX, Scripted)
        .Method("SetTargetRotateY", &Self::SetTargetRotateY, Scripted)
        .Defaults({nullptr})
        .Method("SetTargetRotateX", &Self::SetTargetRotateX, Scripted)
        .Defaults({nullptr})
        .Method("ChangeAutoRotateSpeed", &Self::ChangeAutoRotateSpeed, Scripted)
        .Method("SetFirst", &Self::SetFirst, Scripted)
        .Defaults({1.0f})
        .Method("SetLookAt", Overload<const Vector3&, float, float, float>(&Self::SetLookAt), Scripted)
        .Defaults({0.0f})
        .Method("SetLookAt", Overload<bool>(&Self::SetLookAt), Scripted)
        .Method("SetLookAtObj", &Self::SetLookAtObj, Scripted)
        .Defaults({nullptr, 0.0f})
        .Method("SetChangeDistance", &Self::SetChangeDistance, Scripted)
        .Method("Close_closeUP", &Self::Close_closeUP, Scripted)
        .Method("GetInCloseUp", &Self::GetInCloseUp, Scripted)
        .Method("SetLookingRotateSpeed", &Self::SetLookingRotateSpeed, Scripted)
        .Method("GetRotationY", &Self::GetRotationY, Scripted)
        .Method("SetTargetFov", &Self::SetTargetFov, Scripted)
        .Method("SetLockTarget", &Self::SetLockTarget, Scripted)
        .Method("Set2DMode", &Self::Set2DMode, Scripted)
        .Method("ClearLockTarget", &Self::ClearLockTarget, Scripted)
        .Method("CheckLockTarget", &Self::CheckLockTarget, Scripted)
        .Method("LookTo", &Self::LookTo, Scripted)
        .Method("LookToDirection", &Self::LookToDirection, Scripted);
}

}  // namespace BraskEngine
