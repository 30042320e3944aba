/*
 * Reports a slider's press, release, value changes and end of drag to one script function each,
 * kept in `m_callbacks` under its Callback index. The value handler is bound in the constructor,
 * so it is in place before anything can change the value. Script references are replaced through
 * Retie, and OnDestroy tells LuaRefUpdater before Slider's own clean-up.
 */
#include "ui/controls/LuaSlider.h"

#include <algorithm>

#include "ui/controls/MakeDelegate.h"
#include "ui/controls/TiedReference.h"

namespace BraskEngine {

using namespace engine;

LuaSlider::LuaSlider() {
    onValueChanged += Bind(this, &LuaSlider::OnValueChanged);
}

void LuaSlider::OnPointerDown(PointerEventData& event) {
    Slider::OnPointerDown(event);
    m_callbacks[kDown].Call(Handle(GetGameObject()), luaTable);
}

void LuaSlider::OnPointerUp(PointerEventData& event) {
    Slider::OnPointerUp(event);
    m_callbacks[kUp].Call();
}

void LuaSlider::OnEndDrag(PointerEventData& /*event*/) {
    m_callbacks[kEndDrag].Call(Handle(GetGameObject()), luaTable);
    AudioDelegate();
}

void LuaSlider::OnDestroy() {
    BraskClient::LuaRefUpdater::OnObjDestroy(this);
    Slider::OnDestroy();
}

void LuaSlider::SetLuaTable(const LuaTable& table) {
    Retie(*this, luaTable, table, /*isOldStillNeeded=*/true);
}

template <LuaSlider::Callback Kind>
void LuaSlider::SetCallback(const LuaFunction& function) {
    LuaFunction& field = m_callbacks[Kind];
    // The old function is still needed while it is running, as when a callback replaces itself, or
    // when another slot holds it too. The count includes this slot, so only a result above 1 means
    // a second holder.
    Retie(*this, field, function, field.IsInCall() || std::ranges::count(m_callbacks, field) > 1);
}

void LuaSlider::OnValueChanged(float value) {
    m_callbacks[kValueChange].Call(Handle(GetGameObject()), luaTable, value);
}

void LuaSlider::Describe(ClassBuilder<LuaSlider>& type) {
    using Self = LuaSlider;
    // `m_Func` is the scripts' name for the end-of-drag function.
    type.Property("m_LuaTable", &Self::GetLuaTable, &Self::SetLuaTable, Scripted)
        .Property("m_Func", &Self::GetCallback<kEndDrag>, &Self::SetCallback<kEndDrag>, Scripted)
        .Property("m_UpClickFunc", &Self::GetCallback<kUp>, &Self::SetCallback<kUp>, Scripted)
        .Property("m_DownClickFunc", &Self::GetCallback<kDown>, &Self::SetCallback<kDown>, Scripted)
        .Property("m_OnValueChangeFunc", &Self::GetCallback<kValueChange>, &Self::SetCallback<kValueChange>, Scripted)
        .Field("AudioDelegate", &Self::AudioDelegate, Scripted)
        .Method("VoidDelegate", &MakeDelegate<VoidDelegate>, Scripted)
        .Method("OnEndDrag", &Self::OnEndDrag, Scripted)
        .Method("OnPointerUp", &Self::OnPointerUp, Scripted);
}

}  // namespace BraskEngine
