#pragma once

#include "engine/canvas/controls/Slider.h"
#include "engine/script/LuaTable.h"

namespace BraskEngine {

/// A slider that tells a script of its press, its value and the end of a drag, with its object and its table; and of
/// its release, with nothing.
class LuaSlider : public engine::Slider, public engine::IEndDragHandler {
    BRASK_CLASS(LuaSlider, engine::Slider)

public:
    using VoidDelegate = engine::Action<>;

    LuaSlider();

    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

    VoidDelegate AudioDelegate;  ///< Played at the end of a drag.

protected:
    void OnDestroy() override;

private:
    enum Callback { kEndDrag, kUp, kDown, kValueChange, kCallbackCount };

    const engine::LuaTable& GetLuaTable() const { return luaTable; }
    void SetLuaTable(const engine::LuaTable& table);
    template <Callback Kind>
    const engine::LuaFunction& GetCallback() const {
        return m_callbacks[Kind];
    }
    template <Callback Kind>
    void SetCallback(const engine::LuaFunction& function);

    void OnValueChanged(float value);

    engine::LuaTable luaTable;
    std::array<engine::LuaFunction, kCallbackCount> m_callbacks;
};

}  // namespace BraskEngine
