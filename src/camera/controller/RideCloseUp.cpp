/*
 * Swaps the player camera's close-up values and the depth effect's focus range for riding ones,
 * and puts the former values back afterwards. RideStart first copies the current values into the
 * caches and then writes the overrides; RideEnd writes the caches back. One table of member
 * pointers drives both directions, so saving, overriding and restoring cover the same values. The
 * flag bReset pairs the two calls and turns repeated or unmatched ones into no-ops.
 */
#include "camera/controller/RideCloseUp.h"

#include <cmath>

#include "camera/controller/PlayerCameraController.h"
#include "render/post/drivers/MWDepthForCamera.h"

namespace BraskEngine {

using namespace engine;

namespace {

// One row ties a tuning value of the controller to the field that overrides it and the field that
// remembers it. Member pointers let the loops below handle every row alike.
struct Override {
    float CloseUpData::* tuning;
    float RideCloseUp::* value;
    float RideCloseUp::* cache;
};

using R = RideCloseUp;
using D = CloseUpData;

// A tuning value takes part in a ride only through its row here; without one it is neither
// overridden nor restored. closeUpRY and closeUpRX have no row because they are members of the
// controller itself and are handled separately.
constexpr Override kOverrides[] = {
    {&D::closeUp_OneOffset, &R::CloseUp_OneOffset, &R::cacheCloseUp_OneOffset},
    {&D::closeUp_OneOffsetx, &R::CloseUp_OneOffsetx, &R::cacheCloseUp_OneOffsetx},
    {&D::closeUp_OneOffsetz, &R::CloseUp_OneOffsetz, &R::cacheCloseUp_OneOffsetz},
    {&D::closeUp_TwoOffset, &R::CloseUp_TwoOffset, &R::cacheCloseUp_TwoOffset},
    {&D::closeUp_TwoOffsetx, &R::CloseUp_TwoOffsetx, &R::cacheCloseUp_TwoOffsetx},
    {&D::closeUp_TwoOffsetz, &R::CloseUp_TwoOffsetz, &R::cacheCloseUp_TwoOffsetz},
    {&D::closeOneDistance, &R::closeOneDistance, &R::cacheCloseOneDistance},
    {&D::closeOneDestDistance, &R::closeOneDestDistance, &R::cacheCloseOneDestDistance},
    {&D::closeOneFov, &R::closeOneFov, &R::cacheCloseOneFov},
    {&D::closeOneSpeed, &R::closeOneSpeed, &R::cacheCloseOneSpeed},
    {&D::closeOneRotateSpeed, &R::closeOneRotateSpeed, &R::cacheCloseOneRotateSpeed},
    {&D::closeOneMoveSpeed, &R::closeOneMoveSpeed, &R::cacheCloseOneMoveSpeed},
    {&D::closeOneExitDistance, &R::closeOneExitDistance, &R::cacheCloseOneExitDistance},
    {&D::closeOneMinRx, &R::closeOneMinRx, &R::cacheCloseOneMinRx},
    {&D::closeTwoDistance, &R::closeTwoDistance, &R::cacheCloseTwoDistance},
    {&D::closeTwoFov, &R::closeTwoFov, &R::cacheCloseTwoFov},
    {&D::closeTwoSpeed, &R::closeTwoSpeed, &R::cacheCloseTwoSpeed},
    {&D::closeStepDistance, &R::closeStepDistance, &R::cacheCloseStepDistance},
    {&D::closeTwoMinRx, &R::closeTwoMinRx, &R::cacheCloseTwoMinRx},
};

}  // namespace

void RideCloseUp::Awake() {
    // A reference that is already set wins; the search only fills an empty one.
    if (!m_playerCameraController) {
        m_playerCameraController = GetComponent<PlayerCameraController>();
    }
    if (!m_MWDepthForCamerar) {
        m_MWDepthForCamerar = GetComponentInChildren<MWDepthForCamera>(true);
    }
    bReset = false;
}

// A second call during a ride must do nothing: if a field of view of 40 had been overridden with
// 55, caching again would store 55 and lose the 40. Without a controller nothing changes, not even
// the focus range.
void RideCloseUp::RideStart() {
    if (!m_playerCameraController || bReset) {
        return;
    }
    bReset = true;
    if (m_MWDepthForCamerar) {
        // The focus range has no unset state, so it is replaced whenever the depth component
        // exists.
        cachefocusRange = m_MWDepthForCamerar->m_focusRange;
        m_MWDepthForCamerar->m_focusRange = m_focusRange;
    }
    PlayerCameraController& controller = *m_playerCameraController;
    // Every value is cached, even one without an override, so RideEnd can restore them all without
    // checking which were changed. This loop has to finish before the first override is written.
    for (const Override& entry : kOverrides) {
        this->*entry.cache = controller.Tuning(entry.tuning);
    }
    cacheCloseUpRY = controller.closeUpRY;
    cacheCloseUpRX = controller.closeUpRX;
    // An override left unset keeps the controller's value; the two heights too, rather than becoming NaN.
    for (const Override& entry : kOverrides) {
        // NaN compares unequal even to itself, so only isnan can detect an unset override.
        if (!std::isnan(this->*entry.value)) {
            controller.SetTuning(entry.tuning, this->*entry.value);
        }
    }
    if (!std::isnan(closeUpRY)) {
        controller.closeUpRY = closeUpRY;
    }
    if (!std::isnan(closeUpRX)) {
        controller.closeUpRX = closeUpRX;
    }
}

// Before a RideStart the caches still hold NaN, and the bReset test keeps that from reaching the
// controller.
void RideCloseUp::RideEnd() {
    if (!m_playerCameraController || !bReset) {
        return;
    }
    bReset = false;
    if (m_MWDepthForCamerar) {
        m_MWDepthForCamerar->m_focusRange = cachefocusRange;
    }
    PlayerCameraController& controller = *m_playerCameraController;
    // Whatever else changed these values during the ride is overwritten here with the state from
    // before it.
    for (const Override& entry : kOverrides) {
        controller.SetTuning(entry.tuning, this->*entry.cache);
    }
    controller.closeUpRY = cacheCloseUpRY;
    controller.closeUpRX = cacheCloseUpRX;
}

// The cache fields and bReset are left out, as they describe a ride in progress and RideStart
// fills them anew.
void RideCloseUp::Describe(ClassBuilder<RideCloseUp>& type) {
    type.Field("m_playerCameraController", &R::m_playerCameraController, Saved)
        .Field("m_MWDepthForCamerar", &R::m_MWDepthForCamerar, Saved)
        .Field("m_focusRange", &R::m_focusRange, Saved)
        .Field("CloseUp_OneOffset", &R::CloseUp_OneOffset, Saved)
        .Field("CloseUp_OneOffsetx", &R::CloseUp_OneOffsetx, Saved)
        .Field("CloseUp_OneOffsetz", &R::CloseUp_OneOffsetz, Saved)
        .Field("CloseUp_TwoOffset", &R::CloseUp_TwoOffset, Saved)
        .Field("CloseUp_TwoOffsetx", &R::CloseUp_TwoOffsetx, Saved)
        .Field("CloseUp_TwoOffsetz", &R::CloseUp_TwoOffsetz, Saved)
        .Field("closeOneDistance", &R::closeOneDistance, Saved)
        .Field("closeOneDestDistance", &R::closeOneDestDistance, Saved)
        .Field("closeOneFov", &R::closeOneFov, Saved)
        .Field("closeOneSpeed", &R::closeOneSpeed, Saved)
        .Field("closeOneRotateSpeed", &R::closeOneRotateSpeed, Saved)
        .Field("closeOneMoveSpeed", &R::closeOneMoveSpeed, Saved)
        .Field("closeOneExitDistance", &R::closeOneExitDistance, Saved)
        .Field("closeOneMinRx", &R::closeOneMinRx, Saved)
        .Field("closeTwoDistance", &R::closeTwoDistance, Saved)
        .Field("closeTwoFov", &R::closeTwoFov, Saved)
        .Field("closeTwoSpeed", &R::closeTwoSpeed, Saved)
        .Field("closeStepDistance", &R::closeStepDistance, Saved)
        .Field("closeTwoMinRx", &R::closeTwoMinRx, Saved)
        .Field("closeUpRY", &R::closeUpRY, Saved)
        .Field("closeUpRX", &R::closeUpRX, Saved);
}

}  // namespace BraskEngine
