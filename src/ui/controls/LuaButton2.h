#pragma once

#include "ui/controls/LuaButton.h"

namespace BraskEngine {

/// A button that swaps two whole objects in place of pictures: when it is selected and, unless it is a tab, while it
/// is held.
class LuaButton2 : public LuaButton {
    BRASK_CLASS(LuaButton2, LuaButton)

public:
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;

    engine::Handle<engine::GameObject> normal_GObj;
    engine::Handle<engine::GameObject> press_GObj;
    bool isTab = false;

protected:
    void ShowSelected(bool selected) override;
    void Awake() override { ShowSelected(false); }
};

}  // namespace BraskEngine
