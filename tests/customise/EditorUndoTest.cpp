/*
 * Checks undo and redo in the character editor, from the bounded stack up to the widgets whose
 * edits are recorded. The two histories are static, so a test can press Undo on one manager object
 * while another, added to the scene, empties them at its start. Execute runs an edit and puts it
 * in the history; Undo moves it to the redo stack and Redo moves it back. The sticker and tab
 * tests at the end check geometry alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "customise/editor/CCStack.h"
#include "customise/editor/CircleScrollGroup.h"
#include "customise/editor/CommandManager.h"
#include "customise/editor/RectControllor.h"
#include "customise/editor/SliderUndo.h"
#include "customise/editor/StickerController.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/canvas/support/ControlFixture.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;

/// An edit that sets one shared value, and notes what it did.
class SetValue : public IAction {
public:
    // The command keeps a reference, so the int must outlive each call made on it. Undo writes
    // last without looking at the present value, so last must be what the value held before the
    // edit.
    SetValue(int& value, int last, int current) : m_value(value), m_last(last), m_current(current) {}
    void Execute() override { m_value = m_current; }
    void Undo() override { m_value = m_last; }

private:
    int& m_value;
    int m_last;
    int m_current;
};

class UndoTest : public test::FreshSceneTest {
protected:
    UndoTest() {
        // A new editor empties the stacks that the last one left.
        GameObject::Create("commandManager")->AddComponent<CommandManager>();
    }

    // Edit n changes the value from n - 1 to n.
    void Edit(int n) { CommandManager::Execute(std::make_shared<SetValue>(value, n - 1, n)); }

    int value = 0;
    // Not the component that the constructor adds. This one presses Undo and Redo, and reaches the
    // same histories because they are static.
    CommandManager manager;
};

TEST(CCStack, AFullStackDropsItsOldestAndAnEmptyOneRefuses) {
    const test::FreshScene fresh;
    CCStack<int> stack;
    // Eleven pushes into the default capacity of 10 drop the 1, which leaves 2 at the bottom and
    // 11 on top.
    for (int n = 1; n <= 11; ++n) {
        stack.Push(n);
    }
    EXPECT_EQ(stack.Count(), 10);
    EXPECT_EQ(stack.Elements()[0], 2);
    EXPECT_EQ(stack.Peek(), 11);
    stack.Clear();
    EXPECT_EQ(stack.index(), -1);
    EXPECT_THROW(stack.Pop(), std::logic_error);
    EXPECT_THROW(stack.Peek(), std::logic_error);
    CCStack<int> small(2);
    small.Push(1);
    small.Push(2);
    small.Push(3);
    EXPECT_EQ(small.Pop(), 3);
    EXPECT_EQ(small.Pop(), 2);
    EXPECT_EQ(small.Count(), 0);
}

TEST_F(UndoTest, TwelveUndosOfTwelveEditsLeaveTheFirstTwoAndRedoWalksForward) {
    for (int n = 1; n <= 12; ++n) {
        Edit(n);
    }
    // Only edits 3 to 12 are still held. Ten presses take the value from 12 to 2, the state before
    // edit 3; the last two find nothing to undo.
    for (int press = 0; press < 12; ++press) {
        manager.Undo();
    }
    EXPECT_EQ(value, 2);
    for (int press = 0; press < 10; ++press) {
        manager.Redo();
    }
    EXPECT_EQ(value, 12);
    EXPECT_EQ(CommandManager::history().Count(), 10);
    EXPECT_EQ(CommandManager::redoHistory().Count(), 0);
}

TEST_F(UndoTest, ANewEditForgetsWhatCouldBeRedone) {
    Edit(1);
    Edit(2);
    manager.Undo();
    // The value is 1 again and the edit to 2 waits to be redone. This new edit clears it; had it
    // stayed, the Redo below would set the value to 2.
    CommandManager::Execute(std::make_shared<SetValue>(value, 1, 30));
    manager.Redo();
    EXPECT_EQ(value, 30);
    manager.Undo();
    EXPECT_EQ(value, 1);
    manager.Undo();
    EXPECT_EQ(value, 0);
    // Redo brings the value from 0 to 1 and Undo takes it back. The edits 0 to 1 and 1 to 30 then
    // both wait to be redone, hence 2.
    manager.Redo();
    manager.Undo();
    EXPECT_EQ(value, 0);
    EXPECT_EQ(CommandManager::redoHistory().Count(), 2);
}

TEST_F(UndoTest, AnEditorStartingAgainForgetsTheEditsOfTheLastOne) {
    Edit(1);
    manager.Undo();
    Edit(1);
    // Adding the component empties the stacks but reverts no edit, so the value stays 1 and the
    // Undo after it does nothing.
    GameObject::Create("commandManager")->AddComponent<CommandManager>();
    EXPECT_EQ(CommandManager::history().Count(), 0);
    EXPECT_EQ(CommandManager::redoHistory().Count(), 0);
    manager.Undo();
    EXPECT_EQ(value, 1);
}

TEST(UndoFromScripts, StacksActionsAndTheManagerReachThePartsNames) {
    const test::FreshScene fresh;
    test::LuaHost lua;
    GameObject::Create("commandManager")->AddComponent<CommandManager>();
    // In Lua, Elements is read from 1 while index counts from 0, so two held actions give index 1
    // and Elements[1] is the older one. Calling Undo on the action that Peek returns resets the
    // slider but leaves the action in the history; only the manager's Undo moves it to the redo
    // stack.
    lua.Run(R"(
        local CC = CharacterCustomize
        local slider = Engine.GameObject.New("slider"):AddComponent(Engine.Slider)
        slider.minValue = -15
        slider.maxValue = 15
        local stack = CC.CCStack.New(2)
        for n = 1, 3 do
            stack:Push(CC.SliderUndo.New(slider, n - 1, n))
        end
        assert(stack.Count == 2 and stack.capacity == 2 and stack.index == 1)
        assert(stack:Peek()._current == 3 and stack.Elements[1]._current == 2)
        stack:Clear()
        local ok, message = pcall(stack.Pop, stack)
        assert(not ok and tostring(message):find("栈内已空"))
        ok = pcall(function() stack.index = 2 end)
        assert(not ok and stack.index == -1)
        assert(CC.CCStack.New().capacity == 10)

        CC.CommandManager.Execute(CC.SliderUndo.New(slider, 0, 5))
        assert(slider.value == 5 and CC.CommandManager.history.Count == 1)
        CC.CommandManager.history:Peek():Undo()
        assert(slider.value == 0)
        Engine.GameObject.Find("commandManager"):GetComponent(CC.CommandManager):Undo()
        assert(CC.CommandManager.history.Count == 0 and CC.CommandManager.redoHistory.Count == 1)
    )");
}

class EditorWidgets : public test::ControlFixture {
protected:
    EditorWidgets() { GameObject::Create("commandManager")->AddComponent<CommandManager>(); }

    CommandManager manager;
};

TEST_F(EditorWidgets, ASliderReleaseIsUndoneThroughTheSlidersOwnEvent) {
    Slider& slider = AddControl<Slider>({0, 0, 100, 20});
    slider.SetMinValue(-15);
    slider.SetMaxValue(15);
    DetecUp& recorder = Attach<DetecUp>(slider);
    recorder.Init(&slider);
    std::vector<float> heard;
    slider.onValueChanged += [&heard](float v) { heard.push_back(v); };

    // A step is recorded at the release and starts from the value at the one before: 0 to 5, then
    // 5 to -3.
    slider.SetValue(5);
    PointerEventData release;
    recorder.OnPointerUp(release);
    slider.SetValue(-3);
    recorder.OnPointerUp(release);
    manager.Undo();
    EXPECT_FLOAT_EQ(slider.GetValue(), 5);
    EXPECT_FLOAT_EQ(recorder._currentValue, 5);
    manager.Undo();
    EXPECT_FLOAT_EQ(slider.GetValue(), 0);
    manager.Redo();
    EXPECT_FLOAT_EQ(slider.GetValue(), 5);
    // Two sets, two undos and one redo make five calls. The releases add none, as the slider
    // already holds the value they record.
    EXPECT_THAT(heard, testing::ElementsAre(5, -3, 5, 0, 5));
}

struct PadCase {
    float width;
    Vector2 pressed;  ///< From the pad's middle.
    Vector2 knob;
    // Expected output, at most 10 either way: the knob's offset divided by its travel, times 10.
    float x;
    float y;
};

class PadTest : public EditorWidgets, public testing::WithParamInterface<PadCase> {};

TEST_P(PadTest, TheKnobFollowsThePointerWithinThePadAndAReleaseIsUndoable) {
    const PadCase& row = GetParam();
    // The pad's middle is the screen's.
    Image& pad = AddImage({50 - row.width / 2, 50 - row.width / 2, row.width, row.width}, Color::White());
    // Centred on the pad: at width 80 the pad spans 10 to 90 and the knob 45 to 55, so the touch
    // at (50, 50) lands on its middle.
    RectControllor& knob = AddControl<RectControllor>({row.width / 2 - 5, row.width / 2 - 5, 10, 10}, &pad);
    knob.image = &pad;
    DetecRectUp& recorder = Attach<DetecRectUp>(knob);
    recorder.Init(&knob);
    int drags = 0;
    knob.OnDrag += [&drags] { ++drags; };

    test::TouchDown({50, 50});
    EXPECT_TRUE(knob.isPress);
    test::TouchMove(Vector2(50, 50) + row.pressed);
    test::TouchUp(Vector2(50, 50) + row.pressed);
    EXPECT_FALSE(knob.isPress);
    EXPECT_NEAR(knob.GetTransform()->LocalPosition().x, row.knob.x, 1e-3);
    EXPECT_NEAR(knob.GetTransform()->LocalPosition().y, row.knob.y, 1e-3);
    EXPECT_NEAR(knob.x, row.x, 1e-4);
    EXPECT_NEAR(knob.y, row.y, 1e-4);
    EXPECT_GT(drags, 0);

    // A whole drag is one step, however often OnDrag was raised during it: a single Undo returns
    // the knob to the middle and raises the event once.
    const int before = drags;
    manager.Undo();
    EXPECT_EQ(knob.GetTransform()->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(knob.x, 0);
    EXPECT_EQ(drags, before + 1);
    manager.Redo();
    EXPECT_NEAR(knob.x, row.x, 1e-4);
    knob.Reset();
    EXPECT_EQ(knob.y, 0);
    EXPECT_EQ(drags, before + 2);
}

// The travel here is half the width less 10. Width 80 gives 30: a press at 45 stops at 30 and
// reads 10, while -12 reads -12 / 30 * 10 = -4. Width 60 gives 20, so -5 and 4 read -2.5 and 2.
// Width 20 would give 0.
INSTANTIATE_TEST_SUITE_P(Pads, PadTest,
                         testing::Values(PadCase{80, {45, -12}, {30, -12}, 10, -4},
                                         PadCase{60, {-5, 4}, {-5, 4}, -2.5f, 2},
                                         // Too small to leave any travel: half is taken as 1.
                                         PadCase{20, {6, -6}, {1, -1}, 10, -10}));

TEST_F(EditorWidgets, AStickerMovesFromItselfAndItsSizeStopsAtZero) {
    RectTransform& sticker = AddRect({30, 30, 40, 40});
    Image& image = AddImage({0, 0, 40, 40}, Color::White(), &sticker);
    StickerController& controller = Attach<StickerController>(sticker);
    const Handle<GameObject> scale = GameObject::Create("Scale");
    scale->GetTransform()->SetParent(sticker.GetTransform(), false);
    scale->GetTransform()->SetLocalPosition({20, -20, 0});
    controller.ScaleBtn = scale;
    controller.Img = image.GetGameObject()->GetComponent<RectTransform>();
    RunFrame();

    PointerEventData drag;
    // The object under the pointer chooses the action: the sticker itself moves by delta, while
    // the scale handle resizes it from the pointer's position.
    drag.pointerEnter = sticker.GetGameObject();
    drag.position = {50, 50};
    drag.delta = {3, -2};
    controller.OnBeginDrag(drag);
    EXPECT_EQ(sticker.LocalPosition(), Vector3(3, -2, 0));

    // Far past the scale handle's left: the width would go below zero.
    drag.pointerEnter = scale;
    drag.position = {0, 100};
    controller.OnBeginDrag(drag);
    EXPECT_EQ(sticker.SizeDelta(), Vector2(0, 0));
    EXPECT_EQ(controller.Img->SizeDelta(), Vector2(0, 0));
}

TEST_F(EditorWidgets, TabsBendByTheirDistanceFromTheGroupsLine) {
    RectTransform& group = AddRect({0, 0, 100, 100});
    CircleScrollGroup& circle = Attach<CircleScrollGroup>(group);
    RectTransform& level = AddRect({0, 0, 10, 10}, &group);
    RectTransform& below = AddRect({0, 0, 10, 10}, &group);
    // The line is where the y of the tab and of the group add up to 0. The first tab lies on it,
    // the second 20 below. Starting x at 7 shows that Init replaces it rather than adding to it.
    level.SetLocalPosition({7, -group.LocalPosition().y, 0});
    below.SetLocalPosition({7, -group.LocalPosition().y - 20, 0});
    for (RectTransform* tab : {&level, &below}) {
        CircleScrollTab& circleTab = Attach<CircleScrollTab>(*tab);
        circleTab.circleScrollGroup = &circle;
        circleTab.Init(false);
    }
    EXPECT_FLOAT_EQ(level.LocalPosition().x, 0);
    // The bend grows with the square of the distance: 20 * 20 * 0.003 = 1.2.
    EXPECT_FLOAT_EQ(below.LocalPosition().x, 400 * 0.003f);
    EXPECT_EQ(circle.circleScrollTabs->size(), 2u);
}

}  // namespace
