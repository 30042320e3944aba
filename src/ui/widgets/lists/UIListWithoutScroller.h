#pragma once

#include "lua/LuaBehaviour.h"
#include "ui/widgets/lists/IUIList.h"

namespace BraskEngine {
class LuaButton;
}

namespace engine {
class RectTransform;
}

/// A script list for items that all fit: one item object for each, under `Content`, which places them. Surplus items
/// wait on a stack and come back in reverse order, so a reused item returns to its old place.
class UIListWithoutScroller : public IUIList, public IGuideList {
    BRASK_CLASS(UIListWithoutScroller, IUIList)

public:
    std::vector<engine::LuaTable> GetActiveItems() override;
    void ReFreshAC() override {}
    int GetActiveNumber() override { return static_cast<int>(_activeItems.size()); }
    /// Empty for a place outside the shown items.
    engine::LuaTable GetActiveItemByDataIndex(int dataIndex) override;
    engine::Vector2 GetContentSize() override;
    void JumpToDataIndex(int /*index*/, float /*scrollerOffset*/, float /*cellOffset*/, float /*duration*/,
                         engine::Action<> /*onDone*/) override {}
    void ClickItem(engine::Handle<UIListItem> item) override;
    void ClickDownItem(engine::Handle<UIListItem> item) override;
    void DeactiveItem(engine::Handle<UIListItem> item) override;

    int GetRawNum() override { return 0; }
    const ListGuideAction& GetGuideCallBack() const override { return GuideCallBack; }
    void SetGuideCallBack(const ListGuideAction& callback) override { GuideCallBack = callback; }

    int GetNumberOfCellsValue() const { return _numberOfCells; }
    void SetNumberOfCells(int count);
    int GetSelectedIndex() const { return _selectedIndex; }
    /// A place outside the shown items deselects.
    void SetSelectedIndex(int index);

    engine::LuaTable UUlist;
    engine::LuaFunction OnItemClick;
    engine::LuaFunction OnItemClickDown;
    DelListGetSize OnGetSize;  ///< Held for the scripts: the content's layout sizes the items.
    engine::LuaFunction OnItemRenderer;
    int NumberOfCellsKeepPosition = 0;  ///< Only stored.
    engine::LuaFunction OnDeactiveHandler;
    engine::Handle<UIListItem> ItemPrefab;
    engine::Handle<engine::RectTransform> Content;
    ListGuideAction GuideCallBack;

private:
    void Render(UIListItem& item) const;
    void Select(UIListItem& item);
    void Deselect();

    int _numberOfCells = 0;
    int _selectedIndex = -1;
    std::vector<engine::Handle<UIListItem>> _activeItems;  ///< The place is the data index.
    std::vector<engine::Handle<UIListItem>> _freeItems;
    engine::Handle<BraskEngine::LuaButton> _lastSelectedButton;
};

/// Repeats an item template under a rectangle, as often as the count says, and hands each one's Lua object to one
/// script renderer. Items beyond the count are deactivated; it leaves them so when they are reused.
class UIListLayout : public engine::Behaviour {
    BRASK_CLASS(UIListLayout, engine::Behaviour)

public:
    using DeleItemRenderer = engine::Action<engine::LuaTable, int>;

    engine::Handle<engine::RectTransform> GetContentRect() const { return m_rect; }
    int GetNumberOfCells() const { return _numberOfCells; }
    void SetNumberOfCells(int count);

    engine::Handle<UIListItem> ItemPrefab;
    engine::Handle<engine::RectTransform> m_rect;
    std::string ItemLuaClass;
    DeleItemRenderer OnItemRenderer;

protected:
    void Awake() override;

private:
    int _numberOfCells = 0;
    std::vector<engine::Handle<BraskClient::LuaBehaviour>> m_CellList;
};
