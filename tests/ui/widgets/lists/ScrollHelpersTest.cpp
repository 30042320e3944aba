/*
 * Runs the scroll add-ons for lists on real scroll rects: a picker, a carousel, a page snapper, an
 * entry tween and a nested view. MakeView builds the rect and its content, and a test then
 * attaches the helper and sets its fields before the first frame. Script callbacks are noted by
 * Noting and handed out by Calls, which also empties the notes. Drag ends are sent straight to the
 * helpers as events, and time passes just by the frames a test runs, so waits and tweens can be
 * checked part of the way.
 */
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/layout/LinearLayoutGroups.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/widgets/lists/ListItemTween.h"
#include "ui/widgets/lists/UINestedScrollRect.h"
#include "ui/widgets/lists/UIScrollPanel.h"
#include "ui/widgets/lists/UIScrollPos.h"
#include "ui/widgets/lists/UIScrollScale.h"

using namespace engine;
using namespace test;
using testing::ElementsAre;

namespace {

class ScrollHelpersTest : public UiFixture {
protected:
    /// A scroll rect over the screen with a content of that size, whose layout group has that spacing.
    template <class Group>
    ScrollRect& MakeView(Vector2 contentSize, float spacing) {
        ScrollRect& view = AddControl<ScrollRect>({0, 0, 100, 100});
        RectTransform& content = AddRect({0, 0, contentSize.x, contentSize.y}, &view);
        Attach<Group>(content).SetSpacing(spacing);
        // The content is set before the view is returned, so a helper attached by the caller finds
        // it in place.
        view.content = &content;
        return view;
    }
};

TEST_F(ScrollHelpersTest, APickerSelectsWithinItsCells) {
    ScrollRect& view = MakeView<VerticalLayoutGroup>({100, 600}, 0);
    UIScrollPos& picker = Expose("picker", Attach<UIScrollPos>(view));
    lua.Run("picker.luaTable, picker.onSelectFunc = owner, Noting('select')");
    RunFrame();
    // Drops what the first frame noted, so that each row below sees just its own call.
    Calls();
    const struct {
        int index;
        int selected;
        float y;
    } cases[] = {{0, 1, 30}, {1, 1, 30}, {4, 4, 210}, {99, 10, 570}};
    // Indices count from 1 and are clamped to the ten cells. The content goes to the middle of the
    // cell: index 4 gives 3 * 60 + 30 = 210, and 99 becomes 10, which gives 9 * 60 + 30 = 570.
    for (const auto& row : cases) {
        picker.SetPosByIndex(row.index, false);
        EXPECT_FLOAT_EQ(view.content->LocalPosition().y, row.y) << row.index;
        EXPECT_THAT(Calls(), ElementsAre("select(" + std::to_string(row.selected) + ", owner)")) << row.index;
    }
}

TEST_F(ScrollHelpersTest, APickerOfNoCellHeightNeitherHangsNorDividesByZero) {
    ScrollRect& view = MakeView<VerticalLayoutGroup>({100, 600}, 0);
    UIScrollPos& picker = Attach<UIScrollPos>(view);
    picker.CellHeight = 0.5f;
    RunFrame();
    PointerEventData event;
    picker.OnEndDrag(event);
    RunFramesFor(0.3);

    ScrollRect& flat = MakeView<VerticalLayoutGroup>({100, 600}, 0);
    Attach<UIScrollPos>(flat).CellHeight = 0;
    RunFrame();
    // There is no value to compare: getting here without a hang or a crash is the result.
    SUCCEED();
}

TEST_F(ScrollHelpersTest, ACarouselFindsTheCellAtItsCentre) {
    ScrollRect& view = MakeView<HorizontalLayoutGroup>({3000, 100}, 100);
    UIScrollScale& carousel = Expose("carousel", Attach<UIScrollScale>(view));
    carousel.DefautSelectIndex = 0;
    lua.Run("carousel.luaTable, carousel.onEndDragFunc = owner, Noting('settled')");
    RunFramesFor(0.2);
    // The carousel may have told of its first selection by now; only the drag below is to be
    // counted.
    Calls();
    // Cells of 500 and spacing of 100 make steps of 600: at -1300 the third cell is 150 from the centre.
    view.content->SetLocalPosition({-1300, 0, 0});
    PointerEventData event;
    carousel.OnEndDrag(event);
    EXPECT_THAT(Calls(), ElementsAre("settled(3, owner)"));
    // Cell n is centred with the content at -250 - 600 * (n - 1). The third wants -1450, 150 away,
    // while the second wants -850, 450 away. No frame has run since the drag ended, so the content
    // moves there at once.
    EXPECT_FLOAT_EQ(view.content->LocalPosition().x, -250 - 1200);

    carousel.SetCenter(1, true);
    // This move is given frames to arrive, unlike the one at the end of the drag.
    RunFramesFor(3);
    EXPECT_FLOAT_EQ(view.content->LocalPosition().x, -250);
    EXPECT_THAT(Calls(), ElementsAre("settled(1, owner)"));
}

TEST_F(ScrollHelpersTest, PagesSnapOneByOneAndTellThePage) {
    ScrollRect& view = MakeView<HorizontalLayoutGroup>({300, 100}, 0);
    view.vertical = false;
    std::vector<Handle<RectTransform>> pages;
    for (int page = 0; page < 3; ++page) {
        pages.push_back(&AddRect({100.0f * page, 0, 100, 100}, view.content));
    }
    UIScrollPanel& panel = Expose("panel", Attach<UIScrollPanel>(view));
    panel.Items = pages;
    panel.ScrollRect = &view;
    panel.Snap = panel.EasySnap = true;
    panel.Duraton = 0.2f;
    lua.Run("panel.m_LuaTable, panel.m_PageChangeFunc = owner, Noting('page')");
    RunFrame();
    PointerEventData event;
    // The sign of the last delta picks the neighbour: +5 leads from the page at 0 to the one at
    // 100, however short the drag was.
    event.delta = {5, 0};
    panel.OnEndDrag(event);
    RunFramesFor(0.5);
    EXPECT_FLOAT_EQ(panel.GetScrollPosition(), 100);
    EXPECT_EQ(panel.GetCurPage(), 2);
    EXPECT_THAT(Calls(), testing::Contains("page(owner, 2)"));
    // This index counts from 0, so 2 is the third page, whereas GetCurPage counts from 1 and calls
    // the page at 100 number 2.
    EXPECT_FLOAT_EQ(panel.GetScrollPositionByIndex(2), 200);

    panel.JumpToIndex(0, 0.2f);
    RunFramesFor(0.5);
    // A negative delta asks for the page before, but the first page has none, so the position has
    // to stay 0.
    event.delta = {-5, 0};
    panel.OnEndDrag(event);
    RunFramesFor(0.5);
    EXPECT_FLOAT_EQ(panel.GetScrollPosition(), 0);
}

TEST_F(ScrollHelpersTest, ItemsSlideInOneAfterAnother) {
    RectTransform& box = AddRect({0, 0, 100, 100});
    std::vector<ListItemTween*> items;
    for (int index = 0; index < 3; ++index) {
        ListItemTween& tween = Attach<ListItemTween>(AddImage({0, 80.0f - 20 * index, 100, 20}, Color::Red(), &box));
        tween.xForward = true;
        tween.xDistance = 50;
        items.push_back(&tween);
    }
    // Read before the tweens start, as they shift the items 50 to the left and slide them back to
    // this place.
    const float rest = items[2]->GetTransform()->LocalPosition().x;
    for (int index = 0; index < 3; ++index) {
        items[static_cast<size_t>(index)]->Init();
        items[static_cast<size_t>(index)]->StartPlay(index);
    }
    RunFrame();
    EXPECT_FLOAT_EQ(items[2]->GetTransform()->LocalPosition().x, rest - 50);
    RunFramesFor(0.17);
    // The first two are on their way or there; the third waits for 0.2 s.
    EXPECT_FLOAT_EQ(items[2]->GetTransform()->LocalPosition().x, rest - 50);
    EXPECT_GT(items[0]->GetTransform()->LocalPosition().x, rest - 25);
    RunFramesFor(0.3);
    // About 0.47 s have passed since the start, enough for the third item's wait of 0.2 s and its
    // slide.
    EXPECT_FLOAT_EQ(items[2]->GetTransform()->LocalPosition().x, rest);

    items[1]->Recycle();
    EXPECT_EQ(items[1]->GetTransform()->LocalPosition(), Vector3(2000, 2000, 0));
}

TEST_F(ScrollHelpersTest, ANestedViewHandsCrossDragsToTheOuterOne) {
    ScrollRect& outer = MakeView<VerticalLayoutGroup>({100, 400}, 0);
    // The inner view lies in the outer one's content; attaching the helper is enough for it to
    // find the outer view among its parents.
    ScrollRect& inner = AddControl<ScrollRect>({0, 0, 100, 50}, outer.content);
    auto& nested = Attach<UI::UIList::UINestedScrollRect>(inner);
    EXPECT_EQ(nested.parentScrollRect, &outer);
    PointerEventData event;
    // A drag mostly across stays with the inner view, a drag mostly along the outer view's axis
    // goes to the outer one. Just one of the two is enabled at a time, so they never both follow
    // the finger.
    for (const auto& [delta, innerOn] : {std::pair(Vector2(10, 1), true), {Vector2(1, 10), false}}) {
        event.delta = delta;
        nested.OnDrag(event);
        EXPECT_EQ(inner.IsEnabled(), innerOn);
        EXPECT_EQ(outer.IsEnabled(), !innerOn);
    }
    // The last drag left the inner view disabled. The end of the drag must enable both, or the
    // next drag could not start on the inner one.
    nested.OnEndDrag(event);
    EXPECT_TRUE(inner.IsEnabled());
    EXPECT_TRUE(outer.IsEnabled());
}

}  // namespace
