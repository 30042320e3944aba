/*
 * Shows a long list of variable-height entries with just enough items to fill the viewport. The
 * position is one number, m_value: times the entry count, its whole part is the top entry and its
 * fraction the share of that entry scrolled past. Scrollbar, drags, inertia and tweens end in
 * SetValue, which picks the range, has SetIndex bind and place the items, and then shifts the
 * content. A pull below the head, or a list shorter than the view, moves the content directly
 * instead, and LateUpdate springs it back. Initialize has to run before Reset.
 */
#include "ui/widgets/lists/ReusableScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/controls/Scrollbar.h"
#include "engine/canvas/layout/LayoutRebuilder.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// How far below its rest position the content may stand and still count as settled in free mode.
constexpr float kFreeModeRestTolerance = 0.5f;
// A drag whose last event moved less than this ends without a fling.
constexpr float kFlingDeltaThreshold = 2;
constexpr float kFlingEventShare = 0.3333f;

}  // namespace

// The bar.

Scrollbar& ReusableScrollViewBar::Bar() {
    if (!m_scrollbar) {
        m_scrollbar = GetComponent<Scrollbar>();
    }
    return *m_scrollbar;
}

void ReusableScrollViewBar::OnDrag(PointerEventData& /*event*/) {
    m_isDrag = true;
}

void ReusableScrollViewBar::OnEndDrag(PointerEventData& /*event*/) {
    m_isDrag = false;
}

// The bar runs from 1 at the head to 0 at the end, the view from 0 to m_max. With m_max 0.8, a bar
// at 0.25 means 0.6, and SetValue turns 0.6 back into 0.25.
float ReusableScrollViewBar::GetValue() {
    return (1 - Bar().GetValue()) * m_max;
}

void ReusableScrollViewBar::SetValue(float value) {
    // Written back without an event: the view already has the value, and an overscroll must not be clamped by the bar.
    Bar().SetValueWithoutNotify(m_max > 0 ? 1 - value / m_max : 1);
}

float ReusableScrollViewBar::GetSize() {
    return Bar().Size();
}

void ReusableScrollViewBar::SetSize(float value) {
    Bar().SetSize(Mathf::Clamp01(value));
}

void ReusableScrollViewBar::AddOnValueChangedListner(const Action<float>& action) {
    Bar().onValueChanged += action;
}

void ReusableScrollViewBar::Describe(ClassBuilder<ReusableScrollViewBar>& type) {
    type.Field("m_max", &ReusableScrollViewBar::m_max, Saved);
}

// The entries.

const std::shared_ptr<ReusableScrollView::Content>& ReusableScrollView::ContentManager::operator[](int index) const {
    const int count = Count();
    if (index < 0 || index >= count) {
        throw std::out_of_range("ReusableScrollView entry " + std::to_string(index) + " of " + std::to_string(count));
    }
    // In add-front mode the list is held backwards, so an entry pushed to its end shows first. Of
    // 5 entries, index 1 is then stored at 3.
    return (*Data)[static_cast<size_t>(IsAddFront ? count - 1 - index : index)];
}

void ReusableScrollView::ContentManager::Reset(std::shared_ptr<ContentList> list) {
    if (!list) {
        list = std::make_shared<ContentList>();
    }
    // Only a list that comes anew is turned round: the one already held is in display order, and turning it at
    // every refresh would flip the entries each time.
    if (IsAddFront && list != Data) {
        // The caller's own list is turned, as it is shared: A, B, C becomes C, B, A, and index 0
        // still gives A.
        std::reverse(list->begin(), list->end());
    }
    Data = std::move(list);
}

// The view.

float ReusableScrollView::ViewHeight() const {
    return m_scrollViewViewport ? m_scrollViewViewport->GetRect().height : 0;
}

float ReusableScrollView::HeightOf(int index) const {
    return (*m_contentManager)[index]->ItemHeight;
}

float ReusableScrollView::ContentY() const {
    return m_scrollViewContent->LocalPosition().y;
}

void ReusableScrollView::SetContentY(float y) {
    const Vector3 position = m_scrollViewContent->LocalPosition();
    m_scrollViewContent->SetLocalPosition({position.x, y, position.z});
}

