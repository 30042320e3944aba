#pragma once

#include "lua/LuaBehaviour.h"

namespace engine {
class LayoutElement;
}

namespace Corvex::Tessaly {

enum class ScrollDirectionEnum { Vertical, Horizontal };

/// One cell of a recycling scroller. It hosts a Lua object; the scroller reuses it for any cell of the same
/// `cellIdentifier`, and parks it out of sight, still active, while it is free.
class TessalyCellView : public BraskClient::LuaBehaviour {
    BRASK_CLASS(TessalyCellView, BraskClient::LuaBehaviour)

public:
    virtual void RefreshCellView() {}
    /// The scroller calls it when it frees the cell, while its indices are still set.
    virtual void Reset() {}

    /// Along the scroll axis; nothing without a layout element.
    void SetElementSize(float size);
    void InitLayoutElement(ScrollDirectionEnum direction, float size);
    engine::Handle<engine::LayoutElement> TryGetLayoutElement();
    void SetLayoutElementStatus(bool ignore);

    engine::Handle<engine::LayoutElement> _layoutElement;
    ScrollDirectionEnum _scrollDirection = ScrollDirectionEnum::Vertical;
    std::string cellIdentifier;
    int cellIndex = 0;  ///< In the cell list, which loop mode triples.
    int dataIndex = 0;
    bool active = false;
};

}  // namespace Corvex::Tessaly
