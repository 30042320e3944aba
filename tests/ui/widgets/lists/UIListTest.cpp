/*
 * Exercises a list that reuses a few cell objects for many entries, along with its scroller's
 * looping, snapping, jumping and easing, and the lists that work without a scroller. MakeList
 * wires a list to the template cell and the script handlers, and setting the number of cells from
 * Lua then fills it. Results are read in three ways: the indices the handlers gathered, the
 * scroller's active cells, and the colours on the screen, which tell even indices from odd.
 * Components wanted on each cell must be attached to the template before cells are made from it.
 */
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/layout/LayoutElement.h"
#include "engine/canvas/layout/LinearLayoutGroups.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/controls/LuaButton.h"
#include "ui/widgets/lists/ListItemTween.h"
#include "ui/widgets/lists/UIList.h"
#include "ui/widgets/lists/UIListItem.h"
#include "ui/widgets/lists/UIListWithoutScroller.h"

using namespace engine;
using namespace test;
using namespace Corvex::Tessaly;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Five cells fill the view of 100 exactly; at a position between two cells a sixth is needed.
constexpr float kCellHeight = 20;

/// A list over the whole screen, with cells of 20 units whose colour tells even data indices (red) from odd ones
/// (green). Scripts see it as `list`, and `rendered` and `gone` gather the data indices that it renders and lets go.
class UIListTest : public UiFixture {
protected:
    UIListTest() {
        // Templates are active, as they come from content; this one lies below the screen.
        Image& cell = AddImage({0, -500, 100, kCellHeight}, Color::White());
        cell.SetName("Cell");
        item = &Attach<UIListItem>(cell);
        // Names the Lua table defined just below, which is global, as are the handlers and the two
        // index tables.
        item->SetLuaClassName("Cell");
        lua.Run(R"(Cell = {}
                   rendered, gone = {}, {}
                   function Render(item, index) rendered[#rendered + 1] = index end
                   function Gone(item, index) gone[#gone + 1] = index end)");
    }

    UIList& MakeList(bool grid = false, int perRow = 1, bool loop = false, bool withEntryTween = false) {
        Image& back = AddImage({0, 0, 100, 100}, Color::Black());
        GameObject& object = *back.GetGameObject();
        // The object is inactive while it is put together, so that the scroller and the list first
        // become active with the template, the grid and loop settings and each other already set.
        object.SetActive(false);
        ScrollRect& view = Attach<ScrollRect>(back);
        view.horizontal = false;
        content = &AddRect({0, 0, 100, 100}, &back);
        VerticalLayoutGroup& group = Attach<VerticalLayoutGroup>(*content);
        // Cells get their height from the group, and spare room in the content is not shared out
        // among them, so a short list keeps cells of 20.
        group.SetChildControlHeight(true);
        group.SetChildForceExpandHeight(false);
        view.content = content;
        scroller = &Attach<Tessaly>(back);
        scroller->Grid = grid;
        scroller->RowOrColumn = perRow;
        scroller->loop = loop;
        UIList& made = Attach<UIList>(back);
        made.ItemPrefab = item;
        made.Scroller = scroller;
        made.UseListItemTween = withEntryTween;
        // The native renderer only paints; the script renderer set below notes the indices. Both
        // run for a cell, so a test can check pixels and calls apart from each other.
        made.OnCItemRenderer = [](Handle<UIListItem> shown, int index) {
            shown->GetComponent<Image>()->SetColor(index % 2 == 0 ? Color::Red() : Color::Green());
        };
        object.SetActive(true);
        Expose("list", made);
        lua.Run("list.OnItemRenderer, list.OnDeactiveHandler = Render, Gone");
        return made;
    }

    // Hands out a Lua table of indices and puts an empty one in its place, so each call gives just
    // what was gathered since the one before. The name is pasted into the script and must be that
    // of a global.
    std::vector<int> Taken(const char* name) const {
        return lua.Run(std::string("local taken = ") + name + "; " + name + " = {}; return taken")
            .As<std::vector<int>>();
    }

    /// Every cell object under the content, shown or free.
    int CellObjects() const { return static_cast<int>(content->GetComponentsInChildren<TessalyCellView>(true).size()); }

    // Keeps the order of the scroller's active list, which the tests expect to run from the top
    // down.
    std::vector<int> ShownDataIndices() const {
        std::vector<int> indices;
        for (const Handle<TessalyCellView> cell : scroller->GetActiveCellViewList()) {
            indices.push_back(cell->dataIndex);
        }
        return indices;
    }

    UIListItem* item = nullptr;
    Tessaly* scroller = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(UIListTest, ALongListShowsOnlyTheCellsInViewAndKeepsItsObjectsFlat) {
    MakeList();
    lua.Run("list.NumberOfCells = 10000");
    // Only what the view can show is rendered, whatever the count: 100 / 20 = 5 cells.
    EXPECT_THAT(Taken("rendered"), ElementsAre(0, 1, 2, 3, 4));
    // The content stands for every cell: 10,000 of 20 units.
    EXPECT_FLOAT_EQ(content->GetRect().height, 10000 * kCellHeight);
    // Screen y counts up from the bottom, so 95 lies in the first cell (80 to 100) and 25 in the
    // fourth (20 to 40).
    EXPECT_EQ(Look({{50, 95}, {50, 75}, {50, 55}, {50, 25}}), "rgrg");

    scroller->SetScrollPosition(30);
    // At 30 the top edge cuts cell 1 in half. The point at 95 is 35 into the list, in cell 1; 85
    // and 75 are at 45 and 55, both in cell 2; 65 is at 65, in cell 3.
    EXPECT_EQ(Look({{50, 95}, {50, 85}, {50, 75}, {50, 65}}), "grrg");
    EXPECT_THAT(ShownDataIndices(), ElementsAre(1, 2, 3, 4, 5, 6));

    const int objects = CellObjects();
    // Steps of 370 are longer than the view, so each one after the first replaces all its cells
    // and the count of objects would grow quickly if freed cells were not used again.
    for (float position = 0; position < 5000; position += 370) {
        scroller->SetScrollPosition(position);
        RunFrame();
    }
    // This is the end of the scroll range: 10,000 * 20 less the view of 100.
    scroller->SetScrollPosition(199900);
    // The view ends with the list: 9995 (odd) at the top, 9999 at the bottom.
    EXPECT_EQ(Look({{50, 95}, {50, 85}, {50, 5}}), "ggg");
    // Cell 9994 ends at 199900, right where the view starts, and still counts as active although
    // nothing of it can be seen.
    EXPECT_THAT(ShownDataIndices(), ElementsAre(9994, 9995, 9996, 9997, 9998, 9999));
    EXPECT_LE(CellObjects(), objects + 1);
    // What left the view was let go of, each with its own data index.
    const std::vector<int> gone = Taken("gone");
    EXPECT_FALSE(gone.empty());
    // Cell 0 was the first to leave, on the move to 30.
    EXPECT_EQ(gone.front(), 0);
}

TEST_F(UIListTest, AFreedCellIsParkedFarAwayAndStaysActive) {
    MakeList();
    lua.Run("list.NumberOfCells = 50");
    RunFrame();
    // At 10 the view touches cells 0 to 5, one more than at 0, so going back leaves one cell free.
    scroller->SetScrollPosition(10);
    RunFrame();
    scroller->SetScrollPosition(0);
    RunFrame();
    const auto& free = *scroller->GetRecycleCellView();
    // Without a free cell the loop below would check nothing and pass, so the test stops here
    // instead.
    ASSERT_GT(free.Count, 0);
    for (int index = 0; index < free.Count; ++index) {
        // The two flags differ on purpose of the check: the game object stays active, while the
        // cell's own flag says that it shows no entry. A free cell is out of sight only because it
        // was moved far to the side.
        EXPECT_TRUE(free[index]->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(free[index]->active);
        EXPECT_GT(free[index]->GetTransform()->LocalPosition().x, 1000);
    }
}

TEST_F(UIListTest, VariableSizesComeFromTheScriptEveryReload) {
    MakeList();
    lua.Run(R"(asked = 0
               list.OnGetSize = function(scroller, index) asked = asked + 1; return index == 0 and 50 or 10 end
               list.NumberOfCells = 20)");
    // Each cell is asked for its size once in a reload: 20 calls for the first fill, and 20 more
    // after ReFreshAC.
    EXPECT_EQ(lua.Run("return asked").As<int>(), 20);
    EXPECT_FLOAT_EQ(content->GetRect().height, 50 + 19 * 10);
    // Cell 0 is 50 high and covers both 95 and 55. The next cells are 10 high, so 45 falls in cell
    // 1 and 35 in cell 2.
    EXPECT_EQ(Look({{50, 95}, {50, 55}, {50, 45}, {50, 35}}), "rrgr");
    lua.Run("list:ReFreshAC()");
    EXPECT_EQ(lua.Run("return asked").As<int>(), 40);
}

TEST_F(UIListTest, AGridFillsRowsAndHidesTheSurplusOfTheLast) {
    MakeList(true, 3);
    lua.Run("list.NumberOfCells = 7");
    // Seven entries at three a row need three rows, which have nine places. Places 7 and 8 have no
    // entry: they are not rendered but reported to the deactivation handler.
    EXPECT_THAT(Taken("rendered"), ElementsAre(0, 1, 2, 3, 4, 5, 6));
    EXPECT_THAT(Taken("gone"), ElementsAre(7, 8));
    EXPECT_EQ(lua.Run("return list:GetActiveNumber()").As<int>(), 7);
    EXPECT_EQ(lua.Run("return list:GetRawNum()").As<int>(), 3);
    // The scroller counts rows, not entries.
    EXPECT_EQ(scroller->NumberOfCells(), 3);
}

TEST_F(UIListTest, AZeroDivisorIsCorrectedWithAnError) {
    // Created before the list, so that it also hears what is logged while the list is being built.
    GameLog log;
    MakeList(true, 0);
    lua.Run("list.NumberOfCells = 4");
    // A row of no entries would mean dividing the count by zero; the value is set to 1 and an
    // error is logged.
    EXPECT_EQ(scroller->RowOrColumn, 1);
    EXPECT_TRUE(log.Contains("Error 0 is used as a divisor !!!"));
}

TEST_F(UIListTest, AClickSelectsTheItemAndTellsTheScript) {
    // The button goes on the template before any cell is made, so each cell gets its own.
    Attach<BraskEngine::LuaButton>(*item);
    MakeList();
    lua.Run(R"(clicked = nil
               list.OnItemClick = function(item) clicked = item end
               list.NumberOfCells = 10)");
    RunFrame();
    // A touch at 70 is 30 below the top, inside cell 1, which covers 20 to 40.
    Tap({50, 70});
    EXPECT_EQ(lua.Run("return list.SelectedIndex").As<int>(), 1);
    EXPECT_TRUE(lua.Run("return clicked == list:GetActiveItemByDataIndex(1)").As<bool>());
    // Taken once and used again after the next selection: changing the index only moves the mark
    // and leaves the cells in place.
    const auto shown = scroller->GetActiveCellViewList();
    EXPECT_TRUE(shown[1]->GetComponent<BraskEngine::LuaButton>()->IsSelected());
    EXPECT_FALSE(shown[0]->GetComponent<BraskEngine::LuaButton>()->IsSelected());
    // Selecting from a script must also clear the button that the tap had selected, so that one
    // button is marked at a time.
    lua.Run("list.SelectedIndex = 0");
    EXPECT_TRUE(shown[0]->GetComponent<BraskEngine::LuaButton>()->IsSelected());
    EXPECT_FALSE(shown[1]->GetComponent<BraskEngine::LuaButton>()->IsSelected());
}

TEST_F(UIListTest, AJumpLandsAtOnceAndAPullPastTheEndFiresOnce) {
    MakeList();
    lua.Run(R"(pulls = 0
               list.OnDoBottomCallBack = list.DoBottomCallBack(function() pulls = pulls + 1 end)
               list.NumberOfCells = 40
               done = false
               list:JumpToDataIndex(20, 0, 0, 5, function() done = true end))");
    // No frame has run since the jump, so both the position and the callback must be done within
    // the script call.
    EXPECT_TRUE(lua.Run("return done").As<bool>());
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 20 * kCellHeight);
    EXPECT_EQ(ShownDataIndices().front(), 20);

    // Goes to the end of the range, 40 * 20 - 100 = 700, from where an upward pull drags the
    // content past its end.
    lua.Run("list:SetScrollPosition(list:GetScrollSize())");
    RunFramesFor(2.5);
    Pull({50, 5}, {50, 99});
    RunFrame();
    TouchUp({50, 99});
    RunFramesFor(1);
    // The second pull comes about a second after the first, while the cooldown still runs, and
    // must not be counted.
    Pull({50, 5}, {50, 99});
    TouchUp({50, 99});
    RunFramesFor(1);
    EXPECT_EQ(lua.Run("return pulls").As<int>(), 1);
}

TEST_F(UIListTest, APullPastTheTopStartsTheCooldownEvenWithNoOneToTell) {
    MakeList();
    lua.Run(R"(pulls = 0
               list.OnDoBottomCallBack = list.DoBottomCallBack(function() pulls = pulls + 1 end)
               list.NumberOfCells = 40)");
    // A downward pull at the top. No handler is set for that end, yet it has to start the same
    // cooldown as a pull at the bottom.
    Pull({50, 95}, {50, 1});
    RunFrame();
    TouchUp({50, 1});
    RunFramesFor(1);
    lua.Run("list.NumberOfCells = 40");
    RunFrame();
    lua.Run("list:SetScrollPosition(list:GetScrollSize())");
    RunFrame();
    Pull({50, 5}, {50, 99});
    TouchUp({50, 99});
    RunFramesFor(0.2);
    // The pull at the bottom came too soon after the one at the top, so it is swallowed; after 1.5
    // s more the same pull is told.
    EXPECT_EQ(lua.Run("return pulls").As<int>(), 0);
    RunFramesFor(1.5);
    Pull({50, 5}, {50, 99});
    TouchUp({50, 99});
    RunFramesFor(0.2);
    EXPECT_EQ(lua.Run("return pulls").As<int>(), 1);
}

TEST_F(UIListTest, ACountCanGrowWhereTheListStands) {
    MakeList();
    lua.Run("list.NumberOfCells = 40");
    scroller->SetScrollPosition(200);
    lua.Run("list.NumberOfCellsKeepPosition = 60");
    // This setter reloads with the new count but leaves the position alone, whereas NumberOfCells,
    // used further down, goes back to the top.
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 200);
    EXPECT_FLOAT_EQ(content->GetRect().height, 60 * kCellHeight);
    // Cell 9 ends at 200, exactly where the view starts, and is still counted as active.
    EXPECT_EQ(ShownDataIndices().front(), 9);
    lua.Run("list.NumberOfCells = 50");
    EXPECT_EQ(scroller->ScrollPosition(), 0);
}

TEST_F(UIListTest, ScriptsSeeTheListAndItsCells) {
    MakeList();
    lua.Run("list.NumberOfCells = 30; list:SetScrollPosition(45)");
    const auto answer = [this](const char* expression) { return lua.Run(std::string("return ") + expression); };
    EXPECT_FLOAT_EQ(answer("list:GetContentSize().y").As<float>(), 30 * kCellHeight);
    EXPECT_NEAR(answer("list:GetScrollPosition()").As<float>(), 45, 1e-3);
    EXPECT_FLOAT_EQ(answer("list:GetScrollSize()").As<float>(), 30 * kCellHeight - 100);
    // From 45 to 145 the view touches cells 2 to 7.
    EXPECT_EQ(answer("#list:GetActiveItems()").As<int>(), 6);
    EXPECT_EQ(answer("list:GetActiveItemByCellIndex(4).component.dataIndex").As<int>(), 4);
    // Cells 0 and 1 left the view while 5, 6 and 7 came in, so there is no spare item to hand out.
    EXPECT_TRUE(answer("list:GetCacheItem() == nil").As<bool>());
    EXPECT_TRUE(answer("list:GetActiveItemByDataIndex(20) == nil").As<bool>());
    lua.Run("cell = list:GetActiveItems()[1].component");
    EXPECT_TRUE(answer("cell.active and cell.cellIndex == 2 and cell.cellIdentifier == ''").As<bool>());
    lua.Run("cell:SetLayoutElementStatus(true); cell:RefreshCellView()");
    // Passing true takes the cell out of the layout group's hands, by way of its layout element.
    EXPECT_TRUE(scroller->GetActiveCellViewList()[0]->GetComponent<LayoutElement>()->IgnoreLayout());
}

TEST_F(UIListTest, RefreshingToNoCellsLetsTheShownOnesGo) {
    GameLog log;
    UIList& list = MakeList();
    list.m_ScrollLock = true;
    lua.Run("list.NumberOfCells = 5");
    EXPECT_THAT(ShownDataIndices(), ElementsAre(0, 1, 2, 3, 4));
    // Zero is the edge case: the shown cells must go and the content shrink to nothing, with no
    // error logged on the way.
    lua.Run("list.NumberOfCells = 0");
    EXPECT_THAT(ShownDataIndices(), IsEmpty());
    EXPECT_FLOAT_EQ(content->GetRect().height, 0);
    EXPECT_FALSE(log.HasErrors()) << log.Text();
}

TEST_F(UIListTest, ALoopRepeatsShortListsAndJumpsBackByOneCopyKeepingTheSpeed) {
    MakeList(false, 1, true);
    lua.Run("list.NumberOfCells = 3");
    // Three cells of 20 cover the view of 100 only twice more: nine cells a copy, three copies.
    EXPECT_FLOAT_EQ(content->GetRect().height, 27 * kCellHeight);
    // The list starts at the first cell of the middle copy, 9 * 20 = 180, so there is a whole copy
    // to scroll into on either side.
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 9 * kCellHeight);
    EXPECT_EQ(Look({{50, 95}, {50, 75}}), "rg");

    // The middle copy ends its view at 360; past that the position goes back by one copy, 180.
    scroller->SetScrollPosition(355);
    // One frame at 500 a second carries the view past 360. A position of 363, say, becomes 363 -
    // 180 = 183, which shows the same cells, so the jump can't be seen.
    scroller->SetVelocity({0, 500});
    RunFrame();
    EXPECT_LT(scroller->ScrollPosition(), 200);
    EXPECT_GT(scroller->ScrollPosition(), 180);
    // The jump must not stop the movement; the bound leaves room for the speed to slow a little
    // within the frame.
    EXPECT_GT(scroller->Velocity().y, 300);
    // Cell 9 is on top now, and its entry is 9 % 3 = 0.
    EXPECT_EQ(ShownDataIndices().front(), 0);
}

TEST_F(UIListTest, ALoopOfCellsWithoutSizeNeitherHangsNorBreaksThePosition) {
    MakeList(false, 1, true);
    // Cells without height can never cover the view, however often they are repeated, and a
    // content of no height leaves nothing to divide a position by. The position has to stay at 0
    // and be a number.
    lua.Run(R"(list.OnGetSize = function() return 0 end
               list.NumberOfCells = 4)");
    EXPECT_FALSE(std::isnan(scroller->ScrollPosition()));
    scroller->SetScrollPosition(10);
    EXPECT_EQ(scroller->ScrollPosition(), 0);
    EXPECT_FALSE(std::isnan(scroller->NormalizedScrollPosition()));
}

TEST_F(UIListTest, ALoopOfTinyCellsIsBoundedWithAnError) {
    GameLog log;
    MakeList(false, 1, true);
    // Four cells of 1e-6 would have to be repeated 25 million times to cover 100, so the copies
    // are limited and the limit is logged.
    lua.Run(R"(list.OnGetSize = function() return 1e-6 end
               list.NumberOfCells = 4)");
    EXPECT_TRUE(log.Contains("too small to loop"));
    EXPECT_LT(content->GetRect().height, 1);
}

TEST_F(UIListTest, ASnapOnAnInactiveOrHiddenListGivesTheInertiaBack) {
    MakeList();
    lua.Run("list.NumberOfCells = 40");
    scroller->SetScrollPosition(110);
    scroller->snapWatchOffset = 0;
    GameObject& parent = *scroller->GetTransform()->Parent()->GetGameObject();
    parent.SetActive(false);
    // A snap turns the inertia off until its tween ends. On an inactive list no tween would get
    // there, so the inertia has to be on again right after the call.
    scroller->Snap();
    EXPECT_TRUE(scroller->ScrollRect()->inertia);

    // A snap that hiding the list cuts short gives it back too, and the list snaps again once shown.
    parent.SetActive(true);
    scroller->snapping = true;
    scroller->snapVelocityThreshold = 200;
    scroller->snapTweenType = TweenType::linear;
    scroller->snapTweenTime = 0.5f;
    scroller->Snap();
    RunFrame();
    // One frame into a tween of half a second the inertia must be off; otherwise the check after
    // hiding the list would prove nothing.
    ASSERT_FALSE(scroller->ScrollRect()->inertia);
    parent.SetActive(false);
    EXPECT_TRUE(scroller->ScrollRect()->inertia);
    parent.SetActive(true);
    int snaps = 0;
    // Set only now, so the snap that was cut short can't be counted.
    scroller->scrollerSnapped = [&snaps](Handle<Tessaly>, int, int, Handle<TessalyCellView>) { ++snaps; };
    scroller->SetScrollPosition(205);
    // The speed is under the threshold of 200, which is what lets the snap begin.
    scroller->SetVelocity({0, 150});
    RunFramesFor(1);
    EXPECT_EQ(snaps, 1);
    EXPECT_TRUE(scroller->ScrollRect()->inertia);
}

TEST_F(UIListTest, ASnapEndsOnTheCellUnderTheWatchPoint) {
    MakeList();
    scroller->snapping = true;
    scroller->snapVelocityThreshold = 200;
    scroller->snapTweenType = TweenType::easeOutQuad;
    scroller->snapTweenTime = 0.2f;
    int snappedTo = -1;
    scroller->scrollerSnapped = [&snappedTo](Handle<Tessaly>, int, int dataIndex, Handle<TessalyCellView>) {
        snappedTo = dataIndex;
    };
    lua.Run("list.NumberOfCells = 40");
    scroller->SetScrollPosition(105);
    // Slower than the threshold, so the scroller snaps by itself, without a call to Snap.
    scroller->SetVelocity({0, 150});
    RunFramesFor(1);
    // The cell under the top edge is 5, which starts at 100.
    EXPECT_EQ(snappedTo, 5);
    EXPECT_NEAR(scroller->ScrollPosition(), 100, 0.01);
    EXPECT_TRUE(scroller->ScrollRect()->inertia);
}

TEST_F(UIListTest, ATweenedJumpEasesAndReportsItsTweening) {
    MakeList();
    lua.Run("list.NumberOfCells = 100");
    std::vector<bool> tweening;
    scroller->scrollerTweeningChanged = [&tweening](Handle<Tessaly>, bool is) { tweening.push_back(is); };
    scroller->JumpToDataIndex(10, 0, 0, false);
    // A jump without a tween still reports once, that it is not tweening.
    EXPECT_THAT(tweening, ElementsAre(false));
    tweening.clear();
    scroller->JumpToDataIndex(30, 0, 0, false, TweenType::linear, 0.5f);
    EXPECT_THAT(tweening, ElementsAre(true));
    RunFramesFor(0.25);
    // Halfway in time from 200 to 600 is 400. The tween covers 800 a second, so the margin of 30
    // allows for less than 0.04 s of difference.
    EXPECT_NEAR(scroller->ScrollPosition(), 400, 30);
    RunFramesFor(0.5);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 600);
    EXPECT_THAT(tweening, ElementsAre(true, false));
}

TEST_F(UIListTest, TheItemsSlideInWhileADragBlockerCoversTheList) {
    ListItemTween& tween = Attach<ListItemTween>(*item);
    tween.xForward = true;
    tween.xDistance = 40;
    UIList& list = MakeList(false, 1, false, true);
    // The blocker is a sibling of the list, found by its name, and is there before the list has
    // any cells.
    const Handle<Transform> blocker = list.GetTransform()->Parent()->Find("DragCollider");
    ASSERT_TRUE(blocker);
    lua.Run("list.NumberOfCells = 5");
    EXPECT_TRUE(blocker->GetGameObject()->ActiveSelf());
    RunFrame();
    const auto shown = scroller->GetActiveCellViewList();
    ASSERT_EQ(shown.size(), 5u);
    // Each waits 0.1 s more than the one before it, then takes 0.2 s.
    EXPECT_EQ(shown[4]->GetComponent<CanvasGroup>()->Alpha(), 0);
    RunFramesFor(0.35);
    // At about 0.35 s the first item is done, having needed 0.2 s, while the fifth has not
    // finished.
    EXPECT_EQ(shown[0]->GetComponent<CanvasGroup>()->Alpha(), 1);
    EXPECT_LT(shown[4]->GetComponent<CanvasGroup>()->Alpha(), 1);
    RunFramesFor(0.4);
    EXPECT_EQ(shown[4]->GetComponent<CanvasGroup>()->Alpha(), 1);
    // The last slide ends at 0.4 + 0.2 = 0.6 s; after that the blocker must be off, or the list
    // could not be dragged.
    EXPECT_FALSE(blocker->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Look({{50, 95}, {50, 15}}), "rr");
}

TEST(TessalyEaseTest, CurvesStartAndEndWhereTheyShould) {
    const test::FreshScene fresh;
    const struct {
        TweenType type;
        float half;
    } cases[] = {{TweenType::linear, 5},         {TweenType::easeInQuad, 2.5f},   {TweenType::easeOutQuad, 7.5f},
                 {TweenType::easeInOutCubic, 5}, {TweenType::easeInCubic, 1.25f}, {TweenType::easeOutBounce, 7.65625f}};
    // Halfway, the square gives 10 * 0.25 = 2.5 and the cube 10 * 0.125 = 1.25. The bounce is on
    // its second arc there: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625, times 10.
    for (const auto& row : cases) {
        EXPECT_NEAR(Corvex::Tessaly::Ease(row.type, 0, 10, 0), 0, 1e-4) << static_cast<int>(row.type);
        EXPECT_NEAR(Corvex::Tessaly::Ease(row.type, 0, 10, 1), 10, 1e-4) << static_cast<int>(row.type);
        EXPECT_NEAR(Corvex::Tessaly::Ease(row.type, 0, 10, 0.5f), row.half, 1e-3) << static_cast<int>(row.type);
    }
    // Worked out apart, from the in-out elastic equation with a period of 0.3.
    EXPECT_NEAR(Corvex::Tessaly::Ease(TweenType::easeInOutElastic, 0, 10, 0.4f), -0.625f, 1e-3);
    EXPECT_NEAR(Corvex::Tessaly::Ease(TweenType::easeInOutElastic, 0, 10, 0.75f), 10.078125f, 1e-3);
    // The immediate type gives the end value even at time 0, which is why it is not in the table
    // above.
    EXPECT_EQ(Corvex::Tessaly::Ease(TweenType::immediate, 0, 10, 0), 10);
    // The spring overshoots on its way.
    EXPECT_GT(Corvex::Tessaly::Ease(TweenType::spring, 0, 10, 0.5f), 10);
}

// The list without a scroller.

class PlainListTest : public UIListTest {
protected:
    // Builds a list whose items all exist at once under a plain layout box. It uses the same
    // template and script handlers as the scrolling list, so Taken works for both.
    UIListWithoutScroller& MakePlain() {
        RectTransform& box = AddRect({0, 0, 100, 100});
        Attach<VerticalLayoutGroup>(box);
        UIListWithoutScroller& plain = Attach<UIListWithoutScroller>(box);
        plain.ItemPrefab = item;
        plain.Content = &box;
        Expose("plain", plain);
        lua.Run("plain.OnItemRenderer, plain.OnDeactiveHandler = Render, Gone");
        return plain;
    }
};

TEST_F(PlainListTest, ItemsComeBackFromTheStackToTheirOldPlaces) {
    MakePlain();
    lua.Run("grown = 0; plain.GuideCallBack = function() grown = grown + 1 end; plain.NumberOfCells = 5");
    EXPECT_THAT(Taken("rendered"), ElementsAre(0, 1, 2, 3, 4));
    lua.Run("plain.NumberOfCells = 2");
    EXPECT_THAT(Taken("rendered"), ElementsAre(0, 1));
    // Items are let go from the last to the first, so entry 2 ends on top of the stack and is the
    // first to come back, followed by 3. That puts each item back in its old place.
    EXPECT_THAT(Taken("gone"), ElementsAre(4, 3, 2));
    lua.Run("plain.NumberOfCells = 4");
    EXPECT_THAT(Taken("rendered"), ElementsAre(0, 1, 2, 3));
    // The callback ran when the count rose, from 0 to 5 and from 2 to 4, but not when it fell to
    // 2.
    EXPECT_EQ(lua.Run("return grown").As<int>(), 2);
    lua.Run("plain.NumberOfCellsKeepPosition = 1");
    // The four items stay: this setter does not change what a plain list shows.
    EXPECT_EQ(lua.Run("return plain:GetActiveNumber()").As<int>(), 4);
}

TEST_F(PlainListTest, AnIndexOutsideTheItemsDeselectsAndFindsNothing) {
    Attach<BraskEngine::LuaButton>(*item);
    UIListWithoutScroller& plain = MakePlain();
    lua.Run("plain.NumberOfCells = 3; plain.SelectedIndex = 1");
    // The list hands out the items' Lua tables; the component field leads back to the native item
    // and so to its button.
    const auto buttonAt = [&plain](int index) {
        return plain.GetActiveItems()[static_cast<size_t>(index)]
            .Get<Handle<Object>>("component")
            .As<UIListItem>()
            ->GetComponent<BraskEngine::LuaButton>();
    };
    EXPECT_TRUE(buttonAt(1)->IsSelected());
    EXPECT_TRUE(lua.Run("return plain:GetActiveItemByDataIndex(7) == nil").As<bool>());
    // An index past the end is no error: it clears the mark on the old item and marks no other.
    lua.Run("plain.SelectedIndex = 9");
    EXPECT_FALSE(buttonAt(1)->IsSelected());
    lua.Run("plain.SelectedIndex = -1");
    EXPECT_EQ(plain.GetSelectedIndex(), -1);
}

TEST_F(PlainListTest, AScrollingListTurnsIntoAPlainOne) {
    UIList& list = MakeList();
    GameObject& object = *list.GetGameObject();
    lua.Run("list:ConvertToNoScroller()");
    // The old components are looked for only after a frame, which gives their removal time to take
    // effect.
    RunFrame();
    EXPECT_FALSE(object.GetComponent<UIList>());
    EXPECT_FALSE(object.GetComponent<Tessaly>());
    const Handle<UIListWithoutScroller> plain = object.GetComponent<UIListWithoutScroller>();
    ASSERT_TRUE(plain);
    // The new list takes over the same content object, so its items go where the cells were.
    EXPECT_EQ(plain->Content, content);
    Expose("plain", *plain);
    // The script functions stayed with the list that went.
    lua.Run("plain.NumberOfCells = 3");
    EXPECT_THAT(Taken("rendered"), IsEmpty());
    // Items are made although no handler was called, so the template was carried over to the new
    // list.
    EXPECT_EQ(content->GetComponentsInChildren<UIListItem>().size(), 3u);
}

TEST_F(PlainListTest, ALayoutShowsReusedItemsAgain) {
    RectTransform& box = AddRect({0, 0, 100, 100});
    UIListLayout& layout = Expose("layout", Attach<UIListLayout>(box));
    layout.ItemPrefab = item;
    layout.m_rect = &box;
    lua.Run("layout.OnItemRenderer = layout.DeleItemRenderer(Render); layout.NumberOfCells = 3");
    lua.Run("layout.NumberOfCells = 1");
    // Only active objects are counted here, so the items put aside don't show up.
    EXPECT_EQ(box.GetComponentsInChildren<UIListItem>().size(), 1u);
    lua.Run("layout.NumberOfCells = 3");
    // Each change of count renders all the shown entries again: 0 to 2, then 0 alone, then 0 to 2.
    // The items taken back into use must also be active again, as the count of three below shows.
    EXPECT_THAT(Taken("rendered"), ElementsAre(0, 1, 2, 0, 0, 1, 2));
    EXPECT_EQ(box.GetComponentsInChildren<UIListItem>().size(), 3u);
}

TEST_F(PlainListTest, ANegativeCountShowsNoItem) {
    MakePlain();
    // A negative count is tried both on an empty list and on one with items, and has to act like 0
    // in both cases.
    lua.Run("plain.NumberOfCells = -1; plain.NumberOfCells = 2; plain.NumberOfCells = -1");
    EXPECT_EQ(lua.Run("return plain:GetActiveNumber()").As<int>(), 0);

    RectTransform& box = AddRect({0, 0, 100, 100});
    UIListLayout& layout = Expose("layout", Attach<UIListLayout>(box));
    layout.ItemPrefab = item;
    layout.m_rect = &box;
    lua.Run("layout.NumberOfCells = -2; layout.NumberOfCells = 2; layout.NumberOfCells = -2");
    EXPECT_THAT(box.GetComponentsInChildren<UIListItem>(), IsEmpty());
    // The layout must still work after a negative count: asking for one entry shows exactly one.
    lua.Run("layout.NumberOfCells = 1");
    EXPECT_EQ(box.GetComponentsInChildren<UIListItem>().size(), 1u);
}

}  // namespace
