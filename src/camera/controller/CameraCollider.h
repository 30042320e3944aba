#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace BraskEngine {
class BaseCameraController;
class BaseCameraZoom;
}  // namespace BraskEngine

/// Keeps the orbit camera out of walls: each update the controller hands it the place it wants and the point it looks
/// at, and it moves the place in front of the first obstacle between them, eases it back out once the obstacle has
/// gone, and hides the player's model when the camera comes too near. It also animates an extra distance offset for
/// scripts. The controller binds it when it starts. Main thread only.
class CameraCollider : public engine::Behaviour {
    BRASK_CLASS(CameraCollider, engine::Behaviour)

public:
    void ExecuteCollider(engine::Vector3& position, const engine::Vector3& m_LookAtPos);
    /// Advances the offset animation.
    void ExecuteValueChange();
    /// Whether an obstacle lies within 2 units towards where the camera wants to be.
    bool CheckObstacle(const engine::Vector3& position, const engine::Vector3& m_LookAtPos);
    bool IsInitDist() const;
    /// Towards `tar_dis`, or `m_FarZ` for NaN.
    void SetToTargetDist(float tar_dis, engine::Action<> call);
    void RevertInitSet(engine::Action<> call);

    // Set by the controller when it starts.
    int LayerToCollistion = 0;
    engine::Handle<BraskEngine::BaseCameraController> m_cameraCtrl;
    engine::Handle<engine::GameObject> m_lookAtViewGO;
    engine::Handle<BraskEngine::BaseCameraZoom> m_cameraZoom;

    bool is_debug = false;
    int m_cameraModel = 0;  ///< 0 takes the zoom's base distance; anything else its current one.
    float m_posZ = 0;
    float m_CameraTargetZ = engine::Mathf::kNaN;
    float m_timereset = 0;
    engine::Action<> OnDistanceEndCallBack;
    engine::Action<> OnRevertCallBack;
    float m_FarZ = 0;
    float m_Speed = 1;
    bool m_isViewVisible = true;
    float fixValue = 2;  ///< For scripts only.
    float hideDistance = 0.8f;
    bool m_isColliderPull = true;
    float diffDistance = 0;
    float targetDiffDistance = 0;
    float diffSpeed = 0.1f;
    engine::Vector3 prePosition;

private:
    engine::Vector3 WantedPosition(const engine::Vector3& position) const;
    void EaseOut(engine::Vector3& position, const engine::Vector3& wanted, const engine::Vector3& lookAt,
                 const engine::Vector3& dir, bool posSet);
    void ShowModel(bool visible);
    bool Is2D() const;
};
