/*
 * Checks how layout groups place their children and how a fitter follows its content. Tests change
 * a setting, a size or the order of children and compare the result as a string of rectangles from
 * Places, which runs a frame first so that pending layout is done. Those rectangles count from the
 * group's upper left corner, with y downward. The last test also rebuilds without a frame and
 * checks that the rebuild queue empties again.
 */
#include "engine/base/Format.h"
#include "engine/canvas/CanvasUpdateRegistry.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/layout/ContentSizeFitter.h"
#include "engine/canvas/layout/GridLayoutGroup.h"
#include "engine/canvas/layout/LayoutRebuilder.h"
#include "engine/canvas/layout/LinearLayoutGroups.h"
#include "tests/engine/canvas/support/CanvasFixture.h"

using namespace engine;
using namespace test;

namespace {

class LayoutTest : public CanvasFixture {
protected:
    LayoutElement& AddWidths(const Component& group, float min, float preferred, float flexible) {
        LayoutElement& element = Add<LayoutElement>({0, 0, 10, 10}, &group);
        element.SetMinWidth(min);
        element.SetPreferredWidth(preferred);
        element.SetFlexibleWidth(flexible);
        return element;
    }

    /// Runs a frame, and gives "left,top,width,height" of each active child.
    static std::string Places(const Component& group) {
        RunFrame();
        const Rect outer = group.GetComponent<RectTransform>()->GetRect();
        std::string places;
        for (const Transform* child : group.GetTransform()->Children()) {
            const Rect own = child->As<RectTransform>()->GetRect();
            // This is the child's pivot measured from the group's pivot, while own is measured
            // from the child's pivot. Their sum less the group's left edge gives the left
            // distance; the top one is subtracted the other way round because y grows upward here.
            const Vector3 pivot = child->LocalPosition();
            if (child->GetGameObject()->ActiveSelf()) {
                places += Format("{0},{1},{2},{3} ", pivot.x + own.x - outer.x, outer.YMax() - pivot.y - own.YMax(),
                                 own.width, own.height);
            }
        }
        return places;
    }
};

TEST_F(LayoutTest, ARowGivesMinimumsThenPreferredSizesThenSharesTheRest) {
    auto& row = Add<HorizontalLayoutGroup>({0, 0, 100, 20});
    row.SetChildForceExpandWidth(false);
    row.SetPadding({2, 4, 1, 3});
    row.SetSpacing(4);
    AddWidths(row, 10, 30, 1);
    AddWidths(row, 20, 20, 3);
    // Padding and spacing take 10 of each width. 20 leaves less than the minimums of 30, so the
    // children keep 10 and 20 and overflow. 50 leaves 40, halfway from the minimums to the
    // preferred 50, so the first gets 10 + 20 / 2. 100 leaves 40 beyond the preferred sizes,
    // shared 1 to 3.
    const std::pair<float, const char*> cases[] = {
        {20, "2,1,10,16 16,1,20,16 "}, {50, "2,1,20,16 26,1,20,16 "}, {100, "2,1,40,16 46,1,50,16 "}};
    for (const auto& [width, places] : cases) {
        row.GetRectTransform()->SetSizeDelta({width, 20});
        EXPECT_EQ(Places(row), places);
    }
}

TEST_F(LayoutTest, AColumnAlignsChildrenThatKeepTheirSizesAndFollowsTheirChanges) {
    auto& column = Add<VerticalLayoutGroup>({0, 0, 100, 100});
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandHeight(false);
    column.SetChildAlignment(TextAnchor::LowerCenter);
    RectTransform& first = AddRect({0, 0, 20, 10}, &column);
    LayoutElement& second = Add<LayoutElement>({0, 0, 40, 30}, &column);
    EXPECT_EQ(Places(column), "40,60,20,10 30,70,40,30 ");

    first.SetAsLastSibling();
    EXPECT_EQ(Places(column), "30,60,40,30 40,90,20,10 ");
    first.GetGameObject()->SetActive(false);
    EXPECT_EQ(Places(column), "30,70,40,30 ");
    // An ignored child keeps its last place but takes no room, so the other one is laid out at the
    // bottom as if alone.
    second.SetIgnoreLayout(true);
    first.GetGameObject()->SetActive(true);
    EXPECT_EQ(Places(column), "30,70,40,30 40,90,20,10 ");
    first.SetSizeDelta({20, 50});
    EXPECT_EQ(Places(column), "30,70,40,30 40,50,20,50 ");
}

TEST_F(LayoutTest, AGridFillsFromItsCornerAlongItsAxis) {
    using Grid = GridLayoutGroup;
    auto& grid = Add<Grid>({0, 0, 70, 100});
    // Two cells and their gap are exactly 70 wide, so the third child starts a second row.
    grid.SetCellSize({30, 10});
    grid.SetSpacing({10, 5});
    for (int i = 0; i < 3; ++i) {
        AddRect({}, &grid);
    }
    EXPECT_EQ(Places(grid), "0,0,30,10 40,0,30,10 0,15,30,10 ");
    EXPECT_EQ(grid.PreferredHeight(), 25);
    // The corner turns the order round within the 25 high block of cells; the block itself stays
    // at the top.
    grid.SetStartCorner(Grid::Corner::LowerRight);
    EXPECT_EQ(Places(grid), "40,15,30,10 0,15,30,10 40,0,30,10 ");
    grid.SetStartCorner(Grid::Corner::UpperLeft);
    grid.SetStartAxis(Grid::Axis::Vertical);
    grid.SetConstraint(Grid::Constraint::FixedRowCount);
    EXPECT_EQ(Places(grid), "0,0,30,10 0,15,30,10 40,0,30,10 ");
}

TEST_F(LayoutTest, AFitterFollowsWrappedTextThroughNestedGroupsAndThenRests) {
    auto& outer = Add<VerticalLayoutGroup>({0, 0, 60, 5});
    outer.SetPadding({10, 10, 3, 4});
    Attach<ContentSizeFitter>(outer).SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto& text = Add<TextGraphic>({}, &Add<VerticalLayoutGroup>({}, &outer));
    text.SetFontSize(20);
    text.SetText("一二");
    RunFrame();
    const float line = text.PreferredHeight();
    EXPECT_EQ(outer.GetRectTransform()->GetRect().height, line + 7);

    text.SetText("一二三四五");
    // The padding leaves 40 units, room for two characters, so five take three lines. The rebuild
    // gives the new height without waiting for a frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*outer.GetRectTransform());
    EXPECT_NEAR(outer.GetRectTransform()->GetRect().height, 3 * line + 7, 2);
    // The element's 13 takes the place of the text's own height, and 7 of padding makes 20.
    Attach<LayoutElement>(text).SetPreferredHeight(13);
    RunFrame();
    EXPECT_EQ(outer.GetRectTransform()->GetRect().height, 20);
    // A layout that kept marking itself for rebuild would still be queued after this frame, in
    // which nothing changed.
    RunFrame();
    EXPECT_TRUE(CanvasUpdateRegistry::LayoutRebuildQueue().empty());
}

}  // namespace
