#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"

/// The tunable numbers of a jump. Only the scripts read them.
class JumpController : public engine::Behaviour {
    BRASK_CLASS(JumpController, engine::Behaviour)

public:
    int m_StartRecoveryFrame = 8;
    int m_EndRecoveryFrame = 8;
    int m_Speed1 = 3;
    int m_Speed2 = 6;
    float m_DropDis = 0.3f;
    int m_JudgeAngle = 120;
    int m_JudgeLRAngleMin = 30;
    int m_JudgeLRAngleMax = 120;
    float m_offsetRate = 0.4f;
    float m_Gravity = 9.8f;
    float m_JumpHeight = 1.4999f;
    engine::AnimationCurve HeightCurve;
};

/// Marks, for the scripts, where a character that has fallen here is put back.
class JumpResetPoint : public engine::Behaviour {
    BRASK_CLASS(JumpResetPoint, engine::Behaviour)

public:
    engine::Vector3 m_ResetPoint;
};

/// Marks a safe point of a scene. It does nothing itself.
class JumpProtectPoint : public engine::Behaviour {
    BRASK_CLASS(JumpProtectPoint, engine::Behaviour)

public:
    engine::Vector3 m_Point;
};
