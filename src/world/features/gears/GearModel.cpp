/*
 * Holds what the draggable gears share: the script callbacks, the transform to be moved, the
 * success flag and the end of the capture curve. Scripts register a table and a function for the
 * start and the end of a move, and derived gears fire them through `CallStart` and `CallEnd`.
 * `Start` reads the curve's end once, so a curve changed later keeps the old end time and value.
 */
#include "world/features/gears/GearModel.h"

#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"

using namespace engine;

void GearModel::Start() {
    if (!m_camera) {
        m_camera = Camera::Main();
    }
    ReadCurveEnd(m_adsorptionCurve, m_curveEndTime, m_curveEndValue);
}

void GearModel::StartOperate() {
    m_bCanOperate = true;
    m_lastMousePos = Input::MousePosition();
}

void GearModel::SetStartCallBack(const LuaTable& table, const LuaFunction& func) {
    m_startluaTable = table;
    m_startCallBack = func;
}

void GearModel::SetEndCallBack(const LuaTable& table, const LuaFunction& func) {
    m_endluaTable = table;
    m_endCallBack = func;
}

Handle<Transform> GearModel::Target() {
    // The parent is looked up on first use and then kept, so a later change of parent does not
    // change what the gear moves. Without a parent the result is null, and callers have to check
    // for it.
    if (!m_Target) {
        m_Target = GetTransform()->Parent();
    }
    return m_Target;
}

void GearModel::CallStart() {
    // The table goes in as the first argument, where a Lua method expects its `self`, and the gear
    // follows as the second.
    if (m_startCallBack && m_startluaTable) {
        m_startCallBack.Call(m_startluaTable, Handle<GearModel>(this));
    }
}

void GearModel::CallEnd() {
    if (m_endCallBack && m_endluaTable) {
        m_endCallBack.Call(m_endluaTable, Handle<GearModel>(this));
    }
}

void GearModel::ReadCurveEnd(const AnimationCurve& curve, float& time, float& value) {
    if (curve.Length() < 2) {
        // Not-a-number marks a curve that cannot be played. Callers test the time with `isnan`
        // before they evaluate the curve. Keys at (0, 0) and (0.5, 2) would give a time of 0.5 and
        // a value of 2.
        time = Mathf::kNaN;
        value = Mathf::kNaN;
        return;
    }
    time = curve.Keys().back().time;
    value = curve.Keys().back().value;
}

int GearModel::ToInt(double number) {
    // Script numbers arrive as doubles, and rounding instead of cutting off turns 149.9999 into
    // 150 and not 149.
    return Mathf::RoundToInt(number);
}

void GearModel::Describe(ClassBuilder<GearModel>& type) {
    using Self = GearModel;
    BRASK_ENUM(Self::eAxis, None, X, Y, Z);
    type.Field("m_startluaTable", &Self::m_startluaTable, ByName)
        .Field("m_startCallBack", &Self::m_startCallBack, ByName)
        .Field("m_endluaTable", &Self::m_endluaTable, ByName)
        .Field("m_endCallBack", &Self::m_endCallBack, ByName)
        .Field("m_camera", &Self::m_camera, Saved)
        .Field("m_speed", &Self::m_speed, Saved)
        .Field("m_isDragging", &Self::m_isDragging, ByName)
        .Field("m_lastMousePos", &Self::m_lastMousePos, ByName)
        .Field("m_adsorptionValue", &Self::m_adsorptionValue, Saved)
        .Field("m_bFixedTimeAdjust", &Self::m_bFixedTimeAdjust, Saved)
        .Field("m_adsorptionCurve", &Self::m_adsorptionCurve, Saved)
        .Field("m_curveEndTime", &Self::m_curveEndTime, ByName)
        .Field("m_curveEndValue", &Self::m_curveEndValue, ByName)
        .Field("m_adjustStartTime", &Self::m_adjustStartTime, ByName)
        .Field("m_Target", &Self::m_Target, Saved | Scripted)
        .Field("m_gearId", &Self::m_gearId, Saved | Scripted)
        .Field("m_gearUnitId", &Self::m_gearUnitId, Saved | Scripted)
        .Field("m_bSuccess", &Self::m_bSuccess, Scripted)
        .Field("m_bCanOperate", &Self::m_bCanOperate, Scripted)
        .Method("InitGearModel", &Self::InitGearModel, Scripted)
        .Method("StartOperate", &Self::StartOperate, Scripted)
        .Method("SetStartCallBack", &Self::SetStartCallBack, Scripted)
        .Method("SetEndCallBack", &Self::SetEndCallBack, Scripted);
}
