#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/object/Handle.h"

namespace BraskEngine {

class PlayerCameraController;

/// Turns the follow point that Lua supplies into the one the player camera looks at. The controller owns its tracks
/// and keeps exactly one active.
class IPlayerCameraTrack {
public:
    virtual ~IPlayerCameraTrack() = default;

    virtual void Start(PlayerCameraController& Controller) = 0;
    virtual void Quit() = 0;
    virtual void onUpdate(float deltaTime) = 0;
    virtual void onChangeY(float angleY) = 0;
    virtual engine::Vector3 GetPos(const engine::Vector3& targetPos) = 0;
    /// The player's facing yaw, in degrees.
    virtual void SetAngle(float angle) = 0;
    virtual void OnGizmos() = 0;
};

/// Smooths the follow point, lets long jumps through at once, and lines the point up behind the player while the stick
/// points straight up or down.
class PlayerCamearTrackDefault : public IPlayerCameraTrack {
public:
    void Start(PlayerCameraController& Controller) override;
    void Quit() override;
    void onUpdate(float /*deltaTime*/) override {}
    void onChangeY(float /*angleY*/) override {}
    engine::Vector3 GetPos(const engine::Vector3& target) override;
    void SetAngle(float angle) override { targetAngleY = angle; }
    void OnGizmos() override {}

    /// The angle of the last move input from straight down, in [0, 360).
    static float InputAngle();

    float speedMax = 7;  ///< A jump longer than this is not smoothed.
    float cameraSpeed = 0.2f;
    float sensitivity = 0.0001f;
    engine::Vector3 lactTargetPos;
    engine::Vector3 targetPos;
    float targetAngleY = engine::Mathf::kNaN;
    engine::Vector3 tempVector;

private:
    engine::Handle<PlayerCameraController> m_controller;
};

/// Keeps the height that the follow point had when the track started.
class PlayerCamearTrackLockY : public IPlayerCameraTrack {
public:
    void Start(PlayerCameraController& Controller) override;
    void Quit() override {}
    void onUpdate(float /*deltaTime*/) override {}
    void onChangeY(float /*angleY*/) override {}
    engine::Vector3 GetPos(const engine::Vector3& target) override;
    void SetAngle(float /*angle*/) override {}
    void OnGizmos() override {}

    float Y = 0;
    engine::Vector3 pos;
};

}  // namespace BraskEngine
