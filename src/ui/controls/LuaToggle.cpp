/*
 * Shows a toggle's state by its graphic and label colours, and calls one script function for on
 * and another for off. Awake works out the colours and binds OnValueChanged, which does the work
 * of a change; SetSelected and SetUnSelected also call it themselves. Script references are
 * replaced through Retie.
 */
#include "ui/controls/LuaToggle.h"

#include "engine/canvas/graphics/TextGraphic.h"
#include "ui/controls/MakeDelegate.h"
#include "ui/controls/TiedReference.h"

namespace BraskEngine {

using namespace engine;

void LuaToggle::SetSelected() {
    SetIsOn(true);
    // The direct call refreshes the looks and calls the script even if the toggle was on already.
    OnValueChanged(true);
}

void LuaToggle::SetUnSelected() {
    SetIsOn(false);
    OnValueChanged(false);
}

void LuaToggle::SetLuaTable(const LuaTable& table) {
    Retie(*this, luaTable, table);
}

void LuaToggle::SetOnClickFunc(const LuaFunction& function) {
    // The fields are compared before this one changes: if both hold the same function, the other
    // still needs the old one.
    Retie(*this, onClickFunc, function, onClickFunc == offClickFunc);
}

void LuaToggle::SetOffClickFunc(const LuaFunction& function) {
    Retie(*this, offClickFunc, function, onClickFunc == offClickFunc);
}

void LuaToggle::Awake() {
    // `m_textUI` alone supplies the normal colour, and `m_textUI2` gets that colour too when the
    // toggle goes off.
    if (m_textUI) {
        m_textNormalColor = m_textUI->GetColor();
    }
    ColorManager::TryApply(m_textSelectColor, m_textSelectAlpha, m_caculateSelColor);
    // This comes after TryApply so that the custom colour wins over the chosen one.
    if (m_bUseCustomSelectColor) {
        m_caculateSelColor = m_textCustomSelectColor;
    }
    // Bound before the base class wakes, so that a change raised in there would be handled too.
    onValueChanged += Bind(this, &LuaToggle::OnValueChanged);
    Toggle::Awake();
}

void LuaToggle::OnDestroy() {
    // LuaRefUpdater is told first, while the toggle's own parts are still in place.
    BraskClient::LuaRefUpdater::OnObjDestroy(this);
    onValueChanged -= Bind(this, &LuaToggle::OnValueChanged);
    Toggle::OnDestroy();
}

void LuaToggle::OnValueChanged(bool isOn) {
    if (graphic) {
        graphic->GetGameObject()->SetActive(isOn);
    }
    CheckTextColor(isOn);
    (isOn ? onClickFunc : offClickFunc).Call(Handle(GetGameObject()), luaTable);
    // Switching off calls its script function but plays no sound.
    if (isOn) {
        AudioDelegate();
    }
}

void LuaToggle::CheckTextColor(bool isOn) {
    // The colours are worked out when it wakes.
    if (!IsAwake() || (m_textSelectColor == TextColor::不设置 && !m_bUseCustomSelectColor)) {
        return;
    }
    for (const Handle<TextGraphic> label : {m_textUI, m_textUI2}) {
        if (label) {
            label->SetColor(isOn ? m_caculateSelColor : m_textNormalColor);
        }
    }
}

void LuaToggle::Describe(ClassBuilder<LuaToggle>& type) {
    using Self = LuaToggle;
    // The table and the two functions are properties, not fields, so that a script's assignment
    // goes through Retie.
    type.Field("m_textSelectColor", &Self::m_textSelectColor, Saved)
        .Field("m_textCustomSelectColor", &Self::m_textCustomSelectColor, Saved)
        .Field("m_bUseCustomSelectColor", &Self::m_bUseCustomSelectColor, Saved)
        .Field("m_textUI", &Self::m_textUI, Saved)
        .Field("m_textUI2", &Self::m_textUI2, Saved)
        .Field("m_textSelectAlpha", &Self::m_textSelectAlpha, Saved)
        .Property("m_LuaTable", &Self::GetLuaTable, &Self::SetLuaTable, Scripted)
        .Property("m_OnClickFunc", &Self::OnClickFunc, &Self::SetOnClickFunc, Scripted)
        .Property("m_OffClickFunc", &Self::OffClickFunc, &Self::SetOffClickFunc, Scripted)
        .Field("AudioDelegate", &Self::AudioDelegate, Scripted)
        .Method("VoidDelegate", &MakeDelegate<VoidDelegate>, Scripted)
        .Method("OnValueChangedWithIsOn", &Self::OnValueChangedWithIsOn, Scripted)
        .Method("SetSelected", &Self::SetSelected, Scripted)
        .Method("SetUnSelected", &Self::SetUnSelected, Scripted);
}

}  // namespace BraskEngine
