/*
 * Checks the on-screen stick from touch to drawn picture: real touches go through the event
 * system, while DragTo hands the view single steps where only the arithmetic matters. The view's
 * begin, drag and end events are written to a list, and its public fields show the state between
 * steps. All positions are measured from the pivot at (50, 50), and Offset is that distance times
 * 0.01, without the limit that holds the knob. The later tests cover two neighbours of the stick,
 * a button that passes its touches on to it and a zone that reports the pointer.
 */
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/math/support/Near.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/input/OnlyCollide.h"
#include "ui/joystick/JoystickKeepRun.h"
#include "ui/joystick/JoystickSpecialBtn.h"
#include "ui/joystick/JoystickView.h"

using namespace engine;
using namespace test;
using testing::ElementsAre;

namespace {

/// A stick whose area fills the screen, with its pivot in the middle: blue ring, red knob of 10 pixels, green arrow.
class JoystickViewTest : public UiFixture {
protected:
    // The view already exists here, since its member initialiser runs before this body. The
    // handlers are bound before the first frame and any touch, so the list misses no event.
    JoystickViewTest() {
        view.BeginDragAction += Bind(lua.Manager().lua(), [this](PointerEventData&) { actions.push_back("begin"); });
        view.DragAction += Bind(lua.Manager().lua(), [this](PointerEventData&, float distance) {
            actions.push_back("drag " + ToText(distance));
        });
        view.EndDragAction += Bind(lua.Manager().lua(), [this](PointerEventData&) { actions.push_back("end"); });
        RunFrame();
    }

    JoystickView& MakeView() {
        OnlyCollide& area = Add<OnlyCollide>({0, 0, 100, 100});
        area.GetGameObject()->SetActive(false);  // the view wakes once its fields are set
        JoystickView& made = Expose("view", Attach<JoystickView>(area));
        made.ControllerView = area.GetRectTransform();
        made.MaxRadius = 20;
        made.InitAlpha = 0.5f;
        // The ring is added before the knob and the knob before the arrow, so each is drawn over
        // the one before. The pixel checks rely on the knob hiding the ring.
        made.BigCircle = Centred(AddImage({0, 0, 60, 60}, Color::Blue(), &area));
        made.SmallCircle = Centred(AddImage({0, 0, 10, 10}, Color::Red(), &area));
        Image& arrow = AddImage({0, 0, 4, 4}, Color::Green(), &area);
        arrow.GetGameObject()->SetActive(false);
        made.ArrowRoot = arrow.GetTransform();
        area.GetGameObject()->SetActive(true);
        return made;
    }

    // With both anchors in the middle of the area, an anchored position is the distance from the
    // pivot: a knob at (20, 0) is drawn round the screen point (70, 50).
    static Handle<RectTransform> Centred(Image& image) {
        RectTransform& rect = *image.GetRectTransform();
        rect.SetAnchorMin({0.5f, 0.5f});
        rect.SetAnchorMax({0.5f, 0.5f});
        rect.SetAnchoredPosition(Vector2::Zero());
        return &rect;
    }

    /// A drag step as the event system would send it, at a screen point.
    void DragTo(Vector2 screen) {
        // No touch is pressed and no drag threshold has to be passed, so each call is exactly one
        // OnDrag.
        PointerEventData event;
        event.position = screen;
        view.OnDrag(event);
    }