int ReusableScrollView::GetViewItemCout() {
    // An item of no height would need endless items; one unit is the least that counts.
    const float step = std::max(m_itemPrefab->GetMinHeight() + m_verticalSpacing, 1.0f);
    // A viewport of 300 with items of at least 50 and spacing 10 gives 310 / 60, rounded up to 6,
    // plus 1 because the top entry may be partly scrolled out. The spacing is added to the height
    // since n items have only n - 1 gaps.
    return Mathf::CeilToInt((ViewHeight() + m_verticalSpacing) / step) + 1;
}

// To be called once, before Reset: a second call would add the scrollbar listener again. The
// prefab is checked first because GetViewItemCout reads its least height.
void ReusableScrollView::Initialize() {
    if (!m_itemPrefab) {
        throw std::logic_error("Missing ItemPrefab");
    }
    m_contentManager = std::make_unique<ContentManager>(m_isAddFront);
    m_halfScrollViewHeight = ViewHeight() * 0.5f;
    m_preferredItemCountInView = GetViewItemCout();
    m_itemList.clear();
    if (m_scrollbarAttach) {
        m_scrollbarAttach->AddOnValueChangedListner(Bind(this, &ReusableScrollView::WhenScrollbarOnValueChange));
    }
    const Handle<Canvas> canvas = GetComponentInParent<Canvas>();
    if (canvas && canvas->GetRenderMode() != RenderMode::ScreenSpaceOverlay) {
        m_camera = canvas->WorldCamera();
    }
}

void ReusableScrollView::Reset(std::shared_ptr<ContentList> contents, bool toHead) {
    if (!m_contentManager) {
        throw std::logic_error("ReusableScrollView.Reset before Initialize");
    }
    m_preferredItemCountInView = GetViewItemCout();
    m_halfScrollViewHeight = ViewHeight() * 0.5f;
    // Heights or order may have changed at the same length, so this makes GetLastItemValue walk a
    // list with entries again.
    m_prevDataCount = 0;
    m_contentManager->Reset(std::move(contents));
    // Comes first, since the bar's size is worked out from the entry count and content height that
    // SetValue leaves behind.
    SetValue(toHead ? 0 : m_value);
    SetScrollbarSize();
    GetLastItemValue();
}

void ReusableScrollView::SetValue(float value) {
    // A NaN or infinite value would spoil the index arithmetic and stay in m_value, so it is
    // dropped.
    if (!std::isfinite(value) || !m_contentManager) {
        return;
    }
    m_value = value;
    if (m_scrollbarAttach) {
        m_scrollbarAttach->SetValue(value);
    }
    const int count = m_contentManager->Count();
    std::optional<int> top;
    int need = 0;
    if (count > 0) {
        // With 20 entries, 0.13 gives 2.6: entry 2 is on top with 0.6 of it scrolled past. The
        // clamp keeps a valid top entry for values below 0 or from 1 up.
        top = Mathf::Clamp(Mathf::FloorToInt(value * static_cast<float>(count)), 0, count - 1);
        need = std::min(count - *top, m_preferredItemCountInView);
    }
    // SetIndex ends in SetContentHeight, which reads both fields, so they have to be set first.
    m_topContentIndex = top;
    m_contentCount = need;
    SetIndex(top, need);
    // Only after a layout, which puts the content back at rest: otherwise each value would add its share again.
    if (top && GetGameObject()->ActiveInHierarchy()) {
        // A share of 0.6 with height 90 and spacing 10 moves the content up by 60. Below 0 the
        // share is negative and the content moves down past the head, which is the overscroll.
        const float scrolledPast = value * static_cast<float>(count) - static_cast<float>(*top);
        SetContentY(ContentY() + scrolledPast * (HeightOf(*top) + m_verticalSpacing));
    }
}

// AfterCalculateHeight runs even when the height was known, so an item taking over an entry
// measured earlier still hears it.
void ReusableScrollView::Measure(ReusableScrollViewItem& item, const std::shared_ptr<Content>& content) {
    CalculateItemHeight(item.Rect(), *content);
    item.AfterCalculateHeight(content);
}

