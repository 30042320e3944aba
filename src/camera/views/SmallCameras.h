#pragma once

#include "engine/device/KeyCode.h"
#include "engine/scene/Behaviour.h"

// Simple cameras for tools and previews, and the look-follow values of an avatar.

namespace engine {
class Animator;
}

/// Orbits the camera around a point or an object with the mouse: right drag turns, the middle button lifts the point,
/// the wheel zooms. A developer tool puts it on the main camera.
class MoveCamera : public engine::Behaviour {
    BRASK_CLASS(MoveCamera, engine::Behaviour)

public:
    enum class Mode { Point, Transform };

    /// The last one created.
    static inline engine::Handle<MoveCamera> SInstance;

    void SetTarget(const engine::Vector3& point);
    void SetTarget(engine::Handle<engine::Transform> transform);
    /// Wraps by a turn outside ±360, then clamps.
    static float ClampAngle(float angle, float min, float max);

    engine::Handle<engine::Transform> target;
    engine::Vector3 position;
    Mode mode = Mode::Transform;
    float yMinLimit = -90;
    float yMaxLimit = 90;
    float xSpeed = 200;
    float ySpeed = 200;
    float mSpeed = 1;
    float distance = 3;
    float minDistance = 0.1f;
    float maxDistance = 10;
    float x = 0;
    float y = 0;

protected:
    void Awake() override { SInstance = this; }
    void Update() override;
    void LateUpdate() override;

private:
    bool m_flag = false;  ///< The right button went down here, so its drag turns.
};

/// A preview tool's mouse orbit around a target, smoothed.
class SimpleLookAt : public engine::Behaviour {
    BRASK_CLASS(SimpleLookAt, engine::Behaviour)

public:
    /// Takes the target's yaw.
    void SetTarget(engine::Handle<engine::Transform> target);

    engine::Handle<engine::Transform> m_target;
    engine::Vector2 m_rotationRate = {0.6f, 0.6f};
    float m_zoomRate = 2;
    float m_distance = 6;
    float m_rx = -45;
    float m_ry = 0;
    float m_height = 2;
    float m_heightMoveSpeed = 0.05f;

protected:
    void Update() override;

private:
    engine::Vector3 m_rightPos;
    engine::Vector3 m_leftPos;
    engine::Vector3 m_smoothDampV;
};

/// Chases a target from behind, or watches it from where it stands and follows when it gets too far.
class CameraFollow : public engine::Behaviour {
    BRASK_CLASS(CameraFollow, engine::Behaviour)

public:
    enum class UpdateMode { FIXED_UPDATE, UPDATE, LATE_UPDATE };
    enum class FollowMode { CHASE, SPECTATOR };

    UpdateMode updateMode = UpdateMode::LATE_UPDATE;
    FollowMode followMode = FollowMode::SPECTATOR;
    engine::Handle<engine::Transform> target;
    float distance = 60;
    float chaseHeight = 15;
    float followDamping = 0.3f;
    float lookAtDamping = 4;
    engine::KeyCode freezeKey = engine::KeyCode::None;  ///< While held, a spectator stays put.

protected:
    void Awake() override { _cacheTransform = GetTransform(); }
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Step(float deltaTime);

    engine::Handle<engine::Transform> _cacheTransform;
};

/// Sets the main camera's field of view from this object's depth.
class ChangeFOV : public engine::Behaviour {
    BRASK_CLASS(ChangeFOV, engine::Behaviour)

public:
    float minFOV = 10;
    float maxFOV = 30;
    float Speed = 5;

protected:
    void Update() override;
};

/// Turns where an avatar should look into angles within limits and blend values from 0 to 1, for its look animation.
/// The animator beside it takes them as the float parameters "ActionMaskWeight", "CameraH" and "CameraV", where its
/// controller has them.
class ActionCameraFollow : public engine::Behaviour {
    BRASK_CLASS(ActionCameraFollow, engine::Behaviour)

public:
    /// Ignored when a minimum exceeds its maximum.
    void Init(float angleX_min, float angleY_min, float angleX_max, float angleY_max);
    /// A weight of 0 centres the look.
    void AvaterLookFollow(float isLookCamera, float angleX, float angleY);
    /// The angles between the camera's direction and the forward of `tras`, about its up and its right.
    void AvaterLookFollowByCamera(float isLookCamera, const engine::Vector3& cameraDir, const engine::Transform& tras);

    float ActionMaskWeight = 0;
    float m_cameraH = 0.5f;
    float m_cameraV = 0.5f;
    float m_cameraAngleX = 0;
    float m_cameraAngleY = 0;
    float m_angleX_Min = -30;
    float m_angleX_Max = 70;
    float m_angleY_Min = -20;
    float m_angleY_Max = 20;

protected:
    void Start() override;

private:
    void PassToAnimator();

    engine::Handle<engine::Animator> m_animator;
};

/// Marks a camera that a tool adjusts; it does nothing itself.
class AdjustCamera : public engine::Behaviour {
    BRASK_CLASS(AdjustCamera, engine::Behaviour)
};

/// How a camera distance is entered and left.
struct CameraDistanceParams {
    BRASK_RECORD(CameraDistanceParams)

    float Distance = 0;
    float EnterSpeed = 0;
    float OutDelay = 0;
    float OutSpeed = 0;
};

/// How a field of view is entered and left.
struct CameraFOVParams {
    BRASK_RECORD(CameraFOVParams)

    float FOV = 0;
    float EnterDuration = 0;
    float OutDelay = 0;
    float OutDuration = 0;
};
