#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"

namespace engine {
class Camera;
}

/// The base of the puzzle mechanisms that the player drags: a block that slides (`GearMoveModel`) and a wheel or lever
/// that turns (`GearRotateModel`). Scripts set a gear up from a table of integers, hear when the player grabs it and
/// when it comes to rest, and read whether it sits on its target. A gear is switched off when made, and works once the
/// object cache or a script switches it on.
class GearModel : public engine::Behaviour {
    BRASK_CLASS(GearModel, engine::Behaviour)

public:
    enum class eAxis { None = 0, X = 1, Y = 2, Z = 3 };

    virtual void InitGearModel(const engine::LuaTable& /*t*/) {}
    virtual void StartOperate();
    void SetStartCallBack(const engine::LuaTable& table, const engine::LuaFunction& func);
    void SetEndCallBack(const engine::LuaTable& table, const engine::LuaFunction& func);
    /// These call the script's start and end functions with the gear, when they and their tables are set.
    void CallStart();
    void CallEnd();

    engine::Handle<engine::Camera> m_camera;
    float m_speed = 1;
    float m_adsorptionValue = 0;
    bool m_bFixedTimeAdjust = false;
    engine::AnimationCurve m_adsorptionCurve;
    engine::Handle<engine::Transform> m_Target;
    int m_gearId = 0;
    int m_gearUnitId = 0;
    bool m_bSuccess = false;
    bool m_bCanOperate = false;

protected:
    void Awake() override { SetEnabled(false); }
    void Start() override;

    /// `m_Target`, which is the parent until a script sets another.
    engine::Handle<engine::Transform> Target();
    /// The time and value of the curve's last key, or not-a-number for a curve of fewer than 2 keys.
    static void ReadCurveEnd(const engine::AnimationCurve& curve, float& time, float& value);
    /// A script's number as the nearest integer, halves to even.
    static int ToInt(double number);

    bool m_isDragging = false;
    engine::Vector3 m_lastMousePos;
    float m_curveEndTime = engine::Mathf::kNaN;
    float m_curveEndValue = engine::Mathf::kNaN;
    float m_adjustStartTime = 0;

private:
    engine::LuaTable m_startluaTable;
    engine::LuaFunction m_startCallBack;
    engine::LuaTable m_endluaTable;
    engine::LuaFunction m_endCallBack;
};
