#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "camera/controller/CloseUpData.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"

namespace engine {
class Camera;
class Tween;
}  // namespace engine

namespace Halvar::Animator {
class AnimatorHeadLookAtCtrl;
}

class CameraCollider;

namespace BraskEngine {

class BaseCameraZoom;
class MWDepthForCamera;

/// Which way a look-at moves the camera distance: `big` towards less negative values, `small` towards more negative.
enum class DistanceType { big = 1, small = 2 };

/// Orbits a camera around a look-at point: the local player in the world, or a model on a preview screen. It keeps the
/// pitch `rx`, the yaw `ry` and a signed distance (negative is behind the point), turns input into damped motion within
/// limits, runs requested turns and look-at animations, the two-stage close-up and the lock-target, 2D and first-person
/// modes, and eases the transform `CameraTag` towards the computed place once per update.
///
/// It holds handles to scene objects and owns only the Lua functions it caches. A float that holds NaN is "not set".
/// Main thread only.
class BaseCameraController : public engine::Behaviour {
    BRASK_CLASS(BaseCameraController, engine::Behaviour)

public:
    // On Android and iOS these replace the tuning at creation.
    static inline float MobileRotateSpeed = 0.225f;
    static inline float MobileYRotateSpeed = 0.125f;
    static inline float MobileMoveRYTime = 0.15f;
    static inline float MobileMoveRYMaxSpeed = 500;
    static inline float MobileMoveRXTime = 0.15f;
    static inline float MobileMoveRXMaxSpeed = 500;

    /// The masks below are made by the first controller that starts.
    static inline bool StaticDataInited = false;
    static inline int LayerNoPull = 0;
    static inline int LayerTerrain = 0;
    static inline int LayerToCollistion = 0;
    static inline int LayerToCollistionNoWater = 0;

    /// The look-at source before offsets: the look-at object's position.
    virtual engine::Vector3 LookAtPos();
    /// Binds the object looked at and its visible model; `isSetRY` takes the object's yaw.
    virtual void SetSelfGO(engine::Handle<engine::GameObject> go, engine::Handle<engine::GameObject> viewGo,
                           bool isSetRY);
    /// Snaps the camera behind the look-at object, without easing.
    virtual void ResetLookPos();
    /// At the end of every update.
    virtual void OnUpdate() {}
    /// Yaw input, in the units of the drag.
    virtual void ChangeRotateY(float dx);
    /// Asks for a new shoulder weight `right`; it is reached over time.
    virtual void ChangeCamearaRight(float dy);
    virtual bool CanNotRotateX();
    /// Pitch input.
    virtual void ChangeRotateX(float dy);
    /// After every change of `ry` and `rx`.
    virtual void RotationYChange() {}
    virtual void RotationXChange() {}
    /// A close-up begins (true) or ends (false).
    virtual void EnterCloseUpOrClose(bool /*value*/) {}
    virtual void OnCloseUpStateChange(OnCloseUpState state);

    /// The update; it runs in the late step, and the argument is not used.
    void UpdateCamera(float deltaTime);
    /// Binds the zoom both ways, and gives it to the collider.
    void SetCameraZoom(engine::Handle<BaseCameraZoom> cZoom);
    engine::Handle<engine::Camera> GetCamera() const { return m_Camera; }
    engine::Handle<engine::GameObject> GetLookAtGO() const { return m_lookAtGO; }
    /// Tweens the riding height over `rideHeightChangeSec`.
    void ChangeRideHeight(float value);
    void SetChangeDistance(bool value) { m_isChangeDistance = value; }
    float GetRotationY(float yy) const { return yy; }
    void ResetMoveRy();
    void ResetMoveRx();
    /// The scene placement: along the forward and right weights, pulled in by the collider, kept above the ground.
    engine::Vector3 GetCamPos(engine::Vector3 lookAtPos);

    static bool IsRotateEqual(float a, float b);
    static bool IsDistanceEqual(float a, float b);
    /// Into [0, 360].
    static float ClampAngle2(float angle);
    static engine::Quaternion GetLookAtEuler(const engine::Vector3& from, const engine::Vector3& to);

