/*
 * Holds the riding values for the close-up camera next to the caches that bring the normal ones
 * back. Each override has a matching cache field, and the two must be added or removed together,
 * along with their handling in RideStart and RideEnd. bReset tells whether the caches currently
 * hold values waiting to be restored.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/scene/Behaviour.h"

namespace BraskEngine {

// Only handles to these two types are used below, so naming them is enough and their headers stay
// out of this one.
class MWDepthForCamera;
class PlayerCameraController;

/// Overrides the player camera's close-up tuning while the player rides. A NaN override keeps the controller's value,
/// except for the two heights, which are always written. Sits next to the player camera.
class RideCloseUp : public engine::Behaviour {
    BRASK_CLASS(RideCloseUp, engine::Behaviour)

public:
    // Takes effect once per ride; another call is ignored until RideEnd has run.
    void RideStart();
    void RideEnd();

    // Awake looks up this handle and the next one when they are empty.
    engine::Handle<PlayerCameraController> m_playerCameraController;
    engine::Handle<MWDepthForCamera> m_MWDepthForCamerar;
    // Unlike the overrides below, this has no NaN default and is applied as it stands.
    float m_focusRange = 9;
    float cachefocusRange = 9;

    // Zero is a real override here and gets written, so a value meant to stay untouched has to be
    // NaN, not 0.
    float CloseUp_OneOffset = engine::Mathf::kNaN;
    float CloseUp_OneOffsetx = engine::Mathf::kNaN;
    float CloseUp_OneOffsetz = engine::Mathf::kNaN;
    float CloseUp_TwoOffset = engine::Mathf::kNaN;
    float CloseUp_TwoOffsetx = engine::Mathf::kNaN;
    float CloseUp_TwoOffsetz = engine::Mathf::kNaN;
    float closeOneDistance = engine::Mathf::kNaN;
    float closeOneDestDistance = engine::Mathf::kNaN;
    float closeOneFov = engine::Mathf::kNaN;
    float closeOneSpeed = engine::Mathf::kNaN;
    float closeOneRotateSpeed = engine::Mathf::kNaN;
    float closeOneMoveSpeed = engine::Mathf::kNaN;
    float closeOneExitDistance = engine::Mathf::kNaN;
    float closeOneMinRx = engine::Mathf::kNaN;
    float closeTwoDistance = engine::Mathf::kNaN;
    float closeTwoFov = engine::Mathf::kNaN;
    float closeTwoSpeed = engine::Mathf::kNaN;
    float closeStepDistance = engine::Mathf::kNaN;
    float closeTwoMinRx = engine::Mathf::kNaN;
    float closeUpRY = engine::Mathf::kNaN;
    float closeUpRX = engine::Mathf::kNaN;

    // Meaningful only between RideStart and RideEnd; each RideStart overwrites them.
    float cacheCloseUp_OneOffset = engine::Mathf::kNaN;
    float cacheCloseUp_OneOffsetx = engine::Mathf::kNaN;
    float cacheCloseUp_OneOffsetz = engine::Mathf::kNaN;
    float cacheCloseUp_TwoOffset = engine::Mathf::kNaN;
    float cacheCloseUp_TwoOffsetx = engine::Mathf::kNaN;
    float cacheCloseUp_TwoOffsetz = engine::Mathf::kNaN;
    float cacheCloseOneDistance = engine::Mathf::kNaN;
    float cacheCloseOneDestDistance = engine::Mathf::kNaN;
    float cacheCloseOneFov = engine::Mathf::kNaN;
    float cacheCloseOneSpeed = engine::Mathf::kNaN;
    float cacheCloseOneRotateSpeed = engine::Mathf::kNaN;
    float cacheCloseOneMoveSpeed = engine::Mathf::kNaN;
    float cacheCloseOneExitDistance = engine::Mathf::kNaN;
    float cacheCloseOneMinRx = engine::Mathf::kNaN;
    float cacheCloseTwoDistance = engine::Mathf::kNaN;
    float cacheCloseTwoFov = engine::Mathf::kNaN;
    float cacheCloseTwoSpeed = engine::Mathf::kNaN;
    float cacheCloseStepDistance = engine::Mathf::kNaN;
    float cacheCloseTwoMinRx = engine::Mathf::kNaN;
    float cacheCloseUpRY = engine::Mathf::kNaN;
    float cacheCloseUpRX = engine::Mathf::kNaN;

    bool bReset = false;  ///< The overrides are applied.

protected:
    void Awake() override;
};

}  // namespace BraskEngine
