/*
 * Presses buttons and a listener with simulated touches and checks which callbacks run, in which
 * order and with which arguments. The fixture gives one button an owner table and a click
 * function, and the tests switch on further behaviour, touch, let time pass and read the notes.
 * Reading the notes also empties them, so each check covers what happened since the one before.
 * Where a gesture is told apart by its length, the frames run between touches are part of the
 * test.
 */
#include "ui/controls/LuaButton.h"

#include "engine/base/Json.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/device/Host.h"
#include "engine/device/HostObject.h"
#include "platform/NexoraManager.h"
#include "tests/engine/math/support/Near.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/controls/EventTriggerListener.h"
#include "ui/controls/LuaButton2.h"

using namespace engine;
using namespace BraskEngine;
using namespace test;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

namespace {

constexpr Vector2 kOnButton{50, 50};

class LuaButtonTest : public UiFixture {
protected:
    LuaButtonTest() {
        lua.Run("button.m_LuaTable = owner; button.m_OnClickFunc = Noting('click')");
        RunFramesFor(1);
    }

    /// A button behind the first, whose calls are named after it.
    void AddBehind(const char* name) {
        // The first sibling is drawn first and so lies at the back: a button added later ends up
        // behind those added earlier. No owner table is set, which is why its notes end in `nil`.
        Expose(name, AddControl<LuaButton>({0, 0, 100, 100})).GetTransform()->SetAsFirstSibling();
        lua.Run(
            std::string("local b = ") + name +
            "; b.m_OnClickDownFunc, b.m_OnClickUpFunc, b.m_OnClickFunc = Noting('down'), Noting('up'), Noting('click')");
        RunFrame();
    }