    /// Whether a floor or the terrain lies over the position, or over the look-at point.
    bool isTop(const engine::Vector3& position);
    /// For an obstacle tagged "NoPull": the place in front of what lies behind it.
    bool isJustPull(const engine::Vector3& cameraPos, const engine::Vector3& normalized,
                    const engine::RaycastHit& stand, engine::Vector3& pos);

    // Requested turns and the look-at animation (BaseCameraControllerTurns.cpp).

    /// The short way, at `autoRotateSpeed`; the callback is told whether the turn ran to its end.
    void SetTargetRotateY(float ry, engine::Action<bool> callBack);
    void SetTargetRotateX(float rx, engine::Action<bool> callBack);
    void ChangeAutoRotateSpeed(float speed) { m_changeAutoRotateSpeedV = speed; }
    /// Ends both turns without their callbacks.
    void StopAutoRotate();
    void SetTargetFov(float fov) { target_fov = fov; }
    void LookTo(const engine::Vector3& targetPoint, bool lookX, bool lookY);
    void LookToDirection(const engine::Vector3& direction, bool lookX, bool lookY);
    void SetLookAt(const engine::Vector3& pos, float speed, float distance, float moveCamSpeed);
    /// False ends a look-at; true does nothing.
    void SetLookAt(bool value);
    void SetLookAtObj(engine::Handle<engine::GameObject> obj, const engine::Vector3& offsetPos, float speed,
                      float distance, float rx, engine::LuaFunction callBack, float moveCamSpeed);
    void SetLookingRotateSpeed(float speed) { m_lookRotateSpeed = speed; }

    // The two-stage close-up (BaseCameraControllerCloseUp.cpp).

    void Check_CloseUp();
    void Close_closeUP();
    /// 1-based; other values change nothing.
    void SetCurCloseUpData(int body);
    bool HaveCloseUpData() const { return GetCurCloseUpData() != nullptr; }
    bool GetInCloseUp() const { return m_is_CloseUp; }
    bool GetCloseUpToNPC() const { return m_closeUpToNPC; }
    void SetCloseUpToNPC(bool value);
    /// Ends the close-up when the collider finds an obstacle near the camera.
    bool CheckObstacle(OnCloseUpState currentState);
    /// The selected record, or null.
    const CloseUpData* GetCurCloseUpData() const;
    /// The tuning value of the selected record, or the controller's own.
    float Tuning(float CloseUpData::* field) const;
    void SetTuning(float CloseUpData::* field, float value);

    // The lock-target, 2D and first-person modes (BaseCameraControllerModes.cpp).

    void SetLockTarget(float tarX, float tarY, float tarZ, float cameraDis, float cameraSpd);
    void ClearLockTarget();
    void CheckLockTarget();
    void ClearLockTargetOffset() {}
    void Set2DMode(bool is2D);
    void SetFirst(bool value, float speed);

    bool IsDebug() const { return is_debug; }
    bool GetEaseClose() const { return m_ease_close; }
    void SetEaseClose(bool value) { m_ease_close = value; }

    engine::Handle<BaseCameraZoom> m_CameraZoom;
    engine::Handle<CameraCollider> m_CameraCollider;
    engine::Handle<engine::Transform> CameraTag;  ///< Rotated and moved; the own transform unless set.
    engine::Handle<engine::GameObject> m_lookAtGO;
    engine::Handle<engine::GameObject> m_lookAtViewGO;
    engine::Handle<Halvar::Animator::AnimatorHeadLookAtCtrl> m_acCamFoll;
    engine::Handle<MWDepthForCamera> m_depthCS;  ///< On the camera's object; on only while a close-up has arrived.