    JoystickView& view = MakeView();
    std::vector<std::string> actions;
};

TEST_F(JoystickViewTest, TheKnobFollowsATouchUpToItsRingAndComesBack) {
    TouchDown({50, 50});
    EXPECT_TRUE(view.IsJoyStickStart);
    EXPECT_EQ(view.TouchID, 0);
    RunFrame();
    EXPECT_THAT(Stage::Pixel(50, 50), LooksLike(Color(0.5f, 0, 0.25f), 10));  // half red over half blue

    // The touch ends 40 to the right. The knob stops at the radius of 20 and covers x 65 to 75, so
    // the point at 75 already shows the ring. DragDistance and Offset still count the full 40.
    for (const float x : {60.f, 70.f, 80.f, 90.f}) {
        TouchMove({x, 50});
    }
    EXPECT_TRUE(view.IsDrag);
    EXPECT_EQ(Look({{70, 50}, {50, 50}, {75, 50}}), "rbb");  // knob held at the 20-pixel ring, rings opaque
    Stage::Screenshot("joystick-drag");
    EXPECT_FLOAT_EQ(view.DragDistance, 40);
    EXPECT_FLOAT_EQ(view.DragAngle, 90);
    EXPECT_THAT(view.Offset(), IsNear(Vector2(0.4f, 0)));
    EXPECT_FLOAT_EQ(view.ArrowRoot->EulerAngles().z, 270);
    EXPECT_TRUE(view.ArrowRoot->GetGameObject()->ActiveSelf());

    // Only 12 from the pivot, within the radius, so the knob sits right under the finger.
    TouchMove({50, 62});
    EXPECT_EQ(Look({{50, 62}, {70, 50}}), "rb");

    TouchUp({50, 62});
    RunFrame();
    EXPECT_THAT(Stage::Pixel(50, 50), LooksLike(Color(0.5f, 0, 0.25f), 10));
    // The knob has left this point, so only the ring shows, at half alpha over black. At the
    // centre the knob lies over it and halves the blue again, to 0.25.
    EXPECT_THAT(Stage::Pixel(50, 62), LooksLike(Color(0, 0, 0.5f), 10));
    EXPECT_FALSE(view.ArrowRoot->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(view.IsJoyStickStart);
    EXPECT_EQ(view.TouchID, -1);
    EXPECT_THAT(view.Offset(), IsNear(Vector2(0, 0.12f)));  // kept for the keep-run lock
    ASSERT_GE(actions.size(), 3u);
    EXPECT_EQ(actions.front(), "begin");
    EXPECT_EQ(actions.back(), "end");
}

TEST_F(JoystickViewTest, DragStepsGiveAngleArrowAndOffset) {
    struct Case {
        Vector2 screen;
        float angle;
        float arrowZ;
        Vector2 knob;
    };
    // The angle is counted from straight up and is the same on both sides, so left and right both
    // give 90. The arrow tells them apart: it turns by the angle on the left and by 360 minus the
    // angle on the right. For (80, 90) the step is (30, 40) with length 50: the angle is atan(30 /
    // 40) = 36.87, the arrow stands at 323.13, and the knob is cut to 20 / 50 of the step, (12,
    // 16).
    for (const auto& [screen, angle, arrowZ, knob] : {
             Case{{50, 10}, 180, 180, {0, -20}},
             Case{{50, 90}, 0, 0, {0, 20}},
             Case{{40, 50}, 90, 90, {-10, 0}},
             Case{{80, 90}, 36.8699f, 323.1301f, {12, 16}},
         }) {
        DragTo(screen);
        EXPECT_NEAR(view.DragAngle, angle, 1e-3) << screen.x << ", " << screen.y;
        EXPECT_NEAR(view.ArrowRoot->EulerAngles().z, arrowZ, 1e-3);
        EXPECT_THAT(view.SmallCircle->AnchoredPosition(), IsNear(knob));
        EXPECT_THAT(view.Offset(), IsNear((screen - Vector2(50, 50)) * 0.01f));
    }
    view.OnEndDrag(*std::make_shared<PointerEventData>());
    EXPECT_THAT(view.Offset(), IsNear(Vector2(0.3f, 0.4f)));
    // Locking keeps the length of the last offset and turns it straight up: (0.3, 0.4) has length
    // 0.5 and becomes (0, 0.5). This works only because the end of the drag leaves the offset in
    // place.
    lua.Run("view:LockPosition()");
    EXPECT_THAT(lua.Eval<Vector2>("view.Offset"), IsNear(Vector2(0, 0.5f)));
}

TEST_F(JoystickViewTest, ADragAtThePivotOnlyZeroesTheOffset) {
    DragTo({60, 50});
    actions.clear();
    // A step of zero length has no direction. The knob, the angle and the arrow's owner are
    // therefore left as the previous step set them, no drag event is raised, and just the offset
    // goes to zero.
    DragTo({50, 50});
    EXPECT_THAT(view.Offset(), IsNear(Vector2::Zero()));
    EXPECT_THAT(view.SmallCircle->AnchoredPosition(), IsNear(Vector2(10, 0)));
    EXPECT_FLOAT_EQ(view.DragAngle, 90);
    EXPECT_TRUE(actions.empty());
}

TEST_F(JoystickViewTest, DisablingFreesTheTouchButLeavesTheKnob) {
    view.ShowArrow(false);  // a fresh view takes the arrow as hidden already
    EXPECT_FALSE(view.ArrowRoot->GetGameObject()->ActiveSelf());
    Pull({50, 50}, {65, 50}, 3);
    // Disabling in mid-drag gives up the touch but moves nothing: the knob stays at 15, where the
    // finger had pulled it. Reset is what brings the knob and the offset back and hides the arrow.
    view.SetEnabled(false);
    EXPECT_FALSE(view.IsDrag);
    EXPECT_EQ(view.TouchID, -1);
    EXPECT_THAT(view.SmallCircle->AnchoredPosition(), IsNear(Vector2(15, 0)));
    lua.Run("view:Reset()");
    EXPECT_THAT(view.SmallCircle->AnchoredPosition(), IsNear(Vector2::Zero()));
    EXPECT_THAT(view.Offset(), IsNear(Vector2::Zero()));
    EXPECT_FALSE(view.ArrowRoot->GetGameObject()->ActiveSelf());
    // The finger was still down for the event system, so it is lifted before the test ends.
    TouchUp({65, 50});
}

TEST_F(JoystickViewTest, TheSpecialButtonPassesTouchesOnAndCallsAtMostOnceACooldown) {
    auto& button = Expose("button", AddControl<JoystickSpecialBtn>({0, 0, 20, 20}));
    button.m_view = &view;
    lua.Run("button:SetLuaCallBack(Noting('special'), owner)");
    // The three taps come at about 0, 0.3 and 0.6 seconds. The second falls within the cooldown of
    // the first and the third after it, which gives two calls.
    Tap({10, 10});
    EXPECT_EQ(view.TouchID, -1);
    RunFramesFor(0.3);
    Tap({10, 10});
    RunFramesFor(0.3);
    Tap({10, 10});
    EXPECT_THAT(Calls(), ElementsAre("special(owner)", "special(owner)"));

    Pull({10, 10}, {40, 10}, 3);
    EXPECT_TRUE(view.IsDrag);
    // The wait outlasts the cooldown, so a call held back at the release can only be due to the
    // drag.
    RunFramesFor(0.6);
    TouchUp({40, 10});
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(view.TouchID, -1);
}

TEST_F(JoystickViewTest, AFailingTapFunctionStillLetsTheStickGo) {
    auto& button = Expose("button", AddControl<JoystickSpecialBtn>({0, 0, 20, 20}));
    button.m_view = &view;
    lua.Run("button:SetLuaCallBack(function() error('broken tap') end, owner)");
    LogCapture log;
    // The Lua error is logged and goes no further. The release must still reach the stick, or it
    // would keep the touch's number and stay started.
    Tap({10, 10});
    EXPECT_TRUE(log.Contains("broken tap"));
    EXPECT_FALSE(view.IsJoyStickStart);
    EXPECT_EQ(view.TouchID, -1);
}

TEST_F(JoystickViewTest, TheKeepRunZoneReportsThePointer) {
    std::vector<bool> inside;
    const auto owner = lua.Manager().lua();
    // The event belongs to the class and not to one zone, so a handler can be bound before the
    // zone is made.
    JoystickKeepRun::KeepAreaChanged += Bind(owner, [&inside](bool in) { inside.push_back(in); });
    AddControl<JoystickKeepRun>({40, 80, 20, 20});
    // The zone spans y 80 to 100. The pull starts below it and ends inside, and the release at
    // (50, 50) is outside again, so the pointer is reported in once and out once.
    Pull({50, 50}, {50, 90}, 4);
    TouchUp({50, 50});
    EXPECT_THAT(inside, ElementsAre(true, false));
}

}  // namespace
