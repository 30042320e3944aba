/*
 * Sizes a cell along the scroll axis through its layout element, and takes the cell out of the
 * layout while it is free. InitLayoutElement or TryGetLayoutElement has to run first, as the two
 * setters act only on the element those store and otherwise do nothing.
 */
#include "ui/widgets/lists/TessalyCellView.h"

#include "engine/canvas/layout/LayoutElement.h"

namespace Corvex::Tessaly {

using namespace engine;

void TessalyCellView::SetElementSize(float size) {
    if (!_layoutElement) {
        return;
    }
    if (_scrollDirection == ScrollDirectionEnum::Vertical) {
        _layoutElement->SetMinHeight(size);
    } else {
        _layoutElement->SetMinWidth(size);
    }
}

void TessalyCellView::InitLayoutElement(ScrollDirectionEnum direction, float size) {
    // Stored first, because SetElementSize picks height or width by it.
    _scrollDirection = direction;
    _layoutElement = GetGameObject()->GetOrAddComponent<LayoutElement>();
    SetElementSize(size);
}

Handle<LayoutElement> TessalyCellView::TryGetLayoutElement() {
    // Replaces the stored element even when none is found, after which the setters have no effect.
    _layoutElement = GetComponent<LayoutElement>();
    return _layoutElement;
}

void TessalyCellView::SetLayoutElementStatus(bool ignore) {
    if (_layoutElement) {
        _layoutElement->SetIgnoreLayout(ignore);
    }
}

void TessalyCellView::Describe(ClassBuilder<TessalyCellView>& type) {
    using Self = TessalyCellView;
    type.Field("cellIdentifier", &Self::cellIdentifier, Saved | Scripted)
        .Field("cellIndex", &Self::cellIndex, Scripted)
        .Field("dataIndex", &Self::dataIndex, Scripted)
        .Field("active", &Self::active, Scripted)
        .Method("RefreshCellView", &Self::RefreshCellView, Scripted)
        .Method("TryGetLayoutElement", &Self::TryGetLayoutElement, Scripted)
        .Method("SetLayoutElementStatus", &Self::SetLayoutElementStatus, Scripted)
        .Method("Reset", &Self::Reset, Scripted);
}

}  // namespace Corvex::Tessaly
