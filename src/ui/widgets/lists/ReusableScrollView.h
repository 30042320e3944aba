#pragma once

#include <optional>

#include "engine/canvas/events/EventHandlers.h"
#include "engine/tween/Tween.h"
#include "ui/widgets/lists/ReusableScrollViewItem.h"

namespace engine {
class Camera;
class Scrollbar;
}  // namespace engine

/// The custom scrollbar of a `ReusableScrollView`: 0 at the top, `m_max` at the bottom.
class ReusableScrollViewBar : public engine::Behaviour, public engine::IDragHandler, public engine::IEndDragHandler {
    BRASK_CLASS(ReusableScrollViewBar, engine::Behaviour)

public:
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

    bool IsDrag() const { return m_isDrag; }
    float GetValue();
    void SetValue(float value);
    float GetSize();
    void SetSize(float value);
    void SetMaxValue(float value) { m_max = value; }
    void AddOnValueChangedListner(const engine::Action<float>& action);

    float m_max = 1;

private:
    engine::Scrollbar& Bar();

    engine::Handle<engine::Scrollbar> m_scrollbar;
    bool m_isDrag = false;
};

/// A vertical list of entries of differing heights, shown with a handful of item objects. It takes the drags itself
/// and keeps a value counted in entries: value x count is the fractional index of the top entry. It flings, springs
/// back at both ends, and while the content is shorter than the view, or is pulled down at the top, the content
/// follows the finger freely. In front-insertion mode new entries appear at the top.
///
/// The caller keeps the list of entries that `Reset` is given; later additions to it are seen at once.
class ReusableScrollView : public engine::Behaviour,
                           public engine::IInitializePotentialDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
    BRASK_CLASS(ReusableScrollView, engine::Behaviour)

public:
    using Content = ReusableScrollViewItem::Content;
    using ContentList = std::vector<std::shared_ptr<Content>>;

    /// The entries, top first, whichever way they were added.
    class ContentManager {
    public:
        explicit ContentManager(bool isAddFront) : IsAddFront(isAddFront) {}

        int Count() const { return Data ? static_cast<int>(Data->size()) : 0; }
        const std::shared_ptr<Content>& operator[](int index) const;
        void Add(const std::shared_ptr<Content>& content) { Data->push_back(content); }
        /// Takes the caller's list itself; in front-insertion mode a new list is reversed in place.
        void Reset(std::shared_ptr<ContentList> list);

        std::shared_ptr<ContentList> Data = std::make_shared<ContentList>();
        bool IsAddFront = false;
    };

    static constexpr float kParkedY = 10000;

    void Initialize();
    void Reset(std::shared_ptr<ContentList> contents, bool toHead);
    void Add(const std::shared_ptr<Content>& content);
    void AddAndUpdate(const std::shared_ptr<Content>& content);
    void AddAndDontUpdate(const std::shared_ptr<Content>& content);
    /// Infinite and not-a-number values are ignored.
    void SetValue(float value);
    float GetValue() const { return m_value; }
    void ValueTo(float endValue, float duration);
    void StopTweener();
    /// The value at which the last entry ends at the bottom of the view; 0 when everything fits.
    float GetLastItemValue();
    bool IsLess();
    float GetCurrentValue(float prevValue, std::optional<float> inertiaDistance);
    void SetScrollbarSize();
    int GetViewItemCout();
    void SetIndex(std::optional<int> topIndex, int needItemCount);
    void SetContentHeight();
    static void CalculateItemHeight(engine::RectTransform& rectTransform, Content& content);
    void WhenScrollbarOnValueChange(float value);

    void OnInitializePotentialDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

    engine::Handle<engine::RectTransform> m_scrollViewContent;
    engine::Handle<engine::RectTransform> m_scrollViewViewport;
    engine::Handle<ReusableScrollViewBar> m_scrollbarAttach;
    engine::Handle<ReusableScrollViewItem> m_itemPrefab;
    bool m_isAddFront = false;
    float m_verticalSpacing = 25;
    float m_scrollSensitivity = 1;
    float m_inertiaSensitivity = 0.2f;
    float m_springVelocity = 0.2f;

protected:
    void LateUpdate() override;

private:
    float ViewHeight() const;
    float HeightOf(int index) const;
    float ContentY() const;
    void SetContentY(float y);
    bool ToViewport(engine::Vector2 screenPoint, engine::Handle<engine::Camera> camera, engine::Vector2& point) const;
    void Measure(ReusableScrollViewItem& item, const std::shared_ptr<Content>& content);

    float m_value = 0;
    std::unique_ptr<ContentManager> m_contentManager;
    std::vector<engine::Handle<ReusableScrollViewItem>> m_itemList;
    bool m_isDrag = false;
    int m_frameCountEveryScroll = 0;
    float m_scrollVelocity = 0;
    engine::Vector2 m_firstTouchPos;
    engine::Vector2 m_lastTouchPos;
    engine::Vector2 m_prevTouchPos;
    engine::Vector2 m_currTouchPos;
    float m_lastItemStateValue = 0;
    int m_prevDataCount = 0;
    float m_halfScrollViewHeight = 0;
    std::optional<int> m_topContentIndex;
    int m_contentCount = 0;
    int m_preferredItemCountInView = 0;
    bool m_isValueDriven = false;
    bool m_isJudgeFreeModeToNormalMode = false;
    engine::Vector2 m_preTouchPosInFreeMode;
    engine::Handle<engine::Camera> m_camera;
    engine::TweenPtr m_tweener;
    std::vector<engine::Handle<ReusableScrollViewItem>> m_occupiedItems;
    std::vector<std::shared_ptr<Content>> m_unassignedContents;
};
