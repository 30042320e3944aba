#pragma once

#include <map>
#include <memory>
#include <vector>

#include "camera/controller/BaseCameraController.h"
#include "camera/controller/PlayerCameraTracks.h"
#include "engine/script/LuaTable.h"

namespace BraskEngine {

class RideCloseUp;

/// The game camera: one instance that follows the local player. Its look-at source is the follow point that Lua
/// supplies, smoothed or constrained by the active camera track and fetched at most once per frame; it can follow
/// another object or a Lua point instead, or hold a frozen point and blend back. It reports yaw changes to Lua, swaps
/// and restores angle limits, offers a first-person lock, adapts to close-ups and riding, and supplies the role objects
/// of cut-scenes. It publishes its camera as `GameState::GetGameCamera`. Main thread only.
class PlayerCameraController : public BaseCameraController {
    BRASK_CLASS(PlayerCameraController, BaseCameraController)

public:
    /// The first one created, until it is destroyed.
    static inline engine::Handle<PlayerCameraController> Instance;
    static inline const engine::Vector3 OFFSET_CHARACTER = {0, 1, 0};

    engine::Vector3 LookAtPos() override;
    void SetSelfGO(engine::Handle<engine::GameObject> go, engine::Handle<engine::GameObject> viewGo,
                   bool isSetRY) override;
    void ResetLookPos() override;
    void ChangeRotateY(float dx) override;
    bool CanNotRotateX() override;
    void ChangeRotateX(float dy) override;
    void RotationYChange() override;
    void RotationXChange() override;
    void EnterCloseUpOrClose(bool value) override;
    void OnCloseUpStateChange(OnCloseUpState state) override;

    /// A type without a track selects 0.
    void SetCameraTrack(int type);
    void SetFollow(bool value, engine::Handle<engine::GameObject> obj);
    /// False freezes the follow point; true blends back to the live one at `speed`.
    void SetCameraFollow(bool value, float speed);
    engine::Handle<engine::Camera> getCamera() const { return m_Camera; }
    /// From the camera to the look-at object, raised by `OFFSET_CHARACTER`; 0 without either.
    float getRealCameraDist() const;
    /// The collider keeps a fixed distance.
    bool IsNearCamera() const;
    void ResetParam();
    void SetLimitAngle(float mixRx, float maxRx, float minRy, float maxRy, bool bClamp, bool bCache);
    void ResetLimitAngle();
    void ResetLimitAngleToInit();
    void SetLockFirstValue(bool value, engine::Handle<engine::GameObject> lookObj,
                           engine::Handle<engine::GameObject> rotaObj, float rxV, float minRx, float maxRx, float angle,
                           float distance);
    void SetRideCloseUp();
    void ResetRideCloseUp();
    void SetOldModel(bool value);
    int GetPlayerBody() const { return m_useCloseUpDataIndex; }
    bool GetIsCameraOpenCloseUp() const { return IsOpenCloseUp; }
    void ChangeIsOpenCloseUp(bool value) { IsOpenCloseUp = value; }
    void AddTimelineRoleObj(engine::Handle<engine::GameObject> obj) { m_timelineRoleObjs.push_back(obj); }
    void ClearTimelineRoleObjs() { m_timelineRoleObjs.clear(); }
    /// The global table "InputLuaManager", kept once found; never looked up for the scene walk.
    engine::LuaTable GetInputLuaManager();
    void SetLockPosY(bool /*value*/) {}
    void SetStaticDepthCamera(bool /*value*/) {}
    void changeData() {}

    IPlayerCameraTrack* GetCurrentTrack() const { return currentCamearTrack; }

    bool isSceneWalk = false;
    int currentCamearTrackIndex = -1;
    engine::Vector3 lactTargetPos;
    engine::Vector3 m_cachePosition;
    int m_cacheFrameCount = -1;
    engine::LuaFunction m_getPosFunc;
    engine::LuaFunction m_getAngleFunc;
    engine::LuaFunction m_getFollowPosFunc;
    engine::LuaFunction _onRotationYChange;
    bool m_isFollowObj = false;
    engine::Handle<engine::GameObject> m_followObj;
    bool m_followCamera = true;
    bool m_isInFollowAnim = false;
    float m_speed = 0;
    engine::Vector3 m_cacheFollowPos;
    bool m_isFirstLock = false;
    engine::Handle<engine::GameObject> m_lookAtObj;
    engine::Handle<engine::GameObject> m_rotationObj;
    engine::Vector3 m_rotationObjEulerAngle;
    float firstNear = 0.1f;
    float m_cacheFirstNear = engine::Mathf::kNaN;
    float m_cacheMinRx = engine::Mathf::kNaN;
    float m_cacheMaxRx = engine::Mathf::kNaN;
    float m_cacheMinRy = engine::Mathf::kNaN;
    float m_cacheMaxRy = engine::Mathf::kNaN;
    float m_selfCacheFov = 0;
    float m_cacheNear = 0;
    float m_cacheFar = 0;
    engine::Handle<RideCloseUp> m_rideCloseUp;
    std::vector<engine::Handle<engine::GameObject>> m_timelineRoleObjs;
    engine::Handle<engine::GameObject> m_copyRoleForTimelineRole;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ComputeFollowPoint();
    engine::Vector3 FollowObjectPoint();
    /// The turned object of the first-person lock takes the camera's rotation.
    void TurnLockedObject();

    std::map<int, std::unique_ptr<IPlayerCameraTrack>> cameraTrack;
    IPlayerCameraTrack* currentCamearTrack = nullptr;
    engine::LuaTable m_inputLuaManager;
    engine::Vector3 m_followBase;  ///< Where the look-at object last was.
};

}  // namespace BraskEngine
