/*
 * Links the toggles below the group to one script callback. Start gives each toggle a listener
 * that carries its position; when one turns on, the group sets the selection and then calls the
 * script with that position. The listeners stay in _toggleActions until OnDestroy takes them off
 * again.
 */
#include "ui/controls/LuaToggleGroup.h"

#include "ui/controls/LuaToggle.h"

namespace BraskEngine {

using namespace engine;

void LuaToggleGroup::SetSelectIndex(int index) {
    // Stored before the toggles change, so a script that they call already reads the new index. An
    // index of -1 matches no position, so each toggle gets SetUnSelected.
    selectIndex = index;
    for (int position = 0; const Handle<LuaToggle> toggle : GetComponentsInChildren<LuaToggle>()) {
        const bool isChosen = position++ == index;
        if (toggle && isChosen) {
            toggle->SetSelected();
        } else if (toggle) {
            toggle->SetUnSelected();
        }
    }
}

void LuaToggleGroup::Start() {
    for (int position = 0; const Handle<Toggle> toggle : GetComponentsInChildren<Toggle>()) {
        const Action<bool> action = Bind(this, [this, index = position++](bool isOn) {
            if (isOn) {
                OnToggleInner(index);
            }
        });
        toggle->onValueChanged += action;
        _toggleActions.emplace_back(toggle, action);
    }
}

void LuaToggleGroup::OnDestroy() {
    ToggleGroup::OnDestroy();
    for (const auto& [toggle, action] : _toggleActions) {
        // A toggle may be gone before the group.
        if (toggle) {
            toggle->onValueChanged -= action;
        }
    }
}

void LuaToggleGroup::OnToggleInner(int index) {
    if (!OnToggle) {
        return;
    }
    SetSelectIndex(index);
    if (LuaTable) {
        OnToggle.Call(LuaTable, index);
    } else {
        OnToggle.Call(index);
    }
}

void LuaToggleGroup::Describe(ClassBuilder<LuaToggleGroup>& type) {
    type.Field("LuaTable", &LuaToggleGroup::LuaTable, Scripted)
        .Field("OnToggle", &LuaToggleGroup::OnToggle, Scripted)
        .Method("SetSelectIndex", &LuaToggleGroup::SetSelectIndex, Scripted)
        .Method("GetSelectIndex", &LuaToggleGroup::GetSelectIndex, Scripted);
}

}  // namespace BraskEngine