// Binds items to the wanted entries and stacks them downwards. Entries that already have an item
// keep it; others take a spare, and a new copy is made only when no spare is left, so the pool
// grows no further than the view needs. Does nothing while inactive.
void ReusableScrollView::SetIndex(std::optional<int> topIndex, int needItemCount) {
    if (!GetGameObject()->ActiveInHierarchy() || !m_contentManager) {
        return;
    }
    const ContentManager& contents = *m_contentManager;
    const int first = topIndex.value_or(0);
    m_occupiedItems.clear();
    m_unassignedContents.clear();
    for (int entry = first; entry < first + needItemCount; ++entry) {
        if (const Handle<ReusableScrollViewItem> item = contents[entry]->ItemInContent) {
            m_occupiedItems.push_back(item);
        } else {
            m_unassignedContents.push_back(contents[entry]);
        }
    }
    std::vector<Handle<ReusableScrollViewItem>> spares;
    for (const Handle<ReusableScrollViewItem> item : m_itemList) {
        if (item && std::find(m_occupiedItems.begin(), m_occupiedItems.end(), item) == m_occupiedItems.end()) {
            spares.push_back(item);
        }
    }

    Vector3 previous;
    for (int place = 0; place < needItemCount; ++place) {
        const int entry = first + place;
        const std::shared_ptr<Content>& content = contents[entry];
        Handle<ReusableScrollViewItem> item = content->ItemInContent;
        // An entry with an item and a known height only needs placing. One marked as not measured
        // is reset in its own item, so that its height is worked out again.
        if (!item || content->ItemHeight == Content::kNotMeasured) {
            if (!item && !spares.empty()) {
                item = spares.back();
                spares.pop_back();
            }
            if (!item) {
                const Handle<GameObject> copy = Instantiate(m_itemPrefab->GetGameObject(), m_scrollViewContent, false);
                copy->GetTransform()->SetLocalScale(Vector3::One());
                item = copy->GetComponent<ReusableScrollViewItem>();
                m_itemList.push_back(item);
            }
            if (!item->GetGameObject()->ActiveSelf()) {
                item->GetGameObject()->SetActive(true);
            }
            item->Reset(content);
            Measure(*item, content);
        }
        // The entry above was measured in the round before, so its height is known. Heights 40 and
        // 60 with spacing 10 put three entries at 0, -50 and -120.
        const Vector3 position =
            place == 0 ? Vector3::Zero()
                       : Vector3(previous.x, previous.y - (HeightOf(entry - 1) + m_verticalSpacing), previous.z);
        item->GetTransform()->SetLocalPosition(position);
        previous = position;
    }
    for (const Handle<ReusableScrollViewItem> item : spares) {
        item->GetTransform()->SetLocalPosition({0, kParkedY, 0});
    }
    SetContentHeight();
    // Half the viewport's height is the rest position, to which SetValue adds its share and
    // LateUpdate springs back.
    SetContentY(m_halfScrollViewHeight);
}

void ReusableScrollView::CalculateItemHeight(RectTransform& rectTransform, Content& content) {
    if (content.ItemHeight != Content::kNotMeasured) {
        return;
    }
    // The rectangle has its final height only after a layout pass, which is forced here because
    // the caller places the next item right away.
    LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform);
    content.ItemHeight = rectTransform.GetRect().height;
}

