#pragma once

#include "engine/canvas/controls/ToggleGroup.h"
#include "engine/script/LuaTable.h"

namespace BraskEngine {

/// Tells a script which of the toggles below it has turned on. They count from 0, in hierarchy order, active ones only.
class LuaToggleGroup : public engine::ToggleGroup {
    BRASK_CLASS(LuaToggleGroup, engine::ToggleGroup)

public:
    void SetSelectIndex(int index);
    int GetSelectIndex() const { return selectIndex; }

    engine::LuaTable LuaTable;  ///< When set, it comes before the index.
    engine::LuaFunction OnToggle;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnToggleInner(int index);

    std::vector<std::pair<engine::Handle<engine::Toggle>, engine::Action<bool>>> _toggleActions;
    int selectIndex = -1;
};

}  // namespace BraskEngine
