/*
 * Turns a gear about one axis under the pointer and settles it after release. In Update a running
 * settle takes the whole frame; otherwise a press on the gear's own collider begins a drag, which
 * applies one DragStep a frame until the button goes up. calculateAdjustValue then picks the
 * resting angle and AdjustValue moves there along a curve. m_adjustTargetAngle is the switch
 * between the two: a number means settling, NaN means not. Dragged and settling angles alike go
 * through SetValue, which wraps and limits them.
 */
#include "world/features/gears/GearRotateModel.h"

#include <cmath>

#include "core/Debugger.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

constexpr float kFullTurn = 360;
/// The Z axis turns by the pointer's move in viewport units, which are small.
constexpr float kViewportSpeed = 5;
constexpr float kPixelSpeed = 0.01f;

float AxisOf(const Vector3& angles, GearModel::eAxis axis) {
    return axis == GearModel::eAxis::X ? angles.x : axis == GearModel::eAxis::Y ? angles.y : angles.z;
}

}  // namespace

float GearRotateModel::AxisAngle() const {
    const Handle<Transform> target = m_Target ? m_Target : GetTransform()->Parent();
    return target ? AxisOf(target->LocalEulerAngles(), m_rotateAxis) : 0;
}

bool GearRotateModel::IsOnTarget(float angle) const {
    // An angle of 359.95 with a target of 0 is 359.95 apart one way and 0.05 the other; the
    // shorter way counts, so it is on target.
    const float apart = std::fmod(std::abs(angle - static_cast<float>(m_targetValue)), kFullTurn);
    return std::min(apart, kFullTurn - apart) <= kSuccessAngle;
}

void GearRotateModel::InitGearModel(const LuaTable& t) {
    const LuaTable setup = t.GetTable(1);
    if (setup) {
        const int axis = ToInt(setup.Get<double>(1));
        // The axis number also picks the target angle below, so it must be settled first: axis 2
        // reads the second target. A number outside 1 to 3 becomes None, which the angle code
        // treats like Z.
        m_rotateAxis = axis >= 1 && axis <= 3 ? static_cast<eAxis>(axis) : eAxis::None;
        m_minLimitAngle = ToInt(setup.Get<double>(4));
        m_maxLimitAngle = ToInt(setup.Get<double>(5));
        m_cellAngle = ToInt(setup.Get<double>(6));
    }
    if (const LuaTable targets = t.GetTable(2)) {
        m_targetValue = ToInt(targets.Get<double>(static_cast<int>(m_rotateAxis)));
    }
    m_speed = static_cast<float>(ToInt(t.Get<double>(3)));
    m_adsorptionValue = static_cast<float>(ToInt(t.Get<double>(4)));
    m_bSuccess = IsOnTarget(AxisAngle());
}

void GearRotateModel::StartOperate() {
    GearModel::StartOperate();
    if (m_camera) {
        m_lastViewportPoint = m_camera->ScreenToViewportPoint(m_lastMousePos);
    }
}

void GearRotateModel::Update() {
    if (IsAdjusting()) {
        AdjustValue();
        return;
    }
    if (Input::GetMouseButtonDown(0) && m_camera) {
        const Ray ray = m_camera->ScreenPointToRay(Input::MousePosition());
        // All hits along the ray are checked, so an object in front of the gear does not block the
        // press.
        for (const RaycastHit& hit : Physics::RaycastAll(ray, kRayLength, m_camera->CullingMask())) {
            if (hit.collider && hit.collider->GetGameObject() == GetGameObject()) {
                m_isDragging = true;
                m_lastMousePos = Input::MousePosition();
                m_lastViewportPoint = m_camera->ScreenToViewportPoint(m_lastMousePos);
                m_adjustTargetAngle = Mathf::kNaN;
                // A Z drag takes its sign from the pointer's side of this point, which is fixed at
                // the press.
                if (m_rotateAxis == eAxis::Z) {
                    m_viewportPos = m_camera->WorldToViewportPoint(GetTransform()->Position());
                }
                CallStart();
                break;
            }
        }
    }
    if (!m_bCanOperate || !m_isDragging) {
        return;
    }
    if (Input::GetMouseButtonUp(0)) {
        m_isDragging = false;
        calculateAdjustValue();
        return;
    }
    m_curAxisAngle = DragStep();
    SetValue();
}

