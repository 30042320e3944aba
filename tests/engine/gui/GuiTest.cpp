/*
 * Tests immediate-mode controls, windows, scroll views and layout by putting a lambda into a
 * component's OnGUI, then checking pixels, returned values or the log. Gui rectangles count y down
 * from the top, while Look, Tap, Drag and Fling count it up from the bottom: on the screen 100
 * high, a tap at y = 90 lands at Gui y = 10. Look returns one letter for each point, such as r for
 * red and k for black. The lambda runs anew on each pass, so tests that collect rectangles clear
 * their list first.
 */
#include "engine/gui/Gui.h"

#include "engine/canvas/drawing/UIMaterials.h"
#include "engine/graphics/Material.h"
#include "engine/gui/GuiLayout.h"

#include "engine/base/Error.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Texture2D.h"
#include "tests/engine/canvas/support/CanvasFixture.h"
#include "tests/engine/canvas/support/Gestures.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace test;

namespace {

// Forwards OnGUI to an action that a test can replace between frames. With an empty action it
// draws nothing.
class GuiPanel : public Behaviour {
    BRASK_CLASS(GuiPanel, Behaviour)

public:
    Action<> draw;

protected:
    void OnGUI() override { draw(); }
};

void GuiPanel::Describe(ClassBuilder<GuiPanel>& /*type*/) {}

class GuiTest : public CanvasFixture {
protected:
    // Refers into the panel itself, so assigning to it changes what the next OnGUI runs. The
    // canvas can be used here because the base fixture is constructed before this member.
    Action<>& draw = Attach<GuiPanel>(*canvas).draw;
};

TEST_F(GuiTest, ShapesAreDrawnInOrderFromTheTopLeftAndOnlyWhileAskedFor) {
    AddImage({0, 0, 100, 100}, Color::Blue());
    const Handle<Texture2D> yellow = MakeSprite({"y"}).GetTexture();
    draw = [&] {
        Gui::Box({0, 0, 60, 60}, "", {.background = Color::Red()});
        Gui::Label({0, 0, 60, 60}, "■",
                   {.fontSize = 40, .alignment = TextAnchor::MiddleCenter, .textColor = Color::Green()});
        Gui::DrawTexture({50, 0, 20, 10}, yellow);
    };
    // In Gui terms the points are (2, 2) on the box beside the glyph, (30, 30) on the glyph, (55,
    // 5) where the texture covers the box, and (30, 70) below the box, where the image shows.
    EXPECT_EQ(Look({{2, 98}, {30, 70}, {55, 95}, {30, 30}}), "rgyb");
    draw = nullptr;
    EXPECT_EQ(Look({{2, 98}}), "b");
    EXPECT_THROW(Gui::Label({}, "outside"), Error);
}

TEST_F(GuiTest, TapsAndKeysReachOneControlOnce) {
    Screen::SetDisplaySize(300, 100);
    std::string clicks;
    bool isOn = false;
    std::string ticket = "票";
    draw = [&] {
        Gui::Box({100, 0, 200, 100}, "<b>Overlay</b> 重连");
        clicks += Gui::Button({0, 0, 50, 30}, "Load") ? "a" : "";
        clicks += Gui::Button({0, 0, 100, 30}, "", GuiStyle()) ? "b" : "";
        isOn = Gui::Toggle({0, 40, 100, 20}, isOn, "Toggle");
        ticket = Gui::TextField({0, 70, 100, 30}, ticket);
    };
    // Both buttons cover the first tap and the one drawn first takes it, giving "a". The second
    // tap lies right of "Load", which is 50 wide, and reaches the other button. The fling starts
    // on a button and ends on the toggle, and must work neither: a toggle by the fling would be
    // undone by the tap after it, leaving isOn false.
    Tap({10, 90});
    Tap({80, 90});
    Fling({10, 90}, {10, 50});
    Tap({10, 50});
    EXPECT_EQ(clicks, "ab");
    EXPECT_TRUE(isOn);

    // Without focus the typed text goes nowhere. The tap at Gui y = 90 focuses the field, "ab" is
    // appended and Backspace removes the b. Return ends the editing, so the second "lost" is
    // ignored too.
    TypeText("lost");
    Tap({90, 10});
    TypeText("ab");
    PressKey(KeyCode::Backspace);
    Stage::Screenshot("immediate");
    PressKey(KeyCode::Return);
    TypeText("lost");
    EXPECT_EQ(ticket, "票a");
}

TEST_F(GuiTest, AScrollViewClipsAndADragInItIsNoClick) {
    Vector2 scroll;
    int clicks = 0;
    draw = [&] {
        scroll = Gui::BeginScrollView({0, 20, 100, 60}, scroll, {100, 90});
        clicks += Gui::Button({0, 0, 90, 70}, "", {.background = Color::Red()}) ? 1 : 0;
        Gui::EndScrollView();
    };
    // The view covers Gui y 20 to 80. The button is 70 high and would reach y = 90, but the last
    // point, at y = 85, is clipped. The tap there must miss as well.
    EXPECT_EQ(Look({{50, 85}, {50, 25}, {50, 15}}), "krk");
    Tap({50, 15});
    // The finger moves 45 up, but the content is 90 high in a view of 60, so the scroll stops at
    // 30. The press began on the button and still must not count as a click. Scrolled by 30, the
    // button ends at Gui y = 60, between the last two points looked at.
    Fling({50, 30}, {50, 75}, 3);
    EXPECT_EQ(scroll, Vector2(0, 30));
    EXPECT_EQ(Look({{50, 85}, {50, 45}, {50, 35}}), "krk");
    Tap({50, 70});
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, TheScrollMarksLieOverTheContentAndAnEndMustMatchItsScrollView) {
    draw = [&] {
        Gui::BeginScrollView({0, 0, 100, 100}, {}, {100, 400});
        Gui::Box({0, 0, 100, 400}, "", {.background = Color::Red()});
        Gui::EndScrollView();
    };
    // The mark, a quarter of the view high at the right edge, is half white over the red.
    EXPECT_EQ(Look({{50, 50}, {98, 95}}), "r?");

    // The unmatched end happens inside OnGUI, so the error is looked for in the log. The capture
    // has to exist before the frame runs.
    const LogCapture log;
    draw = [&] { Gui::Window(1, {0, 0, 50, 50}, [](int) { Gui::EndScrollView(); }, "W"); };
    RunFrame();
    EXPECT_TRUE(log.Contains("EndScrollView needs a BeginScrollView before it")) << log.Text();
}

TEST_F(GuiTest, AWindowFitsItsLaidOutContentsAndMovesByItsStrip) {
    Rect window(10, 10, 80, 0);
    Rect returned;
    int drawnId = 0;
    const Action<int> contents = [&](int id) {
        drawnId = id;
        Gui::DragWindow({0, 0, 80, 20});
        GuiLayout::Box("", {.background = Color::Red(), .fixedHeight = 20});
        GuiLayout::Box("", {.background = Color::Green(), .fixedHeight = 10});
    };
    draw = [&] { returned = Gui::Window(7, window, contents, "W", {.background = Color::Blue()}); };
    // Title strip 20, padding 6: the boxes lie at 30..50 and 54..64 from the top, the frame ends at 70.
    EXPECT_EQ(Look({{12, 88}, {50, 60}, {50, 48}, {50, 41}, {50, 25}, {5, 60}}), "brbgkk");
    EXPECT_EQ(drawnId, 7);
    // The height given was 0 and grew to 60: 20 for the strip, 20 and 10 for the boxes, 4 between
    // them and 6 of padding below.
    EXPECT_EQ(returned, Rect(10, 10, 80, 60));

    // Now the result is stored back, which is what lets the window move: the caller keeps its
    // place. The drag goes 20 left and 20 down, and down adds to Gui y, so (10, 10) becomes (-10,
    // 30).
    draw = [&] { window = Gui::Window(7, window, contents, "W", {.background = Color::Blue()}); };
    Drag({50, 85}, {30, 65});
    EXPECT_EQ(window, Rect(-10, 30, 80, 60));
    EXPECT_EQ(Look({{5, 40}, {5, 20}}), "rg");
    EXPECT_THROW(Gui::DragWindow({}), Error);
}

TEST_F(GuiTest, AWindowTakesTheTapsOnItFromControlsOutsideItDrawnBefore) {
    std::string clicks;
    draw = [&] {
        clicks += Gui::Button({0, 0, 100, 100}, "", GuiStyle()) ? "under" : "";
        Gui::Window(3, {0, 0, 50, 50}, [&](int) { clicks += GuiLayout::Button("In") ? "in" : ""; }, "W");
    };
    // This frame draws the window once before the first tap. The taps then land on the window's
    // button, on its title strip, where nothing may be clicked, and beside the window, where the
    // large button gets it.
    RunFrame();
    Tap({15, 65});
    Tap({15, 95});
    EXPECT_EQ(clicks, "in");
    Tap({80, 20});
    EXPECT_EQ(clicks, "inunder");
}

TEST_F(GuiTest, LayoutPlacesColumnsRowsSpacesAndFixedSizes) {
    std::vector<Rect> places;
    draw = [&] {
        places.clear();
        places.push_back(GuiLayout::GetRect({10, 10}));
        GuiLayout::Space(6);
        GuiLayout::BeginHorizontal();
        places.push_back(GuiLayout::GetRect({20, 5}));
        GuiLayout::BeginVertical();
        places.push_back(GuiLayout::GetRect({10, 10}));
        places.push_back(GuiLayout::GetRect({10, 10}));
        GuiLayout::EndVertical();
        places.push_back(GuiLayout::GetRect({5, 5}, {.width = 30}));
        GuiLayout::EndHorizontal();
        places.push_back(GuiLayout::GetRect({5, 5}));
    };
    RunFrame();
    const float s = GuiLayout::kSpacing;
    // With a spacing of 4 the row starts at 10 + 4 + 6 + 4 = 24, because Space is an entry with
    // spacing on both sides. The inner column is 10 + 4 + 10 = 24 high and sets the height of the
    // row, so the last rectangle lies at 24 + 24 + 4 = 52. The fixed width of 30 replaces the 5
    // asked for.
    const std::vector<Rect> expected = {
        {0, 0, 10, 10},
        {0, 10 + s + 6 + s, 20, 5},
        {20 + s, 24, 10, 10},
        {20 + s, 24 + 10 + s, 10, 10},
        {20 + s + 10 + s, 24, 30, 5},
        {0, 24 + 24 + s, 5, 5},
    };
    EXPECT_EQ(places, expected);

    const LogCapture log;
    draw = [] { GuiLayout::EndHorizontal(); };
    RunFrame();
    EXPECT_TRUE(log.Contains("EndHorizontal does not match"));
    EXPECT_THROW(GuiLayout::Space(1), Error);
}

TEST_F(GuiTest, AWrappedLabelInANarrowColumnTakesTheHeightOfItsLines) {
    std::vector<Rect> places;
    draw = [&] {
        places.clear();
        GuiLayout::BeginArea({0, 0, 30, 100});
        GuiLayout::Label("ab");
        places.push_back(GuiLayout::GetRect({5, 5}));
        GuiLayout::EndArea();
        GuiLayout::BeginArea({40, 0, 30, 100});
        GuiLayout::Label("ab ab ab");
        places.push_back(GuiLayout::GetRect({5, 5}));
        GuiLayout::EndArea();
    };
    RunFrame();
    // Three words of which one fits a line: three lines where one word gives one.
    const float line = places[0].y - GuiLayout::kSpacing;
    EXPECT_GT(line, 0);
    // Both areas start at the top, so the y of the rectangle after a label, less the spacing, is
    // the label's height. Half a line of tolerance still tells three lines from two or four.
    EXPECT_NEAR(places[1].y - GuiLayout::kSpacing, 3 * line, line / 2);
}

// A laid out scroll view learns the height of its content only by drawing it. On the first look
// there is none to scroll over, so the 100 asked for drops to 0; on the second the content is
// known and the limit is 34 - 20 = 14.
TEST_F(GuiTest, AnAreaFillsItsColumnAndALaidOutScrollViewKnowsItsContentFromThePassBefore) {
    Vector2 scroll(0, 100);
    draw = [&] {
        GuiLayout::BeginArea({50, 0, 40, 60}, {.background = Color::Blue()});
        GuiLayout::Box("", {.background = Color::Red(), .fixedHeight = 10});
        scroll = GuiLayout::BeginScrollView(scroll, {.height = 20});
        GuiLayout::Box("", {.background = Color::Green(), .fixedHeight = 15});
        GuiLayout::Box("", {.background = Color(1, 1, 0), .fixedHeight = 15});
        GuiLayout::EndScrollView();
        GuiLayout::EndArea();
    };
    // The view lies at 14..34 from the top: the green box in it, the rest of the area blue.
    EXPECT_EQ(Look({{51, 95}, {89, 95}, {92, 95}, {70, 80}, {70, 60}, {70, 45}}), "rrkgbb");
    EXPECT_EQ(scroll, Vector2(0, 0));
    scroll = {0, 100};
    // Now its content is known to be 34 high, so the view scrolls 14 at most and shows the yellow box.
    EXPECT_EQ(Look({{70, 70}}), "y");
    Stage::Screenshot("layout");
    EXPECT_EQ(scroll, Vector2(0, 14));
}

TEST_F(GuiTest, TheDrawingColourTintsAndAMaterialDrawsATexture) {
    const Handle<Texture2D> yellow = MakeSprite({"y"}).GetTexture();
    draw = [&] {
        const Color before = Gui::GetColor();
        Gui::SetColor(Color::Red());
        Gui::Box({0, 0, 20, 20}, "", {.background = Color::White()});
        // The drawing colour stays in force for later calls, so it has to be put back before the
        // next box, which would otherwise be tinted red.
        Gui::SetColor(before);
        Gui::Box({20, 0, 20, 20}, "", {.background = Color::White(), .backgroundTexture = yellow});
        Gui::DrawTexture({40, 0, 20, 20}, yellow, &UIMaterials::SoftMask());
    };
    // The mask's shader paints white wherever the texture is opaque.
    EXPECT_EQ(Look({{10, 90}, {30, 90}, {50, 90}}), "ryw");
}

}  // namespace
