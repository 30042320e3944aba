#pragma once

#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/object/Delegate.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"

namespace Corvex::Tessaly {
class Tessaly;
}

class UIListItem;

/// Asks a list for its size: (scroller, data index) to the cell's length along the axis.
using DelListGetSize = engine::Delegate<float(engine::Handle<Corvex::Tessaly::Tessaly>, int)>;
/// Runs after a list has reloaded.
using ListGuideAction = engine::Action<>;

/// What the tutorial guide needs of a list.
class IGuideList {
public:
    virtual int GetRawNum() = 0;
    virtual const ListGuideAction& GetGuideCallBack() const = 0;
    virtual void SetGuideCallBack(const ListGuideAction& callback) = 0;

protected:
    ~IGuideList() = default;
};

/// The base of the script lists. Items call back into their list when they are clicked, pressed or go away.
///
/// Item callbacks are script functions called with an item's Lua object; indexed ones also get its data index.
class IUIList : public engine::Behaviour {
    BRASK_CLASS(IUIList, engine::Behaviour)

public:
    /// The shown items' Lua objects, in order.
    virtual std::vector<engine::LuaTable> GetActiveItems() = 0;
    virtual void ReFreshAC() = 0;
    virtual int GetActiveNumber() = 0;
    virtual engine::LuaTable GetActiveItemByDataIndex(int dataIndex) = 0;
    virtual engine::Vector2 GetContentSize() = 0;
    virtual void JumpToDataIndex(int index, float scrollerOffset, float cellOffset, float duration,
                                 engine::Action<> onDone) = 0;
    virtual void ClickItem(engine::Handle<UIListItem> item) = 0;
    virtual void ClickDownItem(engine::Handle<UIListItem> item) = 0;
    virtual void DeactiveItem(engine::Handle<UIListItem> item) = 0;

    // Each list has its own of these; the base's are reached through a reference of this type alone.
    engine::LuaTable UUlist;
    engine::LuaFunction OnItemClick;
    engine::LuaFunction OnItemClickDown;
    DelListGetSize OnGetSize;
    engine::LuaFunction OnItemRenderer;
    int NumberOfCells = 0;
    int NumberOfCellsKeepPosition = 0;
    int SelectedIndex = 0;
    engine::LuaFunction OnDeactiveHandler;

protected:
    IUIList() = default;
};
