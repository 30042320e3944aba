/*
 * Moves sliding blocks with the pointer and draws them onto their target position. The manager's
 * `Update` runs the cycle: `Pick` chooses a block, `Drag` places it where the pointer's ray meets
 * its surface, and `Release` ends the move or starts a capture. During a capture `m_bAdjusting`
 * and `m_curModel` are both set, and each frame goes to the block's `AdjustValue` until it reports
 * success. The end callback comes from whichever step finishes the move, so a change to one of
 * them has to keep it from firing twice or not at all.
 */
#include "world/features/gears/GearMoveModel.h"

#include <cmath>

#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

constexpr float kHundredths = 100;

/// Within the limits, unless they are not set.
float Limit(float value, float min, float max) {
    // One missing bound is enough to leave the value free. The test comes first because clamping
    // against not-a-number has no useful result.
    return std::isnan(min) || std::isnan(max) ? value : Mathf::Clamp(value, min, max);
}

// Takes all hits along the ray, not just the first, so a surface is still found when the block
// itself lies in front of it. The culling mask leaves out layers that the camera does not draw.
std::vector<RaycastHit> PointerHits(const Camera& camera) {
    return Physics::RaycastAll(camera.ScreenPointToRay(Input::MousePosition()), GearMoveModelMgr::kRayLength,
                               camera.CullingMask());
}

}  // namespace

void GearMoveModel::Awake() {
    GearModel::Awake();
    // A gear without a parent moves itself, since `Target()` would find nothing to move.
    if (!GetTransform()->Parent()) {
        m_Target = GetTransform();
    }
}

void GearMoveModel::InitGearModel(const LuaTable& t) {
    // The pointers let one loop fill all six limits. Lua tables count from 1, so axis 0 reads
    // entry 1. An entry of {1, -150, 200} gives limits of -1.5 and 2, and {0, -150, 200} gives
    // not-a-number twice, which leaves that axis free.
    float* const limits[3][2] = {
        {&m_limitMinX, &m_limitMaxX}, {&m_limitMinY, &m_limitMaxY}, {&m_limitMinZ, &m_limitMaxZ}};
    for (int axis = 0; axis < 3; ++axis) {
        const LuaTable limit = t.GetTable(axis + 1);
        const bool isEnabled = limit && ToInt(limit.Get<double>(1)) == 1;
        *limits[axis][0] = isEnabled ? static_cast<float>(ToInt(limit.Get<double>(2))) / kHundredths : Mathf::kNaN;
        *limits[axis][1] = isEnabled ? static_cast<float>(ToInt(limit.Get<double>(3))) / kHundredths : Mathf::kNaN;
    }
    if (const LuaTable target = t.GetTable(4)) {
        m_targetPos =
            Vector3(static_cast<float>(ToInt(target.Get<double>(1))), static_cast<float>(ToInt(target.Get<double>(2))),
                    static_cast<float>(ToInt(target.Get<double>(3)))) /
            kHundredths;
    }
    m_adsorptionValue = static_cast<float>(ToInt(t.Get<double>(5))) / kHundredths;
    // The block may already stand on its target, so the flag is worked out here and does not wait
    // for a first drag.
    SetSuccess();
}

void GearMoveModel::StartOperate() {
    if (!m_areaColliderObj) {
        SetEnabled(false);
        return;
    }
    GearModel::StartOperate();
}

void GearMoveModel::SetSuccess() {
    const Handle<Transform> target = Target();
    // Both sides are squared: 0.01 stands for a distance of 0.1. A block 0.08 away gives 0.0064
    // and succeeds, one 0.12 away gives 0.0144 and does not.
    m_bSuccess = target && (target->LocalPosition() - m_targetPos).SqrMagnitude() <= kSuccessDistanceSquared;
}

void GearMoveModel::SetValue(const Vector3& hitPoint) {
    const Handle<Transform> target = Target();
    if (!target) {
        return;
    }
    // The hit point is in world space but the limits are local, so the position is set first, read
    // back as local and then limited. With limits of -1.5 and 2, a local x of 2.4 ends at 2.
    target->SetPosition(hitPoint);
    const Vector3 local = target->LocalPosition();
    target->SetLocalPosition({Limit(local.x, m_limitMinX, m_limitMaxX), Limit(local.y, m_limitMinY, m_limitMaxY),
                              Limit(local.z, m_limitMinZ, m_limitMaxZ)});
}

bool GearMoveModel::CalculateAdjustValue() {
    const Handle<Transform> target = Target();
    const Vector3 local = target ? target->LocalPosition() : Vector3::Zero();
    const Vector3 toTarget = m_targetPos - local;
    // With a capture distance of 0.5, a block 0.4 away gives 0.16 against 0.25 and is captured. At
    // 0.6 it gives 0.36, stays where it was dropped, and the move ends here.
    if (!target || toTarget.SqrMagnitude() > m_adsorptionValue * m_adsorptionValue) {
        CallEnd();
        return false;
    }
    m_adjustStartTime = Time::RealtimeSinceStartup();
    m_adjustDirection = toTarget.Normalized();
    m_adjustDistacne = toTarget.Magnitude();
    m_adjustStartPos = local;
    if (m_modelMgr) {
        // Hands the coming frames to `AdjustValue`. The flag stays set after the capture, which is
        // why `Update` also tests `m_curModel` and `Pick` clears it.
        m_modelMgr->m_bAdjusting = true;
    }
    return true;
}

