#pragma once

#include <deque>

#include "world/features/gears/GearModel.h"

/// A wheel or lever that the player turns about one local axis by dragging over it. Released, it snaps to its target
/// when within the capture angle, else to the nearest multiple of its cell angle, along a curve; angles lie in
/// [0, 360], and within the limits when these are set.
class GearRotateModel : public GearModel {
    BRASK_CLASS(GearRotateModel, GearModel)

public:
    /// How near, in degrees, counts as on the target.
    static constexpr float kSuccessAngle = 0.1f;
    static constexpr float kRayLength = 100;

    /// {{axis, -, -, min angle, max angle, cell angle}, {x, y, z target angles}, drag speed, capture angle}.
    void InitGearModel(const engine::LuaTable& t) override;
    void StartOperate() override;
    bool IsAdjusting() const { return !std::isnan(m_adjustTargetAngle); }

    eAxis m_rotateAxis = eAxis::Y;
    int m_minLimitAngle = 0;
    int m_maxLimitAngle = 0;
    int m_cellAngle = 0;
    int m_targetValue = 0;
    engine::AnimationCurve m_adjustCurve;

protected:
    void Update() override;

private:
    float AxisAngle() const;
    /// Whether the angle sits on the target, turns of 360 apart counting as the same.
    bool IsOnTarget(float angle) const;
    /// One step of a drag: the angle that the pointer's move gives.
    float DragStep();
    void SetValue();
    void calculateAdjustValue();
    void setAdjustValue(float targetValue);
    void AdjustValue();

    std::deque<float> m_updateDelayQueue;
    float m_addAngle = 0;
    float m_curAxisAngle = 0;
    engine::Vector3 m_curLocalEulerAngles;
    engine::Vector3 m_curViewportPoint;
    engine::Vector3 m_lastViewportPoint;
    engine::Vector3 m_viewportPos;
    float m_adjustStartAngle = engine::Mathf::kNaN;
    float m_adjustCurAngle = engine::Mathf::kNaN;
    float m_adjustTargetAngle = engine::Mathf::kNaN;
};
