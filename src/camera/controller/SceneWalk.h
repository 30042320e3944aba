#pragma once

#include <cmath>

#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class Camera;
class NavMeshAgent;
}  // namespace engine

namespace BraskEngine {
class BaseCameraZoom;
class PlayerCameraController;
}  // namespace BraskEngine

class SceneWalkMobileForward;

/// Walks a hero model through a scene without Lua: the keys or the on-screen forward button move it along the
/// navigation mesh relative to the camera, a click on the terrain sends it there, and the player camera follows in its
/// scene-walk setting. Main thread only.
class SceneWalk : public engine::Behaviour {
    BRASK_CLASS(SceneWalk, engine::Behaviour)

public:
    /// Asks the agent for a path; a refused one leaves the hero where it is.
    void MoveTo(const engine::Vector3& target);
    /// From then on neither keys nor clicks move a hero.
    void ChangeHero(engine::Handle<engine::GameObject> hero);

    void CheckMoving();
    void CheckZoom();
    bool isInAutoPull() const { return !std::isnan(lockDistance); }
    static float ClampAngle2(float angle);
    static float fixDistance(float d);
    /// An orbit of its own on the fields below, pulled in front of obstacles and kept above the ground; the per-frame
    /// work does not call it.
    void UpdateCamera(float deltaTime);

    engine::Handle<BraskEngine::BaseCameraZoom> mCameraZoom;
    engine::Handle<BraskEngine::PlayerCameraController> mCameraController;
    engine::Handle<engine::Camera> mCamera;
    engine::Handle<engine::GameObject> mHero;
    engine::Handle<SceneWalkMobileForward> btn_Forward;
    engine::Handle<engine::GameObject> lensFlareBatch;

    bool isMoveState = false;
    bool isChange = false;
    bool isRot = false;
    float rotateSpeed = 2;
    float rx = 19;
    float ry = 0;
    float distance = -8.5f;
    float m_MinDistance = -15;
    float m_MaxDistance = -2;
    int stopTime = -1;
    engine::Vector3 lastPos;

    float cameraDistance = -5.5f;
    engine::Vector3 CameraLookAtOffset;
    float lockDistance = engine::Mathf::kNaN;
    float target_distance = engine::Mathf::kNaN;
    float autoDistanceSpeed = 2;
    float autoDistanceTerrainSpeed = 2;
    float autoRotateSpeed = 0.5f;
    float target_rx = engine::Mathf::kNaN;
    float target_ry = engine::Mathf::kNaN;
    float firstOffsetY = 1.7f;
    float terrainOffset = 0.7f;
    bool isFirst = false;
    bool isLooking = false;
    float lookSpeed = 0;
    engine::Vector3 lookAtPos;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Configure();
    void StopMoving();
    void FollowHero(float deltaTime);
    void EaseAngle(float& angle, float& target, float deltaTime) const;
    /// The nearest hit between the look-at point and the wheel distance that is not looked through.
    bool FindObstacle(const engine::Vector3& back, engine::RaycastHit& obstacle) const;
    /// Sets `cameraDistance`: in front of an obstacle at once, back out to `distance` at the pull's speed.
    void PullIn(const engine::Vector3& back, float deltaTime);

    engine::Handle<engine::Transform> mCameraTransform;
    engine::Handle<engine::Transform> mHeroTransform;
    engine::Quaternion cameraStartRot;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::NavMeshAgent> navMeshAgent;
    int layerToCollistion = 0;
    int layerTerrain = 0;
    engine::Vector3 m_currentLookAt;
    bool m_terrainPull = false;  ///< What holds the camera in is terrain.
};

/// The on-screen forward button of the scene walk.
class SceneWalkMobileForward : public engine::Behaviour,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler,
                               public engine::IPointerExitHandler {
    BRASK_CLASS(SceneWalkMobileForward, engine::Behaviour)

public:
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;

    float delay = 0.2f;
    bool isDown = false;
    float lastIsDownTime = 0;

protected:
    void Update() override;
};
