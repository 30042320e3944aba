/*
 * Drives toggles, toggle groups, sliders and scroll views with taps, drags and script calls, and
 * checks which Lua functions they call, in what order and with what arguments. Each test exposes a
 * control to Lua, fills its function fields with Noting functions and reads the notes through
 * Calls(). Reading also empties the notes, so a second check in a test sees only what came after
 * the first.
 */
#include "tests/ui/support/UiFixture.h"
#include "ui/controls/LuaScrollRect.h"
#include "ui/controls/LuaSlider.h"
#include "ui/controls/LuaToggle.h"
#include "ui/controls/LuaToggleGroup.h"

using namespace engine;
using namespace BraskEngine;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

using LuaControlsTest = UiFixture;

TEST_F(LuaControlsTest, AToggleAnswersTwiceWhenSelectingChangesIt) {
    LuaToggle& toggle = Expose("toggle", AddControl<LuaToggle>({0, 0, 50, 50}));
    lua.Run(R"(toggle.m_LuaTable, toggle.m_OnClickFunc, toggle.m_OffClickFunc = owner, Noting('on'), Noting('off')
               toggle.AudioDelegate = Noting('sound')
               toggle:SetSelected())");
    // One SetSelected gives two rounds of function and sound, while the tap below, which switches
    // the toggle off, notes no sound.
    EXPECT_THAT(Calls(), ElementsAre("on(toggle, owner)", "sound()", "on(toggle, owner)", "sound()"));
    RunFrame();
    Tap(toggle);
    EXPECT_THAT(Calls(), ElementsAre("off(toggle, owner)"));
}

TEST_F(LuaControlsTest, AFunctionThatIsStillInUseSurvivesAssignments) {
    Expose("toggle", AddControl<LuaToggle>({0, 0, 50, 50}));
    // One function sits in both fields, is assigned over itself and is then replaced in the on
    // field. Once this chunk ends no Lua variable refers to it, so only the off field can keep it
    // through the collection.
    lua.Run(R"(local both = Noting('both')
               toggle.m_OnClickFunc, toggle.m_OffClickFunc = both, both
               toggle.m_OffClickFunc = both
               toggle.m_OnClickFunc = Noting('on'))");
    lua.Run("collectgarbage(); toggle:SetUnSelected()");
    EXPECT_THAT(Calls(), ElementsAre("both(toggle, nil)"));
}

TEST_F(LuaControlsTest, AGroupReportsTheIndexAndSwitchesTheOthersOff) {
    LuaToggleGroup& group = Expose("group", Add<LuaToggleGroup>({0, 0, 100, 100}));
    LuaToggle& first = AddControl<LuaToggle>({0, 0, 50, 50}, &group);
    LuaToggle& second = AddControl<LuaToggle>({50, 0, 50, 50}, &group);
    RunFrame();
    Tap(first);
    // With no function set, this tap leaves the index at -1. The second toggle later gives 1, so
    // indices count from 0.
    EXPECT_EQ(group.GetSelectIndex(), -1);

    lua.Run("group.LuaTable, group.OnToggle = owner, Noting('chose')");
    Tap(second);
    EXPECT_THAT(Calls(), ElementsAre("chose(owner, 1)"));
    EXPECT_FALSE(first.IsOn());
    EXPECT_EQ(group.GetSelectIndex(), 1);
}

TEST_F(LuaControlsTest, ASliderReportsItsDrag) {
    LuaSlider& slider = Expose("slider", AddControl<LuaSlider>({0, 0, 100, 20}));
    slider.SetFillRect(&AddRect({0, 0, 0, 0}, &slider));
    slider.SetWholeNumbers(true);
    lua.Run(R"(slider.m_LuaTable, slider.m_DownClickFunc, slider.m_UpClickFunc = owner, Noting('down'), Noting('up')
               slider.m_Func, slider.m_OnValueChangeFunc = Noting('end'), Noting('value'))");
    RunFrame();
    // On a width of 100 the drag runs from 0.1 to 0.9, which whole numbers round to 0 and 1. Only
    // the step to 1 is a change, hence a single value note.
    Drag({10, 10}, {90, 10});
    EXPECT_THAT(Calls(), ElementsAre("down(slider, owner)", "value(slider, owner, 1)", "up()", "end(slider, owner)"));
}

TEST_F(LuaControlsTest, AScrollViewReportsOnlyWithATable) {
    LuaScrollRect& view = Expose("view", AddControl<LuaScrollRect>({0, 0, 100, 100}));
    view.content = &AddRect({0, 0, 100, 300}, &view);
    lua.Run("view.m_OnBeginDragFunc, view.m_OnEndDragFunc = Noting('begin'), Noting('end')");
    RunFrame();
    // Both functions are set, yet the drag stays silent until m_LuaTable has a value.
    Drag({50, 90}, {50, 50});
    EXPECT_THAT(Calls(), IsEmpty());

    lua.Run("view.m_LuaTable = owner");
    Drag({50, 90}, {50, 50});
    EXPECT_THAT(Calls(), ElementsAre(StartsWith("begin(owner, "), StartsWith("end(owner, ")));
}

}  // namespace
