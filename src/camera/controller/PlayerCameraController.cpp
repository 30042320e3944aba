/*
 * Drives the game's player camera: it works out the point to look at, turns the view within
 * limits, and can lock it to an object in first person. The point usually comes from the player's
 * position, asked of Lua or read from the look-at object, and passes through the current track
 * before it is cached for the frame. Changes of yaw go on to the locked object, the track and a
 * Lua listener. Awake must have chosen a track before any point is computed, and Start must have
 * read the lens values before ResetParam puts them back.
 */
#include "camera/controller/PlayerCameraController.h"

#include <cmath>

#include "camera/controller/BaseCameraZoom.h"
#include "camera/controller/CameraCollider.h"
#include "camera/controller/CameraLua.h"
#include "camera/controller/PlayerCamearParameter.h"
#include "camera/controller/RideCloseUp.h"
#include "camera/input/InputLua.h"
#include "camera/input/InputManager.h"
#include "camera/input/PlayerController.h"
#include "character/PerfTuner.h"
#include "character/ik/AnimatorHeadLookAtCtrl.h"
#include "core/Debugger.h"
#include "core/GameState.h"
#include "engine/graphics/Camera.h"
#include "render/pipeline/CustomGraphicsSettings.h"

namespace BraskEngine {

using namespace engine;

namespace {

// NaN stands for a limit or cached value that is not set. It compares unequal even to itself, so a
// plain comparison could not find it.
bool IsSet(float value) {
    return !std::isnan(value);
}

// The blend back to following ends once the point is this close to its goal.
constexpr float kBlendEnd = 0.01f;

}  // namespace

void PlayerCameraController::Awake() {
    m_isGameCamera = true;
    BaseCameraController::Awake();
    if (!Instance) {
        Instance = this;
        // OnDestroy clears these three hooks again, but only for the camera that is registered as
        // Instance.
        BraskClient::GameState::GetGameCamera = Bind(Instance, &PlayerCameraController::getCamera);
        BraskClient::GameState::GetGameCameraController = Bind(Instance, [this] { return GetTransform(); });
        BraskClient::GameState::SetAutoUpdateShadow = Bind(Instance, [this](bool enabled) {
            if (m_CameraZoom) {
                m_CameraZoom->autoUpdateShadow = enabled;
            }
        });
    } else {
        Debugger::LogError("PlayerCameraCtrl has instance");
    }
    cameraTrack[0] = std::make_unique<PlayerCamearTrackDefault>();
    cameraTrack[1] = std::make_unique<PlayerCamearTrackLockY>();
    // The tracks must be in the map by now, because SetCameraTrack falls back to entry 0 and looks
    // it up there.
    SetCameraTrack(0);
}

void PlayerCameraController::Start() {
    BaseCameraController::Start();
    if (!isSceneWalk) {
        // Scene walks do without these Lua functions, and _onRotationYChange stays as it was.
        if (const LuaTable input = GetInputLuaManager()) {
            _onRotationYChange = input.GetFunction("onRotationYChange");
        }
    }
    IsScene = true;
    IsOpenCloseUp = true;
    // The player may not exist yet when the camera starts first; then only a log line is written.
    if (const Handle<PlayerController> player = PlayerController::Instance()) {
        player->CheckSetCamera(true);
    } else {
        Debugger::Log("Camera is fast");
    }
    if (!isSceneWalk) {
        m_openUIShare = FindLuaFunction("CameraManager", "openUIShare");
    }
    if (m_Camera) {
        // ResetParam writes these three back, undoing later changes to the lens.
        m_selfCacheFov = m_Camera->FieldOfView();
        m_cacheNear = m_Camera->NearClipPlane();
        m_cacheFar = m_Camera->FarClipPlane();
    }
    m_rideCloseUp = GetComponent<RideCloseUp>();
}

void PlayerCameraController::Update() {
    if (currentCamearTrack) {
        currentCamearTrack->onUpdate(Time::DeltaTime());
    }
    if (m_CameraZoom) {
        m_CameraZoom->UpdateShadow();
    }
}

void PlayerCameraController::OnDestroy() {
    // During shutdown the Lua function is left undisposed; otherwise its reference is released
    // here.
    if (!BraskClient::GameState::IsDestroy) {
        _onRotationYChange.Dispose();
    }
    // A refused second camera leaves the registered one in place.
    if (Instance == Handle<PlayerCameraController>(this)) {
        Instance = nullptr;
        BraskClient::GameState::GetGameCamera = {};
        BraskClient::GameState::GetGameCameraController = {};
        BraskClient::GameState::SetAutoUpdateShadow = {};
    }
}

// An unknown type selects track 0, so asking for 7 while on track 1 switches to 0. Asking for the
// current track does nothing and does not restart it.
void PlayerCameraController::SetCameraTrack(int type) {
    if (!cameraTrack.contains(type)) {
        type = 0;
    }
    if (type == currentCamearTrackIndex) {
        return;
    }
    if (currentCamearTrack) {
        currentCamearTrack->Quit();
    }
    currentCamearTrackIndex = type;
    // The map keeps ownership and this is only a pointer into it. It is set before Start, so the
    // track is already the current one when it starts.
    currentCamearTrack = cameraTrack.at(type).get();
    currentCamearTrack->Start(*this);
}

// The first source that applies wins: the first-person lock's object, then a followed object, then
// the player while following is on. With following off, the point either blends towards the player
// or stays frozen.
Vector3 PlayerCameraController::LookAtPos() {
    if (m_isFirstLock && m_lookAtObj) {
        return m_lookAtObj->GetTransform()->Position();
    }
    if (m_isFollowObj) {
        return FollowObjectPoint();
    }
    if (m_followCamera) {
        // Several calls in one frame share a result, so the Lua functions and the track run once
        // for them.
        if (m_cacheFrameCount != Time::FrameCount()) {
            ComputeFollowPoint();
        }
        return m_cachePosition;
    }
    // Neither following nor blending: the point stays where SetCameraFollow froze it.
    if (!m_isInFollowAnim) {
        return m_cacheFollowPos;
    }
    ComputeFollowPoint();
    // Covers a share of the remaining gap on each call. With speed 5 and a frame of 0.02 s that is
    // a tenth, so a gap of 2 shrinks to 1.8, then 1.62, and the blend ends below 0.01.
    m_cacheFollowPos = Vector3::Lerp(m_cacheFollowPos, m_cachePosition, Time::DeltaTime() * m_speed);
    if (Vector3::Distance(m_cacheFollowPos, m_cachePosition) < kBlendEnd) {
        m_followCamera = true;
        m_isInFollowAnim = false;
    }
    return m_cacheFollowPos;
}

// Used while SetFollow is on. Without an object the point comes from Lua, or in a scene walk from
// m_getPosFunc, with zero when that is empty.
Vector3 PlayerCameraController::FollowObjectPoint() {
    if (m_followObj) {
        return m_followObj->GetTransform()->Position();
    }
    if (isSceneWalk) {
        return m_getPosFunc ? CallLua<Vector3>(m_getPosFunc) : Vector3::Zero();
    }
    // Looked up again on each call until found, since FindLuaFunction gives an empty function
    // while the Lua host is missing.
    if (!m_getFollowPosFunc) {
        m_getFollowPosFunc = FindLuaFunction("CameraManager", "getFollowPos");
    }
    return CallLua<Vector3>(m_getFollowPosFunc);
}

void PlayerCameraController::ComputeFollowPoint() {
    // A look-at object that has gone leaves the point where it was.
    if (m_lookAtGO) {
        m_followBase = m_lookAtGO->GetTransform()->Position();
    }
    Vector3 base = m_followBase;
    if (!isSceneWalk) {
        // The angle function is looked up only together with the position function; once the
        // position is found, a missing angle is not searched for again.
        if (!m_getPosFunc) {
            m_getPosFunc = FindLuaFunction("UnitManager", "getLocalPlayerPos");
            m_getAngleFunc = FindLuaFunction("UnitManager", "getLocalPlayerAngle");
        }
        if (m_getPosFunc) {
            // Outside a scene walk the position from Lua replaces that of the look-at object.
            base = CallLua<Vector3>(m_getPosFunc);
            if (m_getAngleFunc) {
                // Handed over before GetPos, so the track works with the current angle.
                currentCamearTrack->SetAngle(CallLua<float>(m_getAngleFunc));
            }
        }
    }
    const Vector3 point = currentCamearTrack->GetPos(base);
    m_cachePosition = point;
    lactTargetPos = point;
    // LookAtPos compares this stamp to tell whether the cached point belongs to the current frame.
    m_cacheFrameCount = Time::FrameCount();
}

// RotationYChange tests the object rather than the flag, so yaw changes are not passed on while
// one is held.
void PlayerCameraController::SetFollow(bool value, Handle<GameObject> obj) {
    m_isFollowObj = value;
    m_followObj = obj;
}

// Switching on only starts the blend; LookAtPos sets m_followCamera when the blend arrives.
// Switching off freezes the point last computed, which is also where the next blend starts.
void PlayerCameraController::SetCameraFollow(bool value, float speed) {
    if (value) {
        m_speed = speed;
        m_isInFollowAnim = true;
        return;
    }
    m_followCamera = false;
    m_cacheFollowPos = m_cachePosition;
    m_isInFollowAnim = false;
}

void PlayerCameraController::SetSelfGO(Handle<GameObject> go, Handle<GameObject> viewGo, bool isSetRY) {
    BaseCameraController::SetSelfGO(go, viewGo, isSetRY);
    // The look-at point is renewed before the update below, which would otherwise still aim at the
    // old object's place.
    m_LookAtPos = LookAtPos() + Vector3(0, cameraOffsetY + rideHeight, 0);
    // Raised for this one update only, so later updates run as they did before.
    m_ease_close = true;
    UpdateCamera(Time::DeltaTime());
    m_ease_close = false;
}

void PlayerCameraController::ResetLookPos() {
    BaseCameraController::ResetLookPos();
    if (const Handle<PlayerController> player = PlayerController::Instance()) {
        player->SetGrassParam();
    }
}

// Measured from where the camera really stands, so it is positive, unlike the zoom's distances,
// and reflects a pull-in by the collider. 0 means that the camera or the look-at object is
// missing.
float PlayerCameraController::getRealCameraDist() const {
    if (!m_Camera || !m_lookAtGO) {
        return 0;
    }
    return Vector3::Distance(m_Camera->GetTransform()->Position(),
                             m_lookAtGO->GetTransform()->Position() + OFFSET_CHARACTER);
}

bool PlayerCameraController::IsNearCamera() const {
    return !isSceneWalk && m_CameraCollider && m_CameraCollider->m_cameraModel == 0;
}

void PlayerCameraController::ResetParam() {
    if (!m_Camera) {
        return;
    }
    m_Camera->SetFieldOfView(m_selfCacheFov);
    m_Camera->SetNearClipPlane(m_cacheNear);
    m_Camera->SetFarClipPlane(m_cacheFar);
    PerfTuner::ResetGO(m_Camera->GetGameObject());
}

void PlayerCameraController::SetLimitAngle(float mixRx, float maxRx, float minRy, float maxRy, bool bClamp,
                                           bool bCache) {
    // There is one slot, so a second cached call overwrites the first. After caching calls with
    // 0..30 and then 5..20 for the pitch, ResetLimitAngle returns to 0..30.
    if (bCache) {
        m_cacheMinRx = min_rx;
        m_cacheMaxRx = max_rx;
        m_cacheMinRy = min_ry;
        m_cacheMaxRy = max_ry;
    }
    min_rx = mixRx;
    max_rx = maxRx;
    min_ry = minRy;
    max_ry = maxRy;
    if (bClamp) {
        // Only into 0..360: the new limits themselves are not applied to the angles.
        rx = ClampAngle2(rx);
        ry = ClampAngle2(ry);
    }
}

void PlayerCameraController::ResetLimitAngle() {
    // Only the pitch limits tell whether something was cached. The yaw limits may rightly be NaN,
    // which means free turning, and are restored as such.
    if (!IsSet(m_cacheMinRx) || !IsSet(m_cacheMaxRx)) {
        return;
    }
    min_rx = m_cacheMinRx;
    max_rx = m_cacheMaxRx;
    min_ry = m_cacheMinRy;
    max_ry = m_cacheMaxRy;
}

void PlayerCameraController::ResetLimitAngleToInit() {
    min_rx = min_rx_init;
    max_rx = max_rx_init;
    min_ry = min_ry_init;
    max_ry = max_ry_init;
}

// Locks the view to one object and turns another with it, or undoes that. Asking for the state
// already in force does nothing, and missing objects are refused before any state has changed.
void PlayerCameraController::SetLockFirstValue(bool value, Handle<GameObject> lookObj, Handle<GameObject> rotaObj,
                                               float rxV, float minRx, float maxRx, float angle, float distance) {
    if (isFirst == value) {
        return;
    }
    if (value && (!lookObj || !rotaObj)) {
        Debugger::LogError("SetLockFirstValue needs the object to look from and the object to turn");
        return;
    }
    SetFirst(value, 1);
    m_isFirstLock = value;
    if (value) {
        // Taken before the object is first turned, so that its own roll is the one kept.
        m_rotationObjEulerAngle = rotaObj->GetTransform()->EulerAngles();
        m_lookAtObj = lookObj;
        isLookingAnim = true;
        m_rotationObj = rotaObj;
        // The view starts out facing the way the object already faces.
        ry = ClampAngle2(m_rotationObjEulerAngle.y);
        RotationYChange();
        // Only the pitch limits are kept for the way out; leaving removes the yaw limits
        // altogether.
        m_cacheMinRx = min_rx;
        m_cacheMaxRx = max_rx;
        cameraDistance = distance;
        rx = rxV;
        // The window is centred on the starting yaw and not wrapped: facing 350 with an angle of
        // 60 gives 320..380, so the view can turn past 360 without a jump.
        min_ry = ry - angle / 2;
        max_ry = ry + angle / 2;
        RotationXChange();
        min_rx = minRx;
        max_rx = maxRx;
        if (m_Camera) {
            // Kept so that leaving the lock can restore the near plane.
            m_cacheFirstNear = m_Camera->NearClipPlane();
            m_Camera->SetNearClipPlane(firstNear);
        }
        return;
    }
    isLookingAnim = false;
    m_rotationObj = nullptr;
    m_lookAtObj = nullptr;
    // NaN on both sides lets the yaw turn freely again.
    min_ry = Mathf::kNaN;
    max_ry = Mathf::kNaN;
    if (IsSet(m_cacheMinRx) && IsSet(m_cacheMaxRx)) {
        min_rx = m_cacheMinRx;
        max_rx = m_cacheMaxRx;
    }
    if (IsSet(m_cacheFirstNear) && m_Camera) {
        m_Camera->SetNearClipPlane(m_cacheFirstNear);
    }
}

bool PlayerCameraController::CanNotRotateX() {
    return m_isFirstLock ? false : BaseCameraController::CanNotRotateX();
}

void PlayerCameraController::ChangeRotateX(float dy) {
    if (!m_isFirstLock) {
        BaseCameraController::ChangeRotateX(dy);
        return;
    }
    rx = Mathf::Clamp(rx + yRotateSpeed * dy * RotateSpeedFactor, min_rx, max_rx);
    ResetMoveRx();
    RotationXChange();
    StopAutoRotate();
}

void PlayerCameraController::ChangeRotateY(float dx) {
    if (!m_isFirstLock) {
        BaseCameraController::ChangeRotateY(dx);
        return;
    }
    float turned = ry + rotateSpeed * dx * RotateSpeedFactor;
    // The clamp needs both limits; one alone is ignored.
    if (IsSet(min_ry) && IsSet(max_ry)) {
        turned = Mathf::Clamp(turned, min_ry, max_ry);
    }
    ry = turned;
    ResetMoveRy();
    RotationYChange();
    StopAutoRotate();
}

void PlayerCameraController::TurnLockedObject() {
    if (m_isFirstLock && m_rotationObj) {
        // Writes the whole rotation each time, so the roll taken when the lock began is kept
        // through every turn.
        m_rotationObj->GetTransform()->SetRotation(Quaternion::Euler(rx, ry, m_rotationObjEulerAngle.z));
    }
}

void PlayerCameraController::RotationYChange() {
    if (m_followObj) {
        return;
    }
    TurnLockedObject();
    // In a scene walk a locked object still turns, but neither the track nor Lua is told.
    if (isSceneWalk) {
        return;
    }
    // Listeners get the yaw within 0..360 although ry itself may lie outside: 380 inside a lock's
    // window reaches them as 20.
    const float angle = ClampAngle2(ry);
    if (currentCamearTrack) {
        currentCamearTrack->onChangeY(angle);
    }
    CallLua(_onRotationYChange, angle);
}

void PlayerCameraController::RotationXChange() {
    TurnLockedObject();
}

void PlayerCameraController::EnterCloseUpOrClose(bool value) {
    InputManager::InCloseUp = value;
    InputManager::EnableDrag = value;
}

void PlayerCameraController::OnCloseUpStateChange(OnCloseUpState state) {
    BaseCameraController::OnCloseUpStateChange(state);
    // When an obstacle ended the close-up inside that call, the end has already been reacted to.
    if (!m_Camera || curCloseUpState != state) {
        return;
    }
    using Halvar::SRP::CustomGraphicsSettings;
    if (state == OnCloseUpState::NONE) {
        m_Camera->SetUseOcclusionCulling(true);
        CustomGraphicsSettings::isClosePlayer = false;
    } else if (state == OnCloseUpState::NONE_TO_CLOSE_UP) {
        // Culling stays off and the flag stays set through the later close-up stages, until NONE
        // restores both.
        m_Camera->SetUseOcclusionCulling(false);
        CustomGraphicsSettings::isClosePlayer = true;
    }
}

// Pairs with ResetRideCloseUp. The track's smoothing is switched off even when there is no
// RideCloseUp component; the look-at flag changes only with one.
void PlayerCameraController::SetRideCloseUp() {
    if (PlayerCamearParameter::Instance) {
        PlayerCamearParameter::Instance->isOld = true;
    }
    if (m_rideCloseUp) {
        m_rideCloseUp->RideStart();
        m_is_CloseUpTwoLookAt = false;
    }
}

void PlayerCameraController::ResetRideCloseUp() {
    if (PlayerCamearParameter::Instance) {
        PlayerCamearParameter::Instance->isOld = false;
    }
    if (m_rideCloseUp) {
        m_rideCloseUp->RideEnd();
        m_is_CloseUpTwoLookAt = true;
        if (m_acCamFoll) {
            m_acCamFoll->ImmediatelyEnableLookAt();
        }
    }
}

// Sets the same flag as the two ride methods, so whichever is called last decides.
void PlayerCameraController::SetOldModel(bool value) {
    if (PlayerCamearParameter::Instance) {
        PlayerCamearParameter::Instance->isOld = value;
    }
}

// Gives no table in a scene walk, so callers must test the result, as Start does.
LuaTable PlayerCameraController::GetInputLuaManager() {
    if (isSceneWalk) {
        return nullptr;
    }
    return FindInputLuaManager(m_inputLuaManager);
}

void PlayerCameraController::Describe(ClassBuilder<PlayerCameraController>& type) {
    using Self = PlayerCameraController;
    // Scripts see lactTargetPos as m_lactTargetPos and cannot write it, and setting
    // IsCameraOpenCloseUp goes through ChangeIsOpenCloseUp.
    type.Method("GetPlayerBody", &Self::GetPlayerBody, Scripted)
        .Method("SetLockPosY", &Self::SetLockPosY, Scripted)
        .Method("AddTimelineRoleObj", &Self::AddTimelineRoleObj, Scripted)
        .Method("ClearTimelineRoleObjs", &Self::ClearTimelineRoleObjs, Scripted)
        .Method("SetCameraTrack", &Self::SetCameraTrack, Scripted)
        .Method("getCamera", &Self::getCamera, Scripted)
        .Method("getRealCameraDist", &Self::getRealCameraDist, Scripted)
        .Method("ResetParam", &Self::ResetParam, Scripted)
        .Method("SetFollow", &Self::SetFollow, Scripted)
        .Defaults({nullptr})
        .Method("SetCameraFollow", &Self::SetCameraFollow, Scripted)
        .Defaults({0.0f})
        .Method("SetSelfGO", &Self::SetSelfGO, Scripted)
        .Method("SetLockFirstValue", &Self::SetLockFirstValue, Scripted)
        .Method("ChangeRotateX", &Self::ChangeRotateX, Scripted)
        .Method("ChangeRotateY", &Self::ChangeRotateY, Scripted)
        .Method("SetStaticDepthCamera", &Self::SetStaticDepthCamera, Scripted)
        .Method("ResetLookPos", &Self::ResetLookPos, Scripted)
        .Method("ChangeIsOpenCloseUp", &Self::ChangeIsOpenCloseUp, Scripted)
        .Method("SetLimitAngle", &Self::SetLimitAngle, Scripted)
        .Method("ResetLimitAngle", &Self::ResetLimitAngle, Scripted)
        .Method("ResetLimitAngleToInit", &Self::ResetLimitAngleToInit, Scripted)
        .Method("SetRideCloseUp", &Self::SetRideCloseUp, Scripted)
        .Method("ResetRideCloseUp", &Self::ResetRideCloseUp, Scripted)
        .Method("SetOldModel", &Self::SetOldModel, Scripted)
        .Field("Instance", &Instance, Scripted)
        .Field("firstNear", &Self::firstNear, Saved | Scripted)
        .Field("isSceneWalk", &Self::isSceneWalk, Saved | Scripted)
        .Field("m_copyRoleForTimelineRole", &Self::m_copyRoleForTimelineRole, Saved | Scripted)
        .Property("IsCameraOpenCloseUp", &Self::GetIsCameraOpenCloseUp, &Self::ChangeIsOpenCloseUp, Scripted)
        .Field("m_lactTargetPos", &Self::lactTargetPos, Scripted | ReadOnly)
        .Property("InputLuaManager", &Self::GetInputLuaManager, Scripted);
}

}  // namespace BraskEngine
