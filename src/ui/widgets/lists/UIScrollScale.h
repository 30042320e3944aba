/*
 * Declares the carousel's settings and the state its passes share. Init combines the settings with
 * the content's rect into CellSpace, CellNum and ContentRect, which the private helpers then read.
 * The content handle is found in Awake, so Init does nothing before that.
 */
#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Corvex::Tessaly {
class Tessaly;
}

/// A carousel over a recycling scroller: the cell nearest the centre grows, the others shrink, and the script hears
/// which cell settled. Cell indices count from 1.
class UIScrollScale : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IEndDragHandler {
    BRASK_CLASS(UIScrollScale, engine::Behaviour)

public:
    enum class ScrollDirectionEnum { Vertical, Horizontal };

    void Init();
    void ResetPos();
    /// With `tweenPos` the content travels there at `MoveSpeed`.
    void SetCenter(int index, bool tweenPos);

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

    engine::LuaTable luaTable;
    engine::LuaFunction onEndDragFunc;
    engine::Handle<Corvex::Tessaly::Tessaly> Scroller;
    // Counts from 1; below 1 the content is not moved to a default cell.
    int DefautSelectIndex = 1;
    ScrollDirectionEnum ScrollDirection = ScrollDirectionEnum::Horizontal;
    // This class reads just the component along the scroll direction.
    engine::Vector2 CellSize{500, 500};
    float FromScale = 1;
    float ToScale = 1.5f;
    float MoveSpeed = 400;
    bool forScaleAll = false;
    bool awakeInit = false;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int Axis() const;
    float CellLength() const;
    float Step() const { return CellLength() + CellSpace; }
    float ContentPosition() const;
    void PlaceContent(float position);
    void MoveTo(int index);
    int CenterIndex(bool move);
    float ScaleAt(int index) const;
    void ScalingPass();
    void DragEndPass();
    void OnScrollValueChanged(engine::Vector2 value);

    engine::Handle<engine::ScrollRect> _scrollRect;
    engine::Handle<engine::RectTransform> _scrollRectContent;
    // Gap between cells; 100 stays in force when the content has no layout group for its
    // direction.
    float CellSpace = 100;
    // Stays 0 when the content or the step has no length, and CenterIndex then finds no cell.
    int CellNum = 0;
    engine::Rect ContentRect;
    // Copy of DefautSelectIndex taken by Init; CenterIndex zeroes it once used.
    int _defautSelectIndex = 0;
    int _currentSelectIndex = 0;
    bool _start = false;
    bool _isHorizontal = true;
    // True while Update is moving the content to _TargetPosValue.
    bool _UpdatePos = false;
    float _TargetPosValue = 0;
};
