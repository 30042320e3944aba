/*
 * Turns drags into rotation, either of the target model or of a camera around it, as
 * m_IsRotateCamera decides. The camera has two ways to move: a plain turn around the vertical axis
 * through the target, or an orbit kept as two angles and a distance, which SetCameraObj reads from
 * the camera's current placement. Update adds a steady turn of the model, and a click calls the
 * script's function unless a drag came before it.
 */
#include "camera/views/ModelRotation.h"

#include <cmath>

#include "lua/LuaRefUpdater.h"

using namespace engine;
using BraskClient::LuaRefUpdater;

namespace BraskEngine {
namespace {

constexpr float kDragDegrees = 20;
// Degrees a second at an m_AutoSpeed of 1.
constexpr float kAutoDegrees = 100;
constexpr float kFullTurn = 360;

/// Limits of exactly 0 and 360, or an unset one, leave the angle free.
float ClampOrbit(float angle, float min, float max) {
    // Clamping to 0 and 360 would stop an orbit at the seam: an angle of -10 would be held at 0.
    // Left free, the angle may run past a full turn either way.
    if (std::isnan(min) || std::isnan(max) || (min == 0 && max == kFullTurn)) {
        return angle;
    }
    return Mathf::Clamp(angle, min, max);
}

}  // namespace

void ModelRotation::OnDrag(PointerEventData& event) {
    if (!m_Target || m_bDisableDrag) {
        return;
    }
    const Vector2 delta = event.delta;
    const float step = m_Speed * Time::UnscaledDeltaTime();
    if (m_RotateAllXYZ) {
        RotateModel({delta.y * step * -kDragDegrees, delta.x * step * -kDragDegrees, 0});
    } else if (m_IsRotateCamera) {
        if (m_UseRotateAroundY) {
            if (m_CameraTrans) {
                // This way bypasses m_Rx, m_Ry and their limits, and vertical movement has no
                // effect.
                m_CameraTrans->RotateAround(m_Target->GetTransform()->Position(), Vector3::Up(),
                                            delta.x * step * kDragDegrees);
            }
        } else {
            ChangeOrbit(delta.y * step * -kDragDegrees, delta.x * step * kDragDegrees);
        }
    } else {
        RotateModel(SingleAxis() * (delta.x * step * -kDragDegrees));
    }
    // Set even when the movement was too small to show, so the next click is taken as the end of
    // this drag.
    isDrag = true;
}

void ModelRotation::OnPointerClick(PointerEventData& /*event*/) {
    if (isDrag) {
        isDrag = false;
        return;
    }
    onClickFunc.Call(GetGameObject(), luaTable);
}

void ModelRotation::Update() {
    if (m_Target && m_IsAutoRotate) {
        // Unscaled time keeps the model turning while the game's time is slowed or stopped. In
        // camera mode RotateModel returns at once, so nothing turns by itself.
        RotateModel(SingleAxis() * (m_AutoSpeed * Time::UnscaledDeltaTime() * kAutoDegrees));
    }
}

void ModelRotation::OnDestroy() {
    LuaRefUpdater::OnObjDestroy(this);
}

// X wins over Y when both are set, and Forward serves when neither is.
Vector3 ModelRotation::SingleAxis() const {
    if (m_bRotateX) {
        return Vector3::Right();
    }
    return m_bRotateY ? Vector3::Up() : Vector3::Forward();
}

// Needs a target, which both callers have checked.
void ModelRotation::RotateModel(const Vector3& degrees) {
    if (m_IsRotateCamera) {
        return;
    }
    Transform& model = *m_Target->GetTransform();
    // The new turn is multiplied from the left, so it goes around the parent's axes and a drag
    // keeps its direction however the model already stands.
    model.SetLocalRotation(Quaternion::Euler(degrees) * model.LocalRotation());
}

void ModelRotation::ChangeOrbit(float rx, float ry) {
    if (!m_IsRotateCamera || m_UseRotateAroundY || !m_CameraTrans || !m_Target) {
        return;
    }
    m_Rx = ClampOrbit(m_Rx + rx, m_RxMin, m_RxMax);
    m_Ry = ClampOrbit(m_Ry + ry, m_RyMin, m_RyMax);
    m_CameraTrans->SetRotation(Quaternion::Euler(m_Rx, m_Ry, 0));
    // The rotation must be set first, because Forward is read from it. Stepping back along it
    // keeps the target in the middle of the view: with the target at (0, 1, 0), forward (0, 0, 1)
    // and distance 5, the camera stands at (0, 1, -5).
    m_CameraTrans->SetPosition(m_Target->GetTransform()->Position() - m_CameraTrans->Forward() * m_CameraDis);
}

void ModelRotation::SetCameraObj(Handle<GameObject> cameraObj, Handle<GameObject> /*otherRotateObj*/) {
    // The target has to be set before the camera, since the distance is measured between the two.
    if (!m_Target || !cameraObj) {
        return;
    }
    m_CameraTrans = cameraObj->GetTransform();
    m_CameraDis = Vector3::Distance(m_CameraTrans->Position(), m_Target->GetTransform()->Position());
    const Vector3 angles = m_CameraTrans->EulerAngles();
    m_Rx = angles.x;
    m_Ry = angles.y;
    // A turn by nothing applies the limits and aims the camera at the target at once, where the
    // orbit is in use.
    ChangeOrbit(0, 0);
}

void ModelRotation::SetLuaTable(const LuaTable& table) {
    if (table == luaTable) {
        return;
    }
    if (luaTable) {
        // The old table is released while luaTable still holds it, before the new one takes its
        // place.
        LuaRefUpdater::Remove(this, luaTable);
    }
    luaTable = table;
    LuaRefUpdater::AddToObj(luaTable, this);
}

void ModelRotation::SetOnClickFunc(const LuaFunction& function) {
    onClickFunc = function;
    LuaRefUpdater::AddToObj(onClickFunc, this);
}

void ModelRotation::Describe(ClassBuilder<ModelRotation>& type) {
    using Self = ModelRotation;
    constexpr MemberFlags kOpen = Saved | Scripted;
    // The settings are both saved and open to scripts, while the drag flag and the Lua references
    // below are open to scripts only.
    type.Field("m_Target", &Self::m_Target, kOpen)
        .Field("m_RotateAllXYZ", &Self::m_RotateAllXYZ, kOpen)
        .Field("m_bRotateX", &Self::m_bRotateX, kOpen)
        .Field("m_bRotateY", &Self::m_bRotateY, kOpen)
        .Field("m_bRotateZ", &Self::m_bRotateZ, kOpen)
        .Field("m_Speed", &Self::m_Speed, kOpen)
        .Field("m_bDisableDrag", &Self::m_bDisableDrag, kOpen)
        .Field("m_IsAutoRotate", &Self::m_IsAutoRotate, kOpen)
        .Field("m_AutoSpeed", &Self::m_AutoSpeed, kOpen)
        .Field("m_IsRotateCamera", &Self::m_IsRotateCamera, kOpen)
        .Field("m_UseRotateAroundY", &Self::m_UseRotateAroundY, kOpen)
        .Field("m_CameraDis", &Self::m_CameraDis, kOpen)
        .Field("m_Rx", &Self::m_Rx, kOpen)
        .Field("m_Ry", &Self::m_Ry, kOpen)
        .Field("m_RxMin", &Self::m_RxMin, kOpen)
        .Field("m_RxMax", &Self::m_RxMax, kOpen)
        .Field("m_RyMin", &Self::m_RyMin, kOpen)
        .Field("m_RyMax", &Self::m_RyMax, kOpen)
        .Field("isDrag", &Self::isDrag, Scripted)
        .Property("luaTable", &Self::GetLuaTable, &Self::SetLuaTable, Scripted)
        .Property("onClickFunc", &Self::GetOnClickFunc, &Self::SetOnClickFunc, Scripted)
        .Method("OnDrag", &Self::OnDrag, Scripted)
        .Method("SetCameraObj", &Self::SetCameraObj, Scripted)
        .Method("OnPointerClick", &Self::OnPointerClick, Scripted);
}

}  // namespace BraskEngine