void GearMoveModel::AdjustValue() {
    // The target itself is the default, used when there is no playable curve or its time is over.
    // This makes sure that the capture arrives whatever the curve's values are.
    Vector3 position = m_targetPos;
    const float elapsed = Time::RealtimeSinceStartup() - m_adjustStartTime;
    if (!std::isnan(m_curveEndTime) && elapsed <= m_curveEndTime) {
        // With a fixed time, a curve value of 1, an end value of 2 and 0.4 to travel, the block is
        // 1 / 2 * 0.4 = 0.2 along. Otherwise, or when the end value is 0 and cannot divide, the
        // curve value is the distance itself.
        const float value = m_adsorptionCurve.Evaluate(elapsed);
        // With a fixed time the curve gives the share of the way, its last value standing for all of it.
        const float along =
            m_bFixedTimeAdjust && m_curveEndValue != 0 ? value / m_curveEndValue * m_adjustDistacne : value;
        position = m_adjustStartPos + m_adjustDirection * along;
    }
    if (const Handle<Transform> target = Target()) {
        target->SetLocalPosition(position);
    }
    SetSuccess();
    // Success can come before the curve ends, as soon as the block is within the success distance.
    // Letting go of the block stops further calls from the manager.
    if (m_bSuccess) {
        if (m_modelMgr) {
            m_modelMgr->m_curModel = {};
        }
        CallEnd();
    }
}

void GearMoveModelMgr::Start() {
    if (!m_camera) {
        m_camera = Camera::Main();
    }
    m_models = GetComponentsInChildren<GearMoveModel>(true);
    for (const Handle<GearMoveModel> model : m_models) {
        // The blocks need this link to start a capture and to let go afterwards. The list is made
        // once, so blocks added later are not in it.
        model->m_modelMgr = this;
    }
}

void GearMoveModelMgr::Update() {
    // A running capture has the frame to itself, and the pointer is not read until the block is
    // let go.
    if (m_bAdjusting && m_curModel) {
        m_curModel->AdjustValue();
        return;
    }
    if (!m_camera) {
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        Pick();
    }
    if (!m_bCanOperate) {
        return;
    }
    if (m_curModel && Input::GetMouseButtonUp(0)) {
        Release();
    }
    if (m_curModel) {
        Drag();
    }
}

void GearMoveModelMgr::Pick() {
    for (const RaycastHit& hit : PointerHits(*m_camera)) {
        for (const Handle<GearMoveModel> model : m_models) {
            // The collider has to sit on the block's own object. Gears switch themselves off in
            // `Awake`, so one that was not enabled since cannot be picked.
            if (model && model->IsEnabled() && hit.collider &&
                hit.collider->GetGameObject() == model->GetGameObject()) {
                m_curModel = model;
                m_bAdjusting = false;
                model->CallStart();
                return;
            }
        }
    }
}

void GearMoveModelMgr::Release() {
    // Dragging does not refresh the success flag, so it is brought up to date before the choice
    // below.
    m_curModel->SetSuccess();
    bool isCapturing = false;
    if (m_curModel->m_bSuccess) {
        m_curModel->CallEnd();
    } else {
        // When the block is too far away this call fires the end callback itself, so it is not
        // repeated here. When a capture starts, the callback waits until the block arrives.
        isCapturing = m_curModel->CalculateAdjustValue();
    }
    // A captured block stays current because `Update` needs it to run the capture.
    if (!isCapturing) {
        m_curModel = {};
    }
}

void GearMoveModelMgr::Drag() {
    for (const RaycastHit& hit : PointerHits(*m_camera)) {
        // Hits on anything but this block's surface are passed over. When the pointer leaves the
        // surface, the block stays at its last place.
        if (hit.collider && hit.collider->GetGameObject() == m_curModel->m_areaColliderObj) {
            m_curModel->SetValue(hit.point);
            return;
        }
    }
}

void GearMoveModel::Describe(ClassBuilder<GearMoveModel>& type) {
    using Self = GearMoveModel;
    type.Field("m_modelMgr", &Self::m_modelMgr, ByName)
        .Field("m_limitMinX", &Self::m_limitMinX, ByName)
        .Field("m_limitMaxX", &Self::m_limitMaxX, ByName)
        .Field("m_limitMinY", &Self::m_limitMinY, ByName)
        .Field("m_limitMaxY", &Self::m_limitMaxY, ByName)
        .Field("m_limitMinZ", &Self::m_limitMinZ, ByName)
        .Field("m_limitMaxZ", &Self::m_limitMaxZ, ByName)
        .Field("m_targetPos", &Self::m_targetPos, ByName)
        .Field("m_adjustStartPos", &Self::m_adjustStartPos, ByName)
        .Field("m_adjustDirection", &Self::m_adjustDirection, ByName)
        .Field("m_adjustDistacne", &Self::m_adjustDistacne, ByName)
        .Field("m_areaColliderObj", &Self::m_areaColliderObj, Saved | Scripted)
        .Method("InitGearModel", &Self::InitGearModel, Scripted)
        .Method("StartOperate", &Self::StartOperate, Scripted);
}

void GearMoveModelMgr::Describe(ClassBuilder<GearMoveModelMgr>& type) {
    using Self = GearMoveModelMgr;
    // The model list and the current block are not marked `Saved`, as `Start` and `Pick` fill them
    // while running.
    type.Field("m_camera", &Self::m_camera, Saved)
        .Field("m_bAdjusting", &Self::m_bAdjusting, ByName)
        .Field("m_curModel", &Self::m_curModel, ByName)
        .Field("m_models", &Self::m_models, ByName)
        .Field("m_bCanOperate", &Self::m_bCanOperate, Saved | Scripted);
}
