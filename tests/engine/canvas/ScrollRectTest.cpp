/*
 * Drives a ScrollRect by touch, wheel, scrollbar and direct writes, and reads back how far its
 * content has moved. With 400 of the content hidden, a normalized position p stands for a scroll
 * of (1 - p) * 400, so 0.75 is 100. The fixture starts listening after a first frame, so `reports`
 * holds nothing from the initial layout.
 */
#include "engine/canvas/controls/ScrollRect.h"

#include "engine/canvas/controls/Scrollbar.h"
#include "engine/device/Input.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/canvas/support/ControlFixture.h"

using namespace engine;
using namespace test;

namespace {

/// A view 100 high on content 500 high, at its top.
class ScrollRectTest : public ControlFixture {
protected:
    ScrollRectTest() {
        content.SetPivot({0.5f, 1});
        content.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 0, 500);
        scroll.content = &content;
        scroll.horizontal = false;
        RunFrame();
        scroll.onValueChanged += [this](Vector2 position) { reports.push_back(position.y); };
    }

    float Scrolled() const { return content.AnchoredPosition().y; }

    // Declared before `content`, whose initialiser takes it as the parent.
    ScrollRect& scroll = AddControl<ScrollRect>({0, 0, 80, 100});
    RectTransform& content = AddRect({0, 0, 80, 0}, &scroll);
    std::vector<float> reports;
};

TEST_F(ScrollRectTest, ThePositionIsRightAtOnceAndWritesAreReportedInsideTheCall) {
    EXPECT_EQ(scroll.VerticalNormalizedPosition(), 1);
    scroll.SetVerticalNormalizedPosition(0.75f);
    scroll.SetVerticalNormalizedPosition(0.75f);
    // The repeated write changes nothing and the infinite one is ignored, so a single report is
    // expected.
    scroll.SetVerticalNormalizedPosition(-Mathf::kInfinity);
    EXPECT_EQ(Scrolled(), 100);
    EXPECT_EQ(reports, std::vector{0.75f});

    // Now 200 are hidden and the scroll is still 100, which gives 1 - 100 / 200 even at zero
    // scale. No write to the position caused this, so its report comes with a later frame.
    content.SetSizeDelta({80, 300});
    scroll.GetTransform()->SetLocalScale(Vector3::Zero());
    EXPECT_EQ(scroll.VerticalNormalizedPosition(), 0.5f);
    RunFramesFor(0.1);
    EXPECT_EQ(reports, (std::vector{0.75f, 0.5f}));
}

TEST_F(ScrollRectTest, EachMovementTypeTreatsTheEndsItsOwnWay) {
    using enum ScrollRect::MovementType;
    // Unrestricted comes last because it leaves the content at -60, while a round has to start
    // from 0.
    for (const auto& [type, pulled, rested] :
         {std::tuple(Clamped, 0, 0), std::tuple(Elastic, -30, 0), std::tuple(Unrestricted, -60, -60)}) {
        scroll.movementType = type;
        Pull({40, 90}, {70, 10}, 4);  // The first step only passes the threshold.
        // Three steps of 20 count, so the pull is 60 past the top: clamped shows none of it,
        // elastic half, unrestricted the whole.
        EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1 - pulled / 400.0f, 0.001);
        // One long frame with the finger at rest lets the speed die before the release.
        FrameLoop::RunFrame(1);
        TouchUp({70, 10});
        RunFramesFor(1.5);
        EXPECT_NEAR(Scrolled(), rested, 0.02);
        EXPECT_EQ(scroll.velocity, Vector2::Zero());
        EXPECT_EQ(content.AnchoredPosition().x, 40);
    }
}

TEST_F(ScrollRectTest, AFlingCoastsUntilItIsCaught) {
    Fling({40, 10}, {40, 70}, 6);
    const float released = Scrolled();
    RunFramesFor(0.2);
    EXPECT_GT(Scrolled(), released + 40);
    // Read before the tap, so the touch has to stop the content within its own frame.
    const float caught = Scrolled();
    Tap({40, 50});
    RunFramesFor(0.2);
    EXPECT_EQ(Scrolled(), caught);
}

TEST_F(ScrollRectTest, AListenerMayJumpInTheMiddleOfADrag) {
    scroll.onValueChanged += [&](Vector2) {
        // The third step brings the scroll to 40 and the jump takes it to 240. The report of that
        // jump falls outside this range, which ends the recursion. The last step then adds 20.
        if (Scrolled() > 30 && Scrolled() < 200) {
            scroll.SetVerticalNormalizedPosition(1 - (Scrolled() + 200) / 400);
        }
    };
    Pull({40, 10}, {40, 90}, 4);
    EXPECT_NEAR(Scrolled(), 260, 0.01);
    EXPECT_LT(scroll.velocity.y, 1001) << "the jump is no movement";
}

TEST_F(ScrollRectTest, TheScrollbarAndTheWheelMoveItAndTheScrollbarFollows) {
    Scrollbar& bar = AddControl<Scrollbar>({90, 0, 10, 100});
    bar.SetDirection(Scrollbar::Direction::BottomToTop);
    bar.SetHandleRect(AddImage({}, Color::Red(), &bar).GetRectTransform());
    scroll.SetVerticalScrollbar(&bar);
    scroll.verticalScrollbarVisibility = ScrollRect::ScrollbarVisibility::AutoHide;
    EXPECT_EQ(Look({{95, 81}, {95, 78}}), "rw");

    Tap({95, 10});
    EXPECT_NEAR(Scrolled(), 100, 0.01) << "one page";
    // The handle now spans 60 to 80 and has 80 of travel, so 20 pixels are a quarter of the 400.
    Fling({95, 65}, {95, 45});
    EXPECT_NEAR(Scrolled(), 200, 0.01);
    // The wheel event carries no position, so the pointer is put over the view first.
    Input::Post(MouseMoveEvent{{40, 50}});
    Input::Post(WheelEvent{{0, -2}});
    RunFrame();
    EXPECT_NEAR(bar.GetValue(), 1 - 260.0f / 400, 0.001);

    content.SetSizeDelta({80, 50});
    RunFramesFor(1.5);
    EXPECT_NEAR(Scrolled(), 0, 0.02);
    EXPECT_FALSE(bar.GetGameObject()->ActiveSelf());
}

}  // namespace