float GearRotateModel::DragStep() {
    const Vector3 pointer = Input::MousePosition();
    const Handle<Transform> target = Target();
    m_curLocalEulerAngles = target ? target->LocalEulerAngles() : Vector3::Zero();
    switch (m_rotateAxis) {
        case eAxis::Y:
            // At speed 50, a move of 20 pixels gives 20 * 50 * 0.01 = 10 degrees.
            m_addAngle = (pointer.x - m_lastMousePos.x) * m_speed * kPixelSpeed;
            m_lastMousePos.x = pointer.x;
            return m_curLocalEulerAngles.y + m_addAngle;
        case eAxis::X:
            m_addAngle = (pointer.y - m_lastMousePos.y) * m_speed * kPixelSpeed;
            m_lastMousePos.y = pointer.y;
            return m_curLocalEulerAngles.x - m_addAngle;
        default: {
            m_curViewportPoint = m_camera ? m_camera->ScreenToViewportPoint(pointer) : Vector3::Zero();
            const float dx = m_curViewportPoint.x - m_lastViewportPoint.x;
            const float dy = m_curViewportPoint.y - m_lastViewportPoint.y;
            float step = 0;
            // The larger of the two moves counts, signed by the side of the pivot: right above it,
            // down on its right, left below it and up on its left all give a positive step, so
            // circling one way keeps turning the gear one way. At speed 20, moving 0.1 to the
            // right above the pivot gives 0.1 * 20 * 5 = 10 degrees.
            if (std::abs(dx) > std::abs(dy)) {
                step = dx * m_speed * (m_curViewportPoint.y > m_viewportPos.y ? kViewportSpeed : -kViewportSpeed);
            } else {
                step = dy * m_speed * (m_curViewportPoint.x < m_viewportPos.x ? kViewportSpeed : -kViewportSpeed);
            }
            m_lastViewportPoint = m_curViewportPoint;
            // The queue is never emptied: past its first two steps, each applied step is two frames old.
            const bool lags = m_updateDelayQueue.size() > 1;
            m_updateDelayQueue.push_back(step);
            if (lags) {
                step = m_updateDelayQueue.front();
                m_updateDelayQueue.pop_front();
            }
            return m_curLocalEulerAngles.z + step;
        }
    }
}

void GearRotateModel::SetValue() {
    // One turn is added or removed, so -10 becomes 350 and 370 becomes 10, while exactly 360
    // stays. The limits below are compared with the wrapped angle.
    if (m_curAxisAngle < 0) {
        m_curAxisAngle += kFullTurn;
    }
    if (m_curAxisAngle > kFullTurn) {
        m_curAxisAngle -= kFullTurn;
    }
    // Equal limits, such as the default 0 and 0, mean no limit.
    if (m_minLimitAngle < m_maxLimitAngle) {
        m_curAxisAngle =
            Mathf::Clamp(m_curAxisAngle, static_cast<float>(m_minLimitAngle), static_cast<float>(m_maxLimitAngle));
    }
    const Handle<Transform> target = Target();
    if (!target) {
        return;
    }
    Vector3 angles = target->LocalEulerAngles();
    (m_rotateAxis == eAxis::X ? angles.x : m_rotateAxis == eAxis::Y ? angles.y : angles.z) = m_curAxisAngle;
    target->SetLocalEulerAngles(angles);
}

void GearRotateModel::calculateAdjustValue() {
    const float target = static_cast<float>(m_targetValue);
    // With cell 10, capture 15 and target 90, a release at 78 is 12 away and goes to 90. A capture
    // angle no larger than the cell switches this off and leaves the rounding below.
    if (m_adsorptionValue > static_cast<float>(m_cellAngle) && std::abs(m_curAxisAngle - target) <= m_adsorptionValue) {
        setAdjustValue(target);
        return;
    }
    // Without cells the gear rests where it was released, and the operation ends here with no
    // settle.
    if (m_cellAngle <= 0) {
        m_bSuccess = IsOnTarget(m_curAxisAngle);
        CallEnd();
        return;
    }
    const float cell = static_cast<float>(m_cellAngle);
    const float remainder = std::fmod(m_curAxisAngle, cell);
    // With cell 30, 50 leaves 20, more than half, and goes to 60; 40 leaves 10 and goes to 30.
    // Exactly half, as at 45, goes down.
    setAdjustValue(m_curAxisAngle - (remainder > cell / 2 ? remainder - cell : remainder));
}