    // The orbit and its tuning.
    float rx = 19;
    float ry = 0;
    float min_rx = 1;
    float max_rx = 30;
    float min_ry = engine::Mathf::kNaN;  ///< The yaw limits apply only when both are set.
    float max_ry = engine::Mathf::kNaN;
    float min_rx_init = 1;
    float max_rx_init = 30;
    float min_ry_init = engine::Mathf::kNaN;
    float max_ry_init = engine::Mathf::kNaN;
    float rotateSpeed = 5;
    float yRotateSpeed = 0.5f;
    float RotateSpeedFactor = 1;
    float moveRYTime = 0.15f;
    float moveRYMaxSpeed = 500;
    float moveRXTime = 0.2f;
    float moveRXMaxSpeed = 500;
    float m_moveRy = engine::Mathf::kNaN;
    float m_moveRx = engine::Mathf::kNaN;
    float m_ryV = 0;
    float m_rxV = 0;
    bool disableRotate = false;
    bool is3D = true;
    float cameraOffsetY = 1.6f;
    float rideHeight = 0;
    float rideHeightChangeSec = 0.5f;
    float cameraDistance = -5.5f;
    float baseCameraDistance = -3;
    float preDistance = 0;
    float default_Distance = -9;
    engine::Vector3 m_cameraZoomVec3;
    bool IsScene = false;
    float forward = 0;
    float right = 0;
    float targetCameraRight = engine::Mathf::kNaN;
    float cameraRightSpeed = 1;
    float mCameraOffsetTime = 0;
    float terrainOffsetY = 0.6f;
    float ease_camera_pos = 0.3f;
    float ease_pos = 0.6f;      ///< For scripts only.
    bool IsLookAround = false;  ///< For scripts only.
    float fov = 60;
    float target_fov = engine::Mathf::kNaN;
    engine::Vector3 m_LookAtPos;
    engine::Vector3 m_LastPos;
    bool m_bLastPosHasSet = false;
    float offsetL = 0;
    std::optional<engine::Vector3> LookTargetPos;
    bool m_reflushDistance = false;
    bool m_isChangeDistance = false;

    // Requested turns and the look-at.
    float target_ry = engine::Mathf::kNaN;
    float target_rx = engine::Mathf::kNaN;
    bool m_isAutoRotate = false;
    bool m_isAutoRotateX = false;
    float m_targetRyTime = 0;
    float m_targetRxTime = 0;
    float autoRotateSpeed = 0.5f;
    float m_changeAutoRotateSpeedV = engine::Mathf::kNaN;
    engine::Action<bool> _rotateYCallBack;
    engine::Action<bool> _rotateXCallBack;
    engine::LuaFunction OnRotateOver;
    bool isLooking = false;
    bool isLookingAnim = false;
    engine::Vector3 m_lookingAtPos;
    engine::Vector3 m_startLookPos;
    float m_lookSpeed = 0;
    float m_lookRotateSpeed = 0;
    float m_lookMoveCamSpeed = 0;
    float m_lookPosTime = 0;
    float target_distance = engine::Mathf::kNaN;
    DistanceType m_distanceType = DistanceType(0);
    bool m_lookStart = false;
    float lookAtDis = 0.1f;
    float m_closeLookAtFov = engine::Mathf::kNaN;
    float m_startLookFov = -1;
    engine::LuaFunction m_callbackLuaFunction;
    engine::Action<> OnCallBackFun;

    // The close-up.
    bool IsOpenCloseUp = false;
    engine::LuaFunction CloseUpCondition;
    std::vector<CloseUpData> m_closeUpDataList;
    int m_useCloseUpDataIndex = 0;  ///< 1-based; 0 while none is selected.
    bool m_is_CloseUp = false;
    bool m_is_CloseEntering = false;
    bool m_is_CloseUpTwo = false;
    bool m_is_CloseUpTwoLookAt = true;
    OnCloseUpState curCloseUpState = OnCloseUpState::NONE;
    bool m_isCloseup_closeing = false;
    float closeUpRY = 180;
    float closeUpRX = 0;
    float m_tempRX = 0;
    float m_cacheFov = 0;
    bool m_closeUpToNPC = false;
    engine::LuaFunction m_openUIShare;
    /// The controller's own tuning, used while no record is selected.
    float _closeUp_OneOffset = 1.42f;
    float _closeUp_OneOffsetx = 0;
    float _closeUp_OneOffsetz = 0;
    float _closeUp_TwoOffset = 1.6f;
    float _closeUp_TwoOffsetx = 0;
    float _closeUp_TwoOffsetz = 0;
    float _closeOneDistance = -2.4f;
    float _closeOneDestDistance = -1.25f;
    float _closeOneFov = 40;
    float _closeOneSpeed = 0.06f;
    float _closeOneRotateSpeed = 0.27f;
    float _closeOneMoveSpeed = 3;
    float _closeOneExitDistance = -1.65f;
    float _closeOneMinRx = engine::Mathf::kNaN;
    float _closeTwoDistance = -0.85f;
    float _closeTwoFov = 40;
    float _closeTwoSpeed = 3;
    float _closeStepDistance = 0.03f;
    float _closeTwoMinRx = -30;

