#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"

namespace BraskEngine {

/// A screen's surface that turns a shown model with drags, or orbits a camera around it, spins it on its own and
/// reports taps. It works in unscaled time, so that it also turns while the game is paused. Angles are degrees; a NaN
/// limit means none. Main thread only.
class ModelRotation : public engine::Behaviour, public engine::IDragHandler, public engine::IPointerClickHandler {
    BRASK_CLASS(ModelRotation, engine::Behaviour)

public:
    void OnDrag(engine::PointerEventData& event) override;
    /// The tap that ends a drag is swallowed; any other calls `onClickFunc(object, luaTable)`.
    void OnPointerClick(engine::PointerEventData& event) override;
    /// Orbits `cameraObj` around the model from where it stands. The second object is not used.
    void SetCameraObj(engine::Handle<engine::GameObject> cameraObj, engine::Handle<engine::GameObject> otherRotateObj);

    const engine::LuaTable& GetLuaTable() const { return luaTable; }
    void SetLuaTable(const engine::LuaTable& table);
    const engine::LuaFunction& GetOnClickFunc() const { return onClickFunc; }
    void SetOnClickFunc(const engine::LuaFunction& function);

    engine::Handle<engine::GameObject> m_Target;  ///< The model.
    bool m_RotateAllXYZ = false;                  ///< Drags turn the model about x and y.
    bool m_bRotateX = false;                      ///< Otherwise the one axis: x before y before z.
    bool m_bRotateY = true;
    bool m_bRotateZ = false;
    float m_Speed = 1;
    bool m_bDisableDrag = false;
    bool m_IsAutoRotate = false;
    float m_AutoSpeed = 2.5f;  ///< Hundreds of degrees a second.
    bool m_IsRotateCamera = false;
    bool m_UseRotateAroundY = false;  ///< The camera orbits about the vertical only.
    float m_CameraDis = 3;
    float m_Rx = engine::Mathf::kNaN;
    float m_Ry = engine::Mathf::kNaN;
    float m_RxMin = engine::Mathf::kNaN;
    float m_RxMax = engine::Mathf::kNaN;
    float m_RyMin = engine::Mathf::kNaN;
    float m_RyMax = engine::Mathf::kNaN;
    bool isDrag = false;  ///< A drag happened since the last tap.

protected:
    void Update() override;
    void OnDestroy() override;

private:
    /// Turns the model's local rotation by these angles, unless the camera is what turns.
    void RotateModel(const engine::Vector3& degrees);
    engine::Vector3 SingleAxis() const;
    void ChangeOrbit(float rx, float ry);

    engine::Handle<engine::Transform> m_CameraTrans;
    engine::LuaTable luaTable;
    engine::LuaFunction onClickFunc;
};

}  // namespace BraskEngine
