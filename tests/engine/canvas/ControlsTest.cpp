/*
 * Works toggles, selectables and sliders by touch, key and direct calls, then checks what they
 * report and how they look. Listeners gather changes in a member, and the expected value lists the
 * reports in order, which also proves that nothing was reported twice.
 */
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/controls/Toggle.h"
#include "engine/canvas/controls/ToggleGroup.h"
#include "tests/engine/canvas/support/ControlFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace test;
using testing::ElementsAre;

namespace {

class ToggleTest : public ControlFixture {
protected:
    /// Notes its changes as "+a" and "-a".
    Toggle& AddToggle(char name, float left) {
        Toggle& toggle = AddControl<Toggle>({left, 0, 30, 30});
        toggle.SetGroup(&group);
        toggle.onValueChanged += [this, name](bool isOn) { changes += {isOn ? '+' : '-', name}; };
        return toggle;
    }

    std::string changes;
    // Must be initialised before the toggles below, since AddToggle enters them in this group.
    ToggleGroup& group = Attach<ToggleGroup>(*canvas);
    Toggle& a = AddToggle('a', 0);
    Toggle& b = AddToggle('b', 30);
    Toggle& c = AddToggle('c', 60);
};

TEST_F(ToggleTest, AGroupKeepsOneOnAndReportsOnlyChanges) {
    a.graphic = &AddImage({0, 0, 10, 10}, Color::Red(), &a);
    // Without a transition the mark appears at once, so the next Look already sees it.
    a.toggleTransition = Toggle::ToggleTransition::None;
    Tap(a);
    // The group wants one toggle on, so a second tap changes nothing and reports nothing.
    Tap(a);
    EXPECT_EQ(Look({{5, 5}}), "r");
    b.SetIsOn(true);
    b.SetIsOn(true);
    EXPECT_NE(Look({{5, 5}}), "r");
    EXPECT_EQ(changes, "+a-a+b");

    group.allowSwitchOff = true;
    Tap(b);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ToggleTest, AListenerMayChooseAnotherToggle) {
    a.SetIsOnWithoutNotify(true);
    // Turning b on turns a off, and this listener then turns c on, which turns b off. By the time
    // b could report "+b" it is off again, so the notes read "-a-b+c".
    a.onValueChanged += [&](bool) { c.SetIsOn(true); };
    b.SetIsOn(true);
    EXPECT_THAT(group.ActiveToggles(), ElementsAre(Handle(&c)));
    EXPECT_EQ(changes, "-a-b+c");
}

TEST_F(ToggleTest, OneThatComesBackOnSwitchesTheOthersOff) {
    a.SetIsOn(true);
    a.GetGameObject()->SetActive(false);
    // The inactive a is out of the group and stays on without a report. Its return then switches b
    // off.
    b.SetIsOn(true);
    a.GetGameObject()->SetActive(true);
    EXPECT_EQ(changes, "+a+b-b");
}

using SelectableTest = ControlFixture;

TEST_F(SelectableTest, SpritesShowTheState) {
    auto& control = AddControl<Selectable>({0, 0, 100, 100});
    control.SetTransition(Selectable::Transition::SpriteSwap);
    control.SetSpriteState({&MakeSprite({"g"}), &MakeSprite({"r"}), &MakeSprite({"b"})});
    std::string looks = Look({{50, 50}});
    TouchDown({50, 50});
    looks += Look({{50, 50}});
    TouchUp({50, 50});
    looks += Look({{50, 50}});
    control.SetInteractable(false);
    looks += Look({{50, 50}});
    control.SetEnabled(false);
    // In order: untouched, pressed, released, not interactable, and the plain look again once the
    // component is disabled.
    EXPECT_EQ(looks + Look({{50, 50}}), "wrgbw");
}

class SliderTest : public ControlFixture {
protected:
    SliderTest() {
        slider.SetTransition(Selectable::Transition::None);
        slider.SetFillRect(AddImage({}, Color::Green(), &slider).GetRectTransform());
        slider.SetHandleRect(AddImage({-5, 0, 10, 0}, Color::Red(), &slider).GetRectTransform());
        // The track is 100 pixels long, so a pixel stands for a value of 2.
        slider.SetMaxValue(200);
        slider.onValueChanged += [this](float value) { values.push_back(Mathf::RoundToInt(value)); };
    }

    Slider& slider = AddControl<Slider>({0, 0, 100, 20});
    std::vector<int> values;
};

TEST_F(SliderTest, APressJumpsButTheHandleKeepsItsGrip) {
    Tap({40, 10});
    EXPECT_EQ(Look({{30, 10}, {40, 10}, {50, 10}}), "grw");
    // The handle is centred at 40 and gripped 3 pixels to its right, so the press changes nothing.
    // Moving to 45 puts the centre at 42, which is 84; the height doesn't matter, and 500 is
    // clamped to 200.
    TouchDown({43, 10});
    TouchMove({45, 90});
    TouchMove({500, 10});
    EXPECT_THAT(values, ElementsAre(80, 84, 200));
}

TEST_F(SliderTest, ValuesAreRoundedClampedAndSteppedInItsDirection) {
    slider.SetWholeNumbers(true);
    slider.SetDirection(Slider::Direction::RightToLeft);
    slider.SetValue(49.8f);
    // Rounds to 50 again, so no change is reported.
    slider.SetValue(50.2f);
    // 50 of 200 is a quarter, measured from the right, which puts the handle at 75.
    EXPECT_EQ(Look({{60, 10}, {75, 10}, {90, 10}}), "wrg");
    slider.Select();
    // In this direction the left arrow raises the value, from 50 to 51. The new maximum then
    // clamps it to 10, and NaN becomes 0.
    PressKey(KeyCode::LeftArrow);
    slider.SetMaxValue(10);
    slider.SetValue(Mathf::kNaN);
    EXPECT_THAT(values, ElementsAre(50, 51, 10, 0));
}

}  // namespace
