/*
 * Registers the fields of three components with the engine's class builder, pairing each member
 * with the string it is known by. No jump logic runs here: the methods list fields and flags, and
 * hold no state of their own. A string has to stay as it is for data and scripts that already use
 * it.
 */
#include "character/climbing/JumpController.h"

using namespace engine;

void JumpController::Describe(ClassBuilder<JumpController>& type) {
    type.Field("m_StartRecoveryFrame", &JumpController::m_StartRecoveryFrame, Saved | Scripted)
        .Field("m_EndRecoveryFrame", &JumpController::m_EndRecoveryFrame, Saved | Scripted)
        .Field("m_Speed1", &JumpController::m_Speed1, Saved | Scripted)
        .Field("m_Speed2", &JumpController::m_Speed2, Saved | Scripted)
        .Field("m_DropDis", &JumpController::m_DropDis, Saved | Scripted)
        .Field("m_JudgeAngle", &JumpController::m_JudgeAngle, Saved | Scripted)
        .Field("m_JudgeLRAngleMin", &JumpController::m_JudgeLRAngleMin, Saved | Scripted)
        .Field("m_JudgeLRAngleMax", &JumpController::m_JudgeLRAngleMax, Saved | Scripted)
        .Field("m_offsetRate", &JumpController::m_offsetRate, Saved | Scripted)
        .Field("m_Gravity", &JumpController::m_Gravity, Saved | Scripted)
        .Field("m_JumpHeight", &JumpController::m_JumpHeight, Saved | Scripted)
        .Field("HeightCurve", &JumpController::HeightCurve, Saved | Scripted);
}

void JumpResetPoint::Describe(ClassBuilder<JumpResetPoint>& type) {
    type.Field("m_ResetPoint", &JumpResetPoint::m_ResetPoint, Saved | Scripted);
}

// `m_Point` is registered as `Saved` without `Scripted`, unlike the fields of the two classes
// above.
void JumpProtectPoint::Describe(ClassBuilder<JumpProtectPoint>& type) {
    type.Field("m_Point", &JumpProtectPoint::m_Point, Saved);
}
