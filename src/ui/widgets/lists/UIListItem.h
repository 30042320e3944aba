#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "ui/widgets/lists/TessalyCellView.h"

class IUIList;
class UIList;

/// One item of a script list. It tells its list of clicks, presses, and of going away: when its object is disabled,
/// and when the scroller frees it.
class UIListItem : public Corvex::Tessaly::TessalyCellView,
                   public engine::IPointerClickHandler,
                   public engine::IPointerDownHandler {
    BRASK_CLASS(UIListItem, Corvex::Tessaly::TessalyCellView)

public:
    void Reset() override { OnDeactive(); }
    void OnPointerClick(engine::PointerEventData& event) override;
    void OnPointerDown(engine::PointerEventData& event) override;
    virtual void SetData(engine::Handle<engine::Object> /*obj*/) {}

    void onClickItem();
    void onClickDownItem();

    /// The list that shows it, set on every render.
    engine::Handle<IUIList> List;
    engine::Handle<UIList> ListLayout;  ///< Held for the scripts.

protected:
    void OnDisable() override { OnDeactive(); }

private:
    void OnDeactive();
};

/// One row (or column) of a grid list: a cell of the scroller that holds a fixed number of items.
class UIListGroup : public Corvex::Tessaly::TessalyCellView {
    BRASK_CLASS(UIListGroup, Corvex::Tessaly::TessalyCellView)

public:
    std::vector<engine::Handle<UIListItem>> Items;  ///< In column order.
};