void GearRotateModel::setAdjustValue(float targetValue) {
    m_adjustTargetAngle = targetValue;
    m_adjustStartAngle = m_curAxisAngle;
    m_adjustStartTime = Time::RealtimeSinceStartup();
    const bool isTarget = targetValue == static_cast<float>(m_targetValue);
    ReadCurveEnd(isTarget ? m_adsorptionCurve : m_adjustCurve, m_curveEndTime, m_curveEndValue);
}

void GearRotateModel::AdjustValue() {
    // Starts as the whole way and stays so once the curve's time is over, or when its end time is
    // NaN or its end value 0; the settle then arrives in this frame.
    float distance = std::abs(m_adjustTargetAngle - m_adjustStartAngle);
    if (m_curveEndValue == 0) {
        // Such a curve would never arrive: the capture ends on its target at once.
        Debugger::LogError("AdjustValue m_curveEndValue == 0");
    } else {
        const float elapsed = Time::RealtimeSinceStartup() - m_adjustStartTime;
        if (!std::isnan(m_curveEndTime) && elapsed <= m_curveEndTime) {
            const bool isTarget = m_adjustTargetAngle == static_cast<float>(m_targetValue);
            const float along = (isTarget ? m_adsorptionCurve : m_adjustCurve).Evaluate(elapsed);
            // Fixed time scales the curve to the distance: with 10 degrees to go and the curve at
            // 1 of an end value of 2, the gear has moved 5. Otherwise the curve's value is itself
            // the degrees moved.
            distance = m_bFixedTimeAdjust ? distance * along / m_curveEndValue : along;
        }
    }
    const float whole = std::abs(m_adjustTargetAngle - m_adjustStartAngle);
    const float moved = Mathf::Min(distance, whole);
    const float angle =
        m_adjustTargetAngle < m_adjustStartAngle ? m_adjustStartAngle - moved : m_adjustStartAngle + moved;
    // The target is assigned, not summed, so the equality test below holds without rounding error.
    m_adjustCurAngle = moved >= whole ? m_adjustTargetAngle : angle;
    m_curAxisAngle = m_adjustCurAngle;
    SetValue();
    // The unlimited angle is compared, so the settle ends even where a limit stops the gear short;
    // success is judged on the angle that SetValue left.
    if (m_adjustCurAngle == m_adjustTargetAngle) {
        m_adjustTargetAngle = Mathf::kNaN;
        m_bSuccess = IsOnTarget(m_curAxisAngle);
        CallEnd();
    }
}

void GearRotateModel::Describe(ClassBuilder<GearRotateModel>& type) {
    using Self = GearRotateModel;
    type.Field("m_rotateAxis", &Self::m_rotateAxis, Saved)
        .Field("m_minLimitAngle", &Self::m_minLimitAngle, Saved)
        .Field("m_maxLimitAngle", &Self::m_maxLimitAngle, Saved)
        .Field("m_cellAngle", &Self::m_cellAngle, Saved)
        .Field("m_targetValue", &Self::m_targetValue, Saved)
        .Field("m_updateDelayQueue", &Self::m_updateDelayQueue, ByName)
        .Field("m_addAngle", &Self::m_addAngle, ByName)
        .Field("m_curAxisAngle", &Self::m_curAxisAngle, ByName)
        .Field("m_curLocalEulerAngles", &Self::m_curLocalEulerAngles, ByName)
        .Field("m_curViewportPoint", &Self::m_curViewportPoint, ByName)
        .Field("m_lastViewportPoint", &Self::m_lastViewportPoint, ByName)
        .Field("m_viewportPos", &Self::m_viewportPos, ByName)
        .Field("m_adjustStartAngle", &Self::m_adjustStartAngle, ByName)
        .Field("m_adjustCurAngle", &Self::m_adjustCurAngle, ByName)
        .Field("m_adjustTargetAngle", &Self::m_adjustTargetAngle, ByName)
        .Field("m_adjustCurve", &Self::m_adjustCurve, Saved)
        .Method("InitGearModel", &Self::InitGearModel, Scripted)
        .Method("StartOperate", &Self::StartOperate, Scripted)
        .Method("IsAdjusting", &Self::IsAdjusting, Scripted);
}