void ReusableScrollView::SetContentHeight() {
    float height = 0;
    if (m_topContentIndex) {
        for (int entry = *m_topContentIndex; entry < *m_topContentIndex + m_contentCount; ++entry) {
            height += HeightOf(entry) + m_verticalSpacing;
        }
        // The loop adds one gap too many: heights 40 and 60 with spacing 10 sum to 120, while the
        // content is 110 tall.
        height -= m_verticalSpacing;
    }
    m_scrollViewContent->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

// Finds the largest value, at which the last entry's bottom meets the viewport's. It walks up from
// the end until the sum passes the view height, so entries further up stay unmeasured. Ten entries
// of 50 with spacing 10 in a view of 200 reach 230 at entry 6, giving 6/10 + 30/60/10 = 0.65.
float ReusableScrollView::GetLastItemValue() {
    if (!GetGameObject()->ActiveInHierarchy() || !m_contentManager) {
        return 0;
    }
    const ContentManager& contents = *m_contentManager;
    const int count = contents.Count();
    // LateUpdate asks this in each value-driven frame, so the walk is repeated only when the count
    // differs from the one noted.
    if (count == m_prevDataCount) {
        return m_lastItemStateValue;
    }
    m_prevDataCount = count;
    const float viewHeight = ViewHeight();
    float sum = 0;
    int entry = count - 1;
    bool isBeyondView = false;
    for (; entry >= 0; --entry) {
        const std::shared_ptr<Content>& content = contents[entry];
        if (content->ItemHeight == Content::kNotMeasured) {
            // The template itself does the measuring, so no pooled item loses its entry. It is
            // activated for the layout pass, cleaned of the entry, and switched off after the
            // loop.
            ReusableScrollViewItem& measurer = *m_itemPrefab;
            measurer.GetGameObject()->SetActive(true);
            measurer.Reset(content);
            CalculateItemHeight(measurer.Rect(), *content);
            measurer.Clean();
        }
        sum += content->ItemHeight;
        if (sum > viewHeight) {
            isBeyondView = true;
            break;
        }
        sum += m_verticalSpacing;
    }
    if (m_itemPrefab->GetGameObject()->ActiveSelf()) {
        m_itemPrefab->GetGameObject()->SetActive(false);
    }
    if (!isBeyondView) {
        // Everything fits, so the view cannot scroll: the old maximum must not outlive that.
        m_lastItemStateValue = 0;
        return 0;
    }
    const float n = static_cast<float>(count);
    m_lastItemStateValue =
        static_cast<float>(entry) / n + (sum - viewHeight) / (contents[entry]->ItemHeight + m_verticalSpacing) / n;
    if (m_scrollbarAttach) {
        m_scrollbarAttach->SetMaxValue(m_lastItemStateValue);
    }
    return m_lastItemStateValue;
}

bool ReusableScrollView::IsLess() {
    const float value = m_scrollbarAttach ? m_scrollbarAttach->GetSize() : m_value;
    return Mathf::Approximately(value, 1) && m_scrollViewContent->GetRect().height < ViewHeight();
}

void ReusableScrollView::SetScrollbarSize() {
    if (!m_scrollbarAttach || !m_contentManager) {
        return;
    }
    const int count = m_contentManager->Count();
    if (count == 0) {
        m_scrollbarAttach->SetSize(1);
        return;
    }
    const float contentHeight = m_scrollViewContent->GetRect().height;
    const float shownShare = static_cast<float>(m_contentCount) / static_cast<float>(count);
    // The smaller share wins. With 7 of 20 entries laid out, 410 tall in a view of 300, that is
    // min(0.35, 0.73) = 0.35.
    m_scrollbarAttach->SetSize(contentHeight > 0 ? std::min(shownShare, ViewHeight() / contentHeight) : shownShare);
}

void ReusableScrollView::ValueTo(float endValue, float duration) {
    if (IsLess()) {
        return;
    }
    // The target is held in range, so that a tween does not end in an overscroll which LateUpdate
    // would pull back.
    endValue = Mathf::Clamp(endValue, 0.0f, GetLastItemValue());
    if (Mathf::Approximately(duration, 0)) {
        SetValue(endValue);
        return;
    }
    StopTweener();
    m_tweener = Tweens::To<float>(Bind(this, &ReusableScrollView::GetValue), Bind(this, &ReusableScrollView::SetValue),
                                  endValue, duration, this);
    m_tweener->SetEase(Ease::OutCubic);
}

void ReusableScrollView::StopTweener() {
    if (m_tweener && m_tweener->IsPlaying()) {
        m_tweener->Kill();
    }
}

void ReusableScrollView::Add(const std::shared_ptr<Content>& content) {
    // Asked before adding: while the content does not fill the view, the list is laid out anew
    // from the head; after that, what is on screen stays put.
    if (m_scrollViewContent->GetRect().height < ViewHeight()) {
        AddAndUpdate(content);
    } else {
        AddAndDontUpdate(content);
    }
    SetScrollbarSize();
    if (!IsLess()) {
        GetLastItemValue();
    }
}

void ReusableScrollView::AddAndUpdate(const std::shared_ptr<Content>& content) {
    m_contentManager->Add(content);
    SetValue(0);
}

void ReusableScrollView::AddAndDontUpdate(const std::shared_ptr<Content>& content) {
    m_contentManager->Add(content);
    if (m_contentManager->IsAddFront && m_topContentIndex) {
        // The new entry takes display index 0 and pushes the others down, so the same top entry is
        // now one further on.
        m_topContentIndex = *m_topContentIndex + 1;
    }
    const Vector3 corner = m_scrollViewViewport->WorldCorners()[1];
    const Vector3 inContent = m_scrollViewContent->InverseTransformPoint(corner);
    float value = 0;
    if (m_topContentIndex) {
        const int top = *m_topContentIndex;
        const float n = static_cast<float>(m_contentManager->Count());
        // The value is a share of the count, so the same spot needs a new value once the count has
        // grown. Top entry 4 with 30 of its 60 units scrolled past, among 20 entries, gives 4/20 +
        // 0.5/20 = 0.225.
        value = static_cast<float>(top) / n + std::abs(inContent.y) / (HeightOf(top) + m_verticalSpacing) / n;
    }
    SetValue(value);
}

float ReusableScrollView::GetCurrentValue(float prevValue, std::optional<float> inertiaDistance) {
    const float distance = inertiaDistance.value_or(m_currTouchPos.y - m_prevTouchPos.y);
    const int count = m_contentManager ? m_contentManager->Count() : 0;
    const float contentHeight = m_scrollViewContent->GetRect().height;
    if (count == 0 || m_contentCount == 0 || contentHeight <= 0) {
        return prevValue;
    }
    const float averageHeight = contentHeight / static_cast<float>(m_contentCount);
    // The distance becomes a number of average entries, then a share of the count: 30 units at
    // sensitivity 1, with an average of 60 and 20 entries, add 0.025.
    return distance * m_scrollSensitivity / averageHeight / static_cast<float>(count) + prevValue;
}

void ReusableScrollView::WhenScrollbarOnValueChange(float /*value*/) {
    if (!m_scrollbarAttach) {
        return;
    }
    // Asks the bar rather than using the event's number, which runs the other way round and is not
    // scaled by m_max. The comparison saves a layout when nothing has changed.
    const float barValue = m_scrollbarAttach->GetValue();
    if (!Mathf::Approximately(barValue, m_value)) {
        SetValue(barValue);
    }
}

bool ReusableScrollView::ToViewport(Vector2 screenPoint, Handle<Camera> camera, Vector2& point) const {
    return m_scrollViewViewport &&
           RectTransformUtility::ScreenPointToLocalPointInRectangle(*m_scrollViewViewport, screenPoint, camera, point);
}

void ReusableScrollView::OnInitializePotentialDrag(PointerEventData& event) {
    // The touch takes over from a running tween, and clearing the velocity below stops any
    // inertia.
    StopTweener();
    m_firstTouchPos = m_lastTouchPos = m_prevTouchPos = m_currTouchPos = Vector2::Zero();
    m_frameCountEveryScroll = 0;
    m_scrollVelocity = 0;
    if (!ToViewport(event.pressPosition, event.PressEventCamera(), m_firstTouchPos)) {
        return;
    }
    // The first drag measures from the press, not from the viewport's centre, nor, in free mode, from where the
    // last drag let go.
    m_currTouchPos = m_firstTouchPos;
    if (IsLess() || !m_isValueDriven) {
        m_preTouchPosInFreeMode = m_firstTouchPos;
    }
}

void ReusableScrollView::OnDrag(PointerEventData& event) {
    m_isDrag = true;
    // No value is involved here: the content follows the pointer, and after the release the spring
    // in LateUpdate takes it back.
    if (IsLess() || !m_isValueDriven) {
        Vector2 point;
        if (ToViewport(event.position, m_camera, point)) {
            SetContentY(ContentY() + (point - m_preTouchPosInFreeMode).y);
            m_preTouchPosInFreeMode = point;
        }
        return;
    }
    // Pulling down at the head enters free mode. This event only notes the touch point; the
    // content starts to move with the next one.
    if (Mathf::Approximately(m_value, 0) && event.delta.y < 0) {
        m_isValueDriven = false;
        m_isJudgeFreeModeToNormalMode = false;
        ToViewport(event.position, event.PressEventCamera(), m_preTouchPosInFreeMode);
        return;
    }
    m_prevTouchPos = m_currTouchPos;
    if (ToViewport(event.position, event.PressEventCamera(), m_currTouchPos)) {
        SetValue(GetCurrentValue(m_value, std::nullopt));
        ++m_frameCountEveryScroll;
    }
}

void ReusableScrollView::OnEndDrag(PointerEventData& event) {
    m_isDrag = false;
    if (IsLess() || !m_isValueDriven || std::abs(event.delta.y) < kFlingDeltaThreshold) {
        return;
    }
    if (!ToViewport(event.position, event.PressEventCamera(), m_lastTouchPos)) {
        return;
    }
    m_lastTouchPos.y = Mathf::Clamp(m_lastTouchPos.y, -m_halfScrollViewHeight, m_halfScrollViewHeight);
    // Twelve events give 3.9996, rounded up to 4, so a travel of 120 units makes a velocity of 30.
    // The minimum of 1 avoids dividing by 0.
    const int share = std::max(Mathf::CeilToInt(m_frameCountEveryScroll * kFlingEventShare), 1);
    m_scrollVelocity = (m_lastTouchPos.y - m_firstTouchPos.y) / static_cast<float>(share);
}

// Runs the motion that needs no input: it springs free content back, leaves free mode, lets a
// fling die down and pulls an overscroll into range. At most one of these steps sets the value in
// a frame.
void ReusableScrollView::LateUpdate() {
    if (!m_contentManager || !m_scrollViewContent) {
        return;
    }
    if (!m_isDrag && (IsLess() || !m_isValueDriven)) {
        SetContentY(Mathf::SmoothStep(ContentY(), m_halfScrollViewHeight, m_springVelocity));
    }
    // Content dragged back up to its rest position ends free mode as well, since m_isDrag is not
    // asked. It takes two looks because right after OnDrag enters free mode the content still
    // stands at rest.
    if (!m_isValueDriven && m_scrollVelocity == 0 && ContentY() - m_halfScrollViewHeight > -kFreeModeRestTolerance) {
        if (!m_isJudgeFreeModeToNormalMode) {
            m_isJudgeFreeModeToNormalMode = true;
        } else {
            m_isJudgeFreeModeToNormalMode = false;
            m_isValueDriven = true;
            SetValue(0);
        }
        return;
    }
    if (!m_isValueDriven || IsLess()) {
        return;
    }
    const float largest = GetLastItemValue();
    if (m_value > 0 && m_value < largest) {
        // Inertia runs only strictly inside the range. With velocity 30 and a sensitivity of 0.1
        // the next steps are 27 and 24.3. Once the value stops changing, control falls through to
        // the range check.
        m_scrollVelocity = Mathf::Lerp(m_scrollVelocity, 0, m_inertiaSensitivity);
        const float value = GetCurrentValue(m_value, m_scrollVelocity);
        if (!Mathf::Approximately(value, m_value)) {
            SetValue(value);
            return;
        }
    }
    // While the pointer holds the list it may stay out of range; the spring starts on release.
    if (m_isDrag || (m_value >= 0 && m_value <= largest)) {
        return;
    }
    const float target = m_value < 0 ? 0 : largest;
    const float value = Mathf::SmoothStep(m_value, target, m_springVelocity);
    // The step that no longer moves lands on the end itself, so the spring finishes in range rather than a hair
    // outside it, asked again every frame.
    if (!Mathf::Approximately(value, m_value)) {
        SetValue(value);
    } else {
        SetValue(target);
    }
}

void ReusableScrollView::Describe(ClassBuilder<ReusableScrollView>& type) {
    using Self = ReusableScrollView;
    // Only references and tuning values are saved; position, item pool and mode are run-time
    // state.
    type.Field("m_scrollViewContent", &Self::m_scrollViewContent, Saved)
        .Field("m_scrollViewViewport", &Self::m_scrollViewViewport, Saved)
        .Field("m_scrollbarAttach", &Self::m_scrollbarAttach, Saved)
        .Field("m_itemPrefab", &Self::m_itemPrefab, Saved)
        .Field("m_isAddFront", &Self::m_isAddFront, Saved)
        .Field("m_verticalSpacing", &Self::m_verticalSpacing, Saved)
        .Field("m_scrollSensitivity", &Self::m_scrollSensitivity, Saved)
        .Field("m_inertiaSensitivity", &Self::m_inertiaSensitivity, Saved)
        .Field("m_springVelocity", &Self::m_springVelocity, Saved);
}
