/*
 * Registers the list and scroll widgets with the engine in a single call.
 */
#include "ui/widgets/lists/RegisterListTypes.h"

#include "ui/widgets/lists/ListItemTween.h"
#include "ui/widgets/lists/LuaSVController.h"
#include "ui/widgets/lists/UIList.h"
#include "ui/widgets/lists/UIListItem.h"
#include "ui/widgets/lists/UIListWithoutScroller.h"
#include "ui/widgets/lists/UINestedScrollRect.h"
#include "ui/widgets/lists/UIScrollPanel.h"
#include "ui/widgets/lists/UIScrollPos.h"
#include "ui/widgets/lists/UIScrollScale.h"

// The types share one argument list, so a new widget has to join it to be registered here.
// ReusableScrollViewItem stands ahead of LuaSVItem, which derives from it.
void brask::ui::RegisterListTypes() {
    engine::Register<Corvex::Tessaly::TessalyCellView, Corvex::Tessaly::Tessaly, IUIList, UIListItem, UIListGroup,
                     UIList, UIListWithoutScroller, UIListLayout, ListItemTween, ReusableScrollViewItem,
                     ReusableScrollViewBar, ReusableScrollView, LuaSVItem, LuaSVController, UIScrollPanel, UIScrollPos,
                     UIScrollScale, UI::UIList::UINestedScrollRect>();
}