    // The modes.
    bool m_IsLockTarget = false;
    engine::Vector3 m_LockTargetPos;
    float m_LockDistance = -3;
    float m_LockCameraSpd = 0.1f;
    bool m_LockTargetSwitching = false;
    engine::Vector3 m_LockTargetCameraPos;
    bool m_is2D = false;
    engine::Quaternion m_2DCameraEuler;
    engine::Vector3 m_2DLookAtPos;
    float m_2DOffsetX = 0;
    float m_2DOffsetY = 0;
    float m_Delta2DOffsetX = 0;
    float m_Delta2DOffsetY = 0;
    float m_Max2DForwardX = 10;
    float m_Max2DForwardY = 10;
    float m_Max2DBackwardX = -10;
    float m_Max2DBackwardY = -10;
    float m_2DCameraSpd = 0.05f;
    bool isFirst = false;
    float firstDistance = 0.5f;
    float firstOffsetY = 1.7f;
    float firstRx = 0;
    float m_cacheRx = engine::Mathf::kNaN;
    float m_cacheCameraDistance = engine::Mathf::kNaN;
    float autoDistanceSpeed = 2;
    float m_cacheAutoDistanceSpeed = engine::Mathf::kNaN;

protected:
    /// Creation: finds the camera, takes the mobile tuning and keeps the limits.
    void Awake() override;
    /// Before the first update: the layer masks, the collider's binding, the field of view.
    void Start() override;
    void LateUpdate() override;

    engine::Handle<engine::Camera> m_Camera;
    bool m_isGameCamera = false;  ///< The first ground ray starts above the look-at source.
    bool is_debug = false;
    bool m_bInit = false;
    bool m_ease_close = false;

private:
    /// Used while no zoom is bound.
    void DefaultPlacement();
    /// Update step 3. False ends the update for this frame.
    bool TakeDistance();
    void TakeLookAtPoint();
    void SmoothInput();
    void StepShoulder();
    engine::Quaternion TakeRotation();
    engine::Vector3 CandidatePosition(const engine::Quaternion& rotation);
    void ApplyPosition(const engine::Vector3& candidate);
    void GroundCheck(engine::Vector3& candidate, const engine::Vector3& lookAt);
    /// The placement direction of the forward and right weights, for the rotation on `CameraTag`.
    engine::Vector3 PlacementDirection(float forwardWeight, float rightWeight) const;

    void StepYawTurn();
    void StepPitchTurn();
    void EndSpeedOverride();
    void StepLookAtAnimation();
    void StepLookAtDistance(engine::Vector3& candidate);
    void CancelTurns();

    /// Starts stage one, or falls back to it from stage two.
    void ApproachStageOne();
    void EnterStageTwo();
    /// Fades the viewed model's head look-at in or out.
    void EnableHeadLookAt(bool enable) const;
    /// False when the announcement itself ended the close-up.
    bool AnnounceCloseUpState(OnCloseUpState state);
    float LowerPitchLimit() const;

    void StepLockTarget();
    void Step2D();
    engine::Vector3 Place2D();

    template <float CloseUpData::* Field>
    float GetTuningOf() const {
        return Tuning(Field);
    }
    template <float CloseUpData::* Field>
    void SetTuningOf(float value) {
        SetTuning(Field, value);
    }

    float GetRideHeight() const { return rideHeight; }
    void SetRideHeight(float value) { rideHeight = value; }

    std::shared_ptr<engine::Tween> m_rideTween;
    engine::Vector3 m_lastLookAtSource;
};

}  // namespace BraskEngine
