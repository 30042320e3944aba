#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

class GpuHudDataAccessor;

/// Keeps a world-space UI object, such as a name plate, above its target every late frame: at a steady apparent size,
/// facing the way the camera faces, parked far away while the target is behind the camera, and lower for distant
/// targets. It moves the plate's HUD records with it. `UITopInfoManager` parents and orders these objects.
class UIFollowTarget : public engine::Behaviour {
    BRASK_CLASS(UIFollowTarget, engine::Behaviour)

public:
    UIFollowTarget();

    void SetTarget(engine::Handle<engine::Transform> target, float height = 0, bool isChat = false,
                   bool isPlayer = false, bool isLoot = false);
    /// Places the object again under the manager at the next step.
    void Follow();
    /// Finds the cameras when either is missing.
    void SetUIPos(const engine::Vector3& position);
    void FindCamera();
    /// One placement of `m`.
    void SetTransform(engine::Handle<engine::Transform> m);
    /// One step now.
    virtual void LateStep() { SetTransform(_thisTransform); }

    engine::Handle<engine::Camera> _mainCamera;
    engine::Handle<engine::Camera> _uiCamera;
    engine::Handle<engine::Transform> _target;
    engine::Handle<engine::Transform> _thisTransform;
    float m_Awaydis = 1000;  ///< The distance reported while the target is behind the camera.
    bool use3dView = true;
    engine::Vector3 heitVect;  ///< The anchor above the target's origin.
    engine::Vector3 hVect{0, -0.5f, 0};
    engine::Vector3 m_AwayPos{-1000, 2000, 0};
    engine::Vector3 _targetPos;
    bool iChat = false;
    float dis = 8;     ///< From the camera to the anchor: the manager sorts by it.
    float index = -1;  ///< The sibling place that the manager gave, or -1.
    std::shared_ptr<GpuHudDataAccessor> mGpuHudDataAccessor;
    bool iPlayer = false;
    bool iLootItem = false;
    float frustumValue = 10;  ///< The frustum height at which the scale is 1.
    bool isNew = true;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { DestroyStep(); }
    void LateUpdate() override { LateStep(); }
    virtual void DestroyStep();

    /// The player camera, or the cut-scene camera while the player camera is off.
    static engine::Handle<engine::Camera> ChooseCamera();
};
