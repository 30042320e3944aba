/*
 * Runs LuaButton's press handling first, then shows the pressed object during a hold and the
 * normal one after it; a tab leaves the swap to its selection.
 */
#include "ui/controls/LuaButton2.h"

namespace BraskEngine {

using namespace engine;

void LuaButton2::OnPointerDown(PointerEventData& event) {
    LuaButton::OnPointerDown(event);
    if (!isTab) {
        ShowSelected(true);
    }
}

void LuaButton2::OnPointerUp(PointerEventData& event) {
    LuaButton::OnPointerUp(event);
    if (!isTab) {
        ShowSelected(false);
    }
}

// This replaces the base version completely, so pictures and label colours are not touched. Either
// object may be missing.
void LuaButton2::ShowSelected(bool selected) {
    if (normal_GObj) {
        normal_GObj->SetActive(!selected);
    }
    if (press_GObj) {
        press_GObj->SetActive(selected);
    }
}

void LuaButton2::Describe(ClassBuilder<LuaButton2>& type) {
    type.Field("normal_GObj", &LuaButton2::normal_GObj, Saved | Scripted)
        .Field("press_GObj", &LuaButton2::press_GObj, Saved | Scripted)
        .Field("isTab", &LuaButton2::isTab, Saved | Scripted);
}

}  // namespace BraskEngine
