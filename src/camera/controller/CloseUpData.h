#pragma once

#include "engine/math/Mathf.h"
#include "engine/object/ClassBuilder.h"

namespace BraskEngine {

/// Where the two-stage close-up stands. Announced through `BaseCameraController::OnCloseUpStateChange`.
enum class OnCloseUpState {
    NONE = 0,
    NONE_TO_CLOSE_UP = 1,
    CLOSE_UP = 2,
    CLOSEUP_TO_VERYNEAR = 3,
    VERY_NEAR = 4,
    VERYNEAR_TO_CLOSEUP = 5,
};

/// The close-up's tuning for one body type. Distances are the zoom's, negative behind the character; heights and
/// offsets are above and beside the character's position.
struct CloseUpData {
    BRASK_RECORD(CloseUpData)

    float closeUp_OneOffset = 1.42f;
    float closeUp_OneOffsetx = 0;
    float closeUp_OneOffsetz = 0;
    float closeUp_TwoOffset = 1.6f;
    float closeUp_TwoOffsetx = 0;
    float closeUp_TwoOffsetz = 0;
    float closeOneDistance = -2.4f;       ///< Stage one starts at this zoom distance or nearer.
    float closeOneDestDistance = -1.25f;  ///< The zoom distance that stage one sets.
    float closeOneFov = 40;               ///< 0 or less leaves the field of view alone.
    float closeOneSpeed = 0.06f;
    float closeOneRotateSpeed = 0.27f;
    float closeOneMoveSpeed = 3;
    float closeOneExitDistance = -1.65f;        ///< Farther than this in stage one ends the close-up.
    float closeOneMinRx = engine::Mathf::kNaN;  ///< 0 takes the controller's own limit; NaN sets none.
    float closeTwoDistance = -0.85f;
    float closeTwoFov = 40;
    float closeTwoSpeed = 3;
    float closeStepDistance = 0.03f;  ///< Per pinch sample, in place of the zoom's own step.
    float closeTwoMinRx = -30;
};

}  // namespace BraskEngine
