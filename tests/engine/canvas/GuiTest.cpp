/*
 * Checks the immediate-mode controls by drawing them inside OnGUI and then reading pixels or
 * sending gestures. GuiPanel passes its OnGUI call on to an Action, which each test fills with its
 * own drawing code. Gui rectangles count y down from the top left, while probes and taps count it
 * up from the bottom, so a rectangle at y 20 starts at height 80. Toggle, text and scroll state
 * lives in the test's locals, passed in and stored back on each call.
 */
#include "engine/canvas/immediate/Gui.h"

#include "engine/base/Error.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Texture2D.h"
#include "tests/engine/canvas/support/CanvasFixture.h"
#include "tests/engine/canvas/support/Gestures.h"
#include "tests/engine/graphics/support/Stage.h"

using namespace engine;
using namespace test;

namespace {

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
    Tap({10, 90});
    Tap({80, 90});
    // Pressed on the button and let go over the toggle, this clicks neither. Had the toggle
    // flipped here, the next tap would turn it off again.
    Fling({10, 90}, {10, 50});
    Tap({10, 50});
    EXPECT_EQ(clicks, "ab");
    EXPECT_TRUE(isOn);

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
    EXPECT_EQ(Look({{50, 85}, {50, 25}, {50, 15}}), "krk");
    Tap({50, 15});
    Fling({50, 30}, {50, 75}, 3);
    // The finger moves 45, but content 90 high in a view of 60 can scroll only 30. The probe at
    // height 45 then meets content at 55 - 20 + 30 = 65, just inside the button's 70.
    EXPECT_EQ(scroll, Vector2(0, 30));
    EXPECT_EQ(Look({{50, 85}, {50, 45}, {50, 35}}), "krk");
    Tap({50, 70});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