    LuaButton& button = Expose("button", AddControl<LuaButton>({20, 20, 60, 60}));
};

TEST_F(LuaButtonTest, ATapShrinksItAndCallsInOrder) {
    lua.Run(R"(button.m_OnClickDownFunc, button.m_OnClickUpFunc = Noting('down'), Noting('up')
               button.onClick = BraskEngine.EventTriggerListener.VoidDelegate(Noting('second'))
               button.AudioDelegate = BraskEngine.LuaButton.VoidDelegate(Noting('sound')))");
    TouchDown(kOnButton);
    RunFramesFor(0.1);
    // The button's left edge lies at 20 when at rest. While held, 21 is already outside it and 24
    // still inside, so it has shrunk towards its middle.
    EXPECT_EQ(Look({{21, 50}, {24, 50}}), "kw");
    TouchUp(kOnButton);
    RunFramesFor(0.1);
    EXPECT_THAT(button.GetTransform()->LocalScale(), IsNear(Vector3::One()));
    // The Lua functions run first, then the delegate, which gets no owner, and the sound last.
    EXPECT_THAT(Calls(), ElementsAre("down(button, owner)", "up(button, owner)", "click(button, owner)",
                                     "second(button)", "sound()"));

    button.SetInteractable(false);
    Tap(button);
    // A button that is not interactable still makes its sound but calls nothing else.
    EXPECT_THAT(Calls(), ElementsAre("sound()"));
}

TEST_F(LuaButtonTest, ACooldownSwallowsEarlyClicks) {
    button.OpenClickCD = true;
    // Each pause counts from the tap before it. The third tap comes about 0.5 s after the first
    // and is heard, so the swallowed one at 0.3 s has not started the cooldown again.
    for (const auto& [pause, calls] : {std::pair(0.0, 1u), {0.3, 0u}, {0.2, 1u}}) {
        RunFramesFor(pause);
        Tap(button);
        EXPECT_EQ(Calls().size(), calls) << pause;
    }
}

TEST_F(LuaButtonTest, ASecondClickReplacesTheFirst) {
    lua.Run("button.openDoubleClick = true; button.m_OnDoubleClickFunc = Noting('double')");
    Tap(button);
    // With double clicks open a single click is held back until no second one can follow, which is
    // over within 0.3 s.
    EXPECT_THAT(Calls(), IsEmpty());
    RunFramesFor(0.3);
    EXPECT_THAT(Calls(), ElementsAre("click(button, owner)"));

    Tap(button);
    Tap(button);
    RunFramesFor(0.3);
    EXPECT_THAT(Calls(), ElementsAre("double(button, owner)"));
}

TEST_F(LuaButtonTest, ALongPressRepeatsEverFaster) {
    // The sound's function writes down how many clicks came since the sound before it and starts
    // counting again, so each digit in `steps` is the number of clicks in one step.
    lua.Run(R"(steps, clicks = '', 0
               button.m_OnClickFunc = function() clicks = clicks + 1 end
               button.AudioDelegate = function() steps, clicks = steps .. clicks, 0 end
               button:SetLongPressMethod(0.09, false)
               button.openLongClick = true)");
    TouchDown(kOnButton);
    RunFramesFor(0.94);
    TouchUp(kOnButton);
    // Ten steps of 0.09 s fit into 0.94 s, and every second step adds a click: 0, 0, 1, 1 and so
    // on up to 4. The 1 is a click that no sound followed, and the count is back at 0 after the
    // release.
    EXPECT_EQ(lua.Eval<std::string>("steps .. '+' .. clicks .. '+' .. button.longPressCount"), "0011223344+1+0");
}

TEST_F(LuaButtonTest, AVoiceButtonTellsAHoldFromATap) {
    button.isVoiceBtn = true;
    lua.Run("button.m_OnClickDownFunc, button.m_OnClickUpFunc = Noting('down'), Noting('up')");
    TouchDown(kOnButton);
    RunFramesFor(0.6);
    TouchUp(kOnButton);
    // A hold gives down and up without a click, while the tap below gives up and click without a
    // down.
    EXPECT_THAT(Calls(), ElementsAre("down(button, owner)", "up(button, owner)"));

    Tap(button);
    // Waits longer than the hold above, so that a down that merely came late would show up in the
    // notes.
    RunFramesFor(1);
    EXPECT_THAT(Calls(), ElementsAre("up(button, owner)", "click(button, owner)"));
}

TEST_F(LuaButtonTest, EventsPassToOneObjectBehind) {
    AddBehind("near");
    AddBehind("far");
    button.IsPassEvent = true;
    Tap(button);
    // Just the nearest button behind hears the touch, and its click follows the button's own.
    EXPECT_THAT(Calls(), ElementsAre("down(near, nil)", "up(near, nil)", "click(button, owner)", "click(near, nil)"));

    button.IsPassEvent = false;
    // The index counts the objects behind from the nearest, so 2 skips `near`. This way the click
    // is passed on before the button's own runs.
    button.GuidePassEventIndex = 2;
    Tap(button);
    EXPECT_THAT(Calls(), ElementsAre("down(far, nil)", "up(far, nil)", "click(far, nil)", "click(button, owner)"));
}

TEST_F(LuaButtonTest, AReportNamesTheClassAndTheMethodThatTookTheClick) {
    std::vector<std::string> reports;
    // Stands in for the platform's class: it keeps the `desc` field of the JSON in each `invoke`,
    // so the test can read what was reported.
    Host::DefineClass("com.kq.engine.KqSDK").Define(Host::kConstructor, [&reports] {
        const std::shared_ptr<HostObject> sdk = HostObject::Create("KqSDK");
        sdk->Define("invoke", [&reports](std::string, std::string, std::string parameters) {
            reports.push_back(Json::Parse(parameters).GetString("desc"));
        });
        return sdk;
    });
    NexoraManager::Instance().isVQSDK = false;
    // The click function is the very one stored in the class table, and that is how a report can
    // find the name `onOpen` for it.
    lua.Run(R"(Bag = {}
               function Bag.onOpen() end
               button.m_LuaTable = {___class = Bag, ___className = 'BagPanel'}
               button.m_OnClickFunc = Bag.onOpen)");
    Tap(button);
    EXPECT_THAT(reports, IsEmpty());

    NexoraManager::Instance().ReportClickBehavior = true;
    Tap(button);
    // This function is not in the class table, so it has no name to report and the list below
    // stays at one entry.
    lua.Run("button.m_OnClickFunc = function() end");
    Tap(button);
    EXPECT_THAT(reports, ElementsAre(EndsWith("：按钮点击：BagPanel.onOpen")));
}

TEST_F(LuaButtonTest, AnEventThatComesBackIsNotPassedAgain) {
    LuaButton& parent = Attach<LuaButton>(AddRect({0, 0, 100, 100}));
    AddImage({0, 0, 100, 100}, Color::Red(), &parent);
    parent.GetTransform()->SetAsFirstSibling();
    parent.IsPassEvent = button.IsPassEvent = true;
    RunFrame();
    Tap(button);
    // The parent has no functions that take notes, so both are the button's: its own click and the
    // one the parent passes back. Passing that on again would go round without end.
    EXPECT_EQ(Calls().size(), 2u);
}

TEST_F(LuaButtonTest, ReplacedAndOrphanedFunctionsAreReleased) {
    // Weak keys do not keep the functions alive, and the locals end with this chunk, so after a
    // full collection the table holds just what the button still refers to.
    lua.Run(R"(kept = setmetatable({}, {__mode = 'k'})
               local first, second = Noting('a'), Noting('b')
               kept[first], kept[second] = true, true
               button.m_OnClickFunc = first
               button.m_OnClickFunc = second
               function CountKept()
                   collectgarbage()
                   local count = 0
                   for _ in pairs(kept) do count = count + 1 end
                   return count
               end)");
    EXPECT_EQ(lua.Eval<int>("CountKept()"), 1);
    DestroyImmediate(button.GetGameObject());
    EXPECT_EQ(lua.Eval<int>("CountKept()"), 0);
}

TEST_F(LuaButtonTest, SelectionSwapsPicturesAndLabelColours) {
    RectTransform& rect = AddRect({0, 0, 20, 20});
    // The pictures, the colour and the text are set while the object is inactive, and they have to
    // show once it is activated.
    rect.GetGameObject()->SetActive(false);
    LuaButton& tab = Expose("tab", Attach<LuaButton>(rect));
    tab.normal_image = &AddImage({0, 0, 10, 10}, Color::Red(), &tab);
    tab.press_image = &AddImage({0, 0, 10, 10}, Color::Green(), &tab);
    tab.m_textSelectColor = TextColor::T_Color7_ec7171;
    const TextGraphic& label = Add<TextGraphic>({0, 0, 1, 1}, &tab);
    EXPECT_TRUE(lua.Eval<bool>("tab.Text == nil"));
    lua.Run("tab.Text = '背包'");
    rect.GetGameObject()->SetActive(true);
    EXPECT_EQ(label.GetText(), "背包");
    EXPECT_EQ(Look({{5, 5}}), "r");

    lua.Run("tab.Selected = true");
    EXPECT_EQ(Look({{5, 5}}), "g");
    // Compared in whole bytes, so that rounding in the colour's floats does not matter.
    EXPECT_EQ(Color32(label.GetColor()), Color32(0xEC, 0x71, 0x71));

    lua.Run("tab.Text = nil");
    EXPECT_EQ(label.GetText(), "");
}

TEST_F(LuaButtonTest, TheSecondKindShowsItsPressedObjectWhileHeld) {
    LuaButton2& other = AddControl<LuaButton2>({0, 0, 20, 20});
    other.press_GObj = AddImage({0, 0, 20, 20}, Color::Green(), &other).GetGameObject();
    other.press_GObj->SetActive(false);
    // Without this the button's own tint could change its colour while held and blur what the
    // check sees.
    other.SetTransition(Selectable::Transition::None);
    RunFrame();
    TouchDown({10, 10});
    EXPECT_EQ(Look({{10, 10}}), "g");
    TouchUp({10, 10});
    EXPECT_EQ(Look({{10, 10}}), "w");
}

TEST_F(LuaButtonTest, AListenerTellsATapFromAHold) {
    const auto listener = EventTriggerListener::Get(AddImage({0, 0, 20, 20}, Color::Red()).GetGameObject());
    std::string heard;
    listener->onShortClick = [&](auto) { heard += "s"; };
    listener->onClick = [&](auto) { heard += "c"; };
    listener->onPress = [&](auto, bool isHeld) { heard += isHeld ? "h" : "r"; };
    RunFrame();
    Tap(*listener);
    // A tap calls the short click and then the click, but not the press. The exchange empties the
    // string for the next part.
    EXPECT_EQ(std::exchange(heard, ""), "sc");

    listener->onFirstClick = [&](auto) { heard += "f"; };
    TouchDown({10, 10});
    RunFramesFor(0.3);
    TouchUp({10, 10});
    // A hold repeats the press call from frame to frame, so its number is given as a range. The
    // release comes next and the first click last, with neither of the tap's two calls.
    EXPECT_THAT(heard, testing::MatchesRegex("h{5,8}rf"));
    EXPECT_EQ(EventTriggerListener::Get(nullptr), EventTriggerListener::Get(nullptr));
}

}  // namespace
