#pragma once

#include "engine/canvas/controls/ScrollRect.h"
#include "engine/script/LuaTable.h"

namespace BraskEngine {

/// A scroll view that tells a script of its drags, with its table and the pointer's movement.
class LuaScrollRect : public engine::ScrollRect {
    BRASK_CLASS(LuaScrollRect, engine::ScrollRect)

public:
    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

    engine::LuaTable m_LuaTable;
    engine::LuaFunction m_OnBeginDragFunc;
    engine::LuaFunction m_OnEndDragFunc;
    engine::LuaFunction m_OnDragFunc;
};

}  // namespace BraskEngine
