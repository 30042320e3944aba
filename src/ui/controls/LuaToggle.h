#pragma once

#include "engine/canvas/controls/Toggle.h"
#include "engine/script/LuaTable.h"
#include "ui/text/ColorManager.h"

namespace engine {
class TextGraphic;
}

namespace BraskEngine {

/// A toggle that calls one script function when it turns on and another when it turns off, each with its object and
/// its table. It also shows or hides the check mark's object, and recolours up to two labels.
class LuaToggle : public engine::Toggle {
    BRASK_CLASS(LuaToggle, engine::Toggle)

public:
    using VoidDelegate = engine::Action<>;

    /// These two answer once more by themselves, so a change of state calls the script twice.
    void SetSelected();
    void SetUnSelected();
    /// Answers the present state, whatever it is given.
    void OnValueChangedWithIsOn(bool /*flag*/) { OnValueChanged(IsOn()); }

    const engine::LuaTable& GetLuaTable() const { return luaTable; }
    void SetLuaTable(const engine::LuaTable& table);
    const engine::LuaFunction& OnClickFunc() const { return onClickFunc; }
    void SetOnClickFunc(const engine::LuaFunction& function);
    const engine::LuaFunction& OffClickFunc() const { return offClickFunc; }
    void SetOffClickFunc(const engine::LuaFunction& function);

    TextColor m_textSelectColor = TextColor::不设置;
    engine::Color m_textCustomSelectColor = engine::Color::White();
    bool m_bUseCustomSelectColor = false;
    engine::Handle<engine::TextGraphic> m_textUI;
    engine::Handle<engine::TextGraphic> m_textUI2;
    float m_textSelectAlpha = 1;
    VoidDelegate AudioDelegate;  ///< Played when it turns on.

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnValueChanged(bool isOn);
    void CheckTextColor(bool isOn);

    engine::LuaTable luaTable;
    engine::LuaFunction onClickFunc;
    engine::LuaFunction offClickFunc;
    engine::Color m_textNormalColor;
    engine::Color m_caculateSelColor;
};

}  // namespace BraskEngine
