#pragma once

#include "ui/widgets/lists/IUIList.h"
#include "ui/widgets/lists/Tessaly.h"

namespace engine {
class ScrollRect;
}

namespace Morwen::UI {
class MWParticleRectMask2D;
}

class UIListGroup;

/// The list and grid of the script screens. It is the data source of the `Tessaly` on its object: scripts set the
/// count and hand in functions that render, size, click, press and let go of items, and it makes, reuses and selects
/// the items. In grid mode each scroller cell is a row (or a column) of `RowOrColumn` items. It also reports pulls
/// past either end, and can slide the items in one after another when the list is shown.
class UIList : public IUIList, public Corvex::Tessaly::ITessalyDelegate, public IGuideList {
    BRASK_CLASS(UIList, IUIList)

public:
    using DoBottomCallBack = engine::Action<>;
    using DoTopCallBack = engine::Action<>;
    /// For native callers, in place of the script renderer.
    using DeleCItemRenderer = engine::Action<engine::Handle<UIListItem>, int>;

    static constexpr float kPullDistance = 30;
    static constexpr float kPullCooldown = 2;

    std::vector<engine::LuaTable> GetActiveItems() override;
    void ReFreshAC() override;
    int GetActiveNumber() override { return static_cast<int>(GetActiveItemList().size()); }
    engine::LuaTable GetActiveItemByDataIndex(int dataIndex) override;
    engine::Vector2 GetContentSize() override;
    /// Lands at once, whatever the duration.
    void JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, float duration,
                         engine::Action<> onDone) override;
    void ClickItem(engine::Handle<UIListItem> item) override;
    void ClickDownItem(engine::Handle<UIListItem> item) override;
    void DeactiveItem(engine::Handle<UIListItem> item) override;

    int GetNumberOfCells(Corvex::Tessaly::Tessaly& scroller) override;
    float GetCellViewSize(Corvex::Tessaly::Tessaly& scroller, int dataIndex) override;
    engine::Handle<Corvex::Tessaly::TessalyCellView> GetCellView(Corvex::Tessaly::Tessaly& scroller, int dataIndex,
                                                                 int cellIndex) override;
    int GetRawNum() override;
    const ListGuideAction& GetGuideCallBack() const override { return GuideCallBack; }
    void SetGuideCallBack(const ListGuideAction& callback) override { GuideCallBack = callback; }

    int GetNumberOfCellsValue() const { return _numberOfCells; }
    void SetNumberOfCells(int count);
    int GetNumberOfCellsKeepPosition() const { return _numberOfCells; }
    void SetNumberOfCellsKeepPosition(int count);
    int GetSelectedIndex() const { return _selectedIndex; }
    void SetSelectedIndex(int index);

    void StartShowListItemTween();
    void ContentSizeChanged();
    void ActiveCellNumChanged();
    std::vector<engine::Handle<UIListItem>> GetActiveItemList();
    engine::Handle<engine::GameObject> GetCacheItem() const;
    engine::LuaTable GetActiveItemByCellIndex(int cellIndex);
    float GetScrollPosition() const;
    void SetScrollPosition(float position);
    float GetScrollSize() const;
    void ConvertToNoScroller();
    void Init(engine::Handle<Corvex::Tessaly::Tessaly> scroller, engine::Handle<engine::ScrollRect> scrollRect);
    void HideDragCollider();

    engine::Handle<Corvex::Tessaly::Tessaly> Scroller;
    engine::Handle<engine::ScrollRect> ScrollRect;
    engine::Handle<UIListItem> ItemPrefab;
    engine::Handle<engine::Transform> ItemPrefabBox;
    std::vector<engine::Handle<UIListItem>> ItemCacheList;
    bool m_donotNeedDrag = false;
    bool m_autoMovementType = false;
    engine::Vector2 itemSizeData;
    bool m_ScrollToNew = false;
    bool m_ScrollLock = false;
    engine::Handle<engine::RectTransform> m_ScrollRectTransform;
    bool m_doBottomCallBack = false;
    bool m_doTopCallBack = false;
    DoBottomCallBack OnDoBottomCallBack;
    DoTopCallBack OnDoTopCallBack;
    float m_callBackCDTime = 0;
    bool m_doCallBack = false;
    float m_tempScrollPosition = 0;
    DeleCItemRenderer OnCItemRenderer;
    bool Editing = false;
    bool UseListItemTween = false;
    bool ShowListItemTweenEnabled = false;

    // The list's own script callbacks, in place of the base's.
    engine::LuaFunction OnItemRenderer;
    engine::LuaTable UUlist;
    engine::LuaFunction OnItemClick;
    engine::LuaFunction OnItemClickDown;
    DelListGetSize OnGetSize;
    engine::LuaFunction OnDeactiveHandler;
    ListGuideAction GuideCallBack;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsGrid() const;
    void CreateRowTemplate();
    std::string NextCellId();
    void SetGroupCount();
    engine::Handle<UIListItem> GetListCellView(Corvex::Tessaly::Tessaly& scroller, int dataIndex, int cellIndex);
    engine::Handle<UIListGroup> GetGridCellView(Corvex::Tessaly::Tessaly& scroller, int dataIndex, int cellIndex);
    void Render(UIListItem& item, int dataIndex) const;
    /// The cells whose buttons show the selection.
    std::vector<engine::Handle<Corvex::Tessaly::TessalyCellView>> SelectableCells(bool logMissing);
    void SettleItemTweens();
    void ShowListItemTween();
    void CheckPulls();

    int _numberOfCells = 0;
    int _numberOfGroups = 0;
    int _selectedIndex = -1;
    float _size = -1;
    engine::Handle<UIListGroup> _groupCell;
    int _currentCellId = 0;
    bool _showListItemTween = true;
    engine::Handle<engine::GameObject> _dragCollider;
    engine::Handle<Morwen::UI::MWParticleRectMask2D> m_MWParticleRectMask2D;
};
