/*
 * Checks the sounds attached to canvas controls: button, toggle, slider, dropdown, event trigger,
 * menu and scroll view. Make builds a control with its sound on one object and brings both to
 * life; the test then raises the control's own events or calls the sound's handlers, with no real
 * pointer involved. What was posted is read from the log under the object's name, and reading
 * takes the entries away, so each check covers only what happened since the one before.
 */
#include <gtest/gtest.h>

#include "audio/components/UISounds.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/Dropdown.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/controls/Toggle.h"
#include "engine/canvas/events/EventData.h"
#include "engine/canvas/events/EventTrigger.h"
#include "engine/scene/FrameLoop.h"
#include "tests/audio/support/AudioFixture.h"
#include "tests/audio/support/Refs.h"

namespace {

using namespace GameAudio::Components;
using engine::GameObject;
using engine::Handle;
using Strings = std::vector<std::string>;

class UISoundsTest : public test::AudioFixture {
protected:
    /// A control and its sound, started as a screen would start them.
    template <class Control, class Sound, class Setup>
    static Handle<Sound> Make(const char* name, Setup setup) {
        const Handle<GameObject> object = GameObject::Create(name);
        object->AddComponent<engine::RectTransform>();
        // While the object is inactive the setup can fill the sound's fields before they are first
        // used. The control goes on before the sound, so it is already there when the sound is
        // enabled, and the frame at the end lets both start.
        object->SetActive(false);
        object->AddComponent<Control>();
        const auto sound = object->AddComponent<Sound>();
        setup(*sound);
        object->SetActive(true);
        engine::FrameLoop::RunFrame(0.02);
        return sound;
    }
};

TEST_F(UISoundsTest, AButtonClicksThroughItsOwnEventAndHoversOnlyWhileEnabled) {
    const auto sound = Make<engine::Button, ButtonSound>("Ok", [](ButtonSound& button) {
        button.ClickEvents = {test::EventRef("Play_Click")};
        button.PointerEnterEvent = test::EventRef("Play_Hover");
    });
    const auto button = sound->GetGameObject()->GetComponent<engine::Button>();
    button->onClick();
    EXPECT_EQ(Logged("SFX_PostEvent", "Ok"), Strings{"Play_Click"});
    engine::PointerEventData pointer;
    sound->OnPointerEnter(pointer);
    // The pointer enters twice, once with the button enabled and once with it disabled. The single
    // Play_Hover in the log is the first.
    button->SetEnabled(false);
    sound->OnPointerEnter(pointer);
    EXPECT_EQ(Logged("SFX_PostEvent", "Ok"), Strings{"Play_Hover"});
    // The button is enabled again here, so the silence after the click can only come from the
    // disabled sound.
    sound->SetEnabled(false);
    button->SetEnabled(true);
    button->onClick();
    EXPECT_EQ(Logged("SFX_PostEvent", "Ok"), Strings{}) << "a disabled sound leaves the click";
}

TEST_F(UISoundsTest, ATogglePlaysItsSideUnlessItsListenerIsInTheContent) {
    const auto sound = Make<engine::Toggle, ToggleSound>("Music", [](ToggleSound& toggle) {
        toggle.ToggleOnEvents = {test::EventRef("Play_On")};
        toggle.ToggleOffEvents = {test::EventRef("Play_Off")};
    });
    const auto toggle = sound->GetGameObject()->GetComponent<engine::Toggle>();
    // Flipping twice brings the toggle back to its starting side, whatever that was. The second
    // sound therefore matches the present value: a toggle that starts off plays on, then off, and
    // ends with IsOn false.
    toggle->SetIsOn(!toggle->IsOn());
    toggle->SetIsOn(!toggle->IsOn());
    EXPECT_EQ(Logged("SFX_PostEvent", "Music"),
              (toggle->IsOn() ? Strings{"Play_Off", "Play_On"} : Strings{"Play_On", "Play_Off"}));
    const auto persistent = Make<engine::Toggle, ToggleSound>("Voice", [](ToggleSound& toggle) {
        toggle.UsePersistentListener = true;
        toggle.ToggleOnEvents = {test::EventRef("Play_On")};
        toggle.ToggleOffEvents = {test::EventRef("Play_Off")};
    });
    const auto other = persistent->GetGameObject()->GetComponent<engine::Toggle>();
    // With the persistent listener the sound does not react to the change by itself. PlaySound,
    // called by hand below, then picks the event by the side the toggle is on at that moment.
    other->SetIsOn(!other->IsOn());
    EXPECT_EQ(Logged("SFX_PostEvent", "Voice"), Strings{});
    persistent->PlaySound();
    EXPECT_EQ(Logged("SFX_PostEvent", "Voice"), Strings{other->IsOn() ? "Play_On" : "Play_Off"});
}

TEST_F(UISoundsTest, ASliderSetsItsParameterScaledAndDragsItsEvent) {
    const auto sound = Make<engine::Slider, SliderSound>("Volume", [](SliderSound& slider) {
        slider.DragEvent = test::EventRef("Play_Drag");
        slider.ConnectedRTPC = test::ParameterRef("Sound_Volume");
        slider.ValueScale = 100;
    });
    // One change of value does both jobs: the parameter gets 0.25 * 100 = 25, and the drag event
    // is posted once.
    sound->GetGameObject()->GetComponent<engine::Slider>()->SetValue(0.25f);
    EXPECT_TRUE(
        m_log.Contains("RTPC_SetValue\tName: Sound_Volume\tTrigger: SliderSound\tGameObject: Volume\tMessage: "
                       "Set to 25.000"));
    EXPECT_EQ(Logged("SFX_PostEvent", "Volume"), Strings{"Play_Drag"});
}

TEST_F(UISoundsTest, ADropdownClosesWithASoundOnlyAfterItOpened) {
    const auto sound = Make<engine::Dropdown, DropdownSound>("Quality", [](DropdownSound& dropdown) {
        dropdown.PopupEvents = {test::EventRef("Play_Open")};
        dropdown.CloseEvents = {test::EventRef("Play_Close")};
        dropdown.ValueChangeEvents = {test::EventRef("Play_Pick")};
    });
    // The test adds no EventTrigger itself; it relies on one being on the object once Make is
    // done.
    engine::EventTrigger& trigger = *sound->GetGameObject()->GetComponent<engine::EventTrigger>();
    const auto shared = std::make_shared<engine::BaseEventData>();
    engine::BaseEventData& data = *shared;
    // Nothing has opened the list yet, so this cancel must stay silent.
    trigger.Execute(engine::EventTriggerType::Cancel, data);
    EXPECT_EQ(Logged("SFX_PostEvent", "Quality"), Strings{});
    trigger.Execute(engine::EventTriggerType::Submit, data);
    sound->GetGameObject()->GetComponent<engine::Dropdown>()->onValueChanged(1);
    // Select and Cancel follow one opening and together give a single Play_Close, so the sound has
    // to forget that it was open once it has played the close.
    trigger.Execute(engine::EventTriggerType::Select, data);
    trigger.Execute(engine::EventTriggerType::Cancel, data);
    EXPECT_EQ(Logged("SFX_PostEvent", "Quality"), (Strings{"Play_Open", "Play_Pick", "Play_Close"}));
}

TEST_F(UISoundsTest, AnEventSoundAndAMenuAnswerTheirOccasions) {
    const auto events = Make<engine::RectTransform, EventSound>("Icon", [](EventSound& sound) {
        sound.UIAudioEvents = {
            {.AudioEvent = test::EventRef("Play_Press"), .TriggerType = engine::EventTriggerType::PointerDown},
            {.AudioEvent = test::EventRef("Play_Press"),
             .TriggerType = engine::EventTriggerType::PointerUp,
             .Action = Orvane::Refs::AudioEventAction::Stop}};
    });
    const auto shared = std::make_shared<engine::BaseEventData>();
    engine::BaseEventData& data = *shared;
    engine::EventTrigger& trigger = *events->GetGameObject()->GetComponent<engine::EventTrigger>();
    trigger.Execute(engine::EventTriggerType::PointerDown, data);
    trigger.Execute(engine::EventTriggerType::PointerUp, data);
    EXPECT_EQ(Logged("SFX_PostEvent", "Icon"), Strings{"Play_Press"});
    EXPECT_EQ(Logged("SFX_StopEvent", "Icon"), Strings{"Play_Press"});

    const auto menu = Make<engine::RectTransform, MenuSound>("Panel", [](MenuSound& sound) {
        sound.OpenEvents = {test::EventRef("Play_Open")};
        sound.CloseEvents = {test::EventRef("Play_Close")};
    });
    // Make has already activated the panel once, which gives the first Play_Open. Each round adds
    // a close and an open, and the last deactivation adds the third close.
    for (int i = 0; i < 2; ++i) {
        menu->GetGameObject()->SetActive(false);
        menu->GetGameObject()->SetActive(true);
    }
    menu->GetGameObject()->SetActive(false);
    EXPECT_EQ(Logged("SFX_PostEvent", "Panel"),
              (Strings{"Play_Open", "Play_Close", "Play_Open", "Play_Close", "Play_Open", "Play_Close"}));
}

TEST_F(UISoundsTest, AScrollViewTicksOnItsGridAndTellsDownFromUp) {
    const auto sound = Make<engine::ScrollRect, ScrollSound>("List", [](ScrollSound& scroll) {
        scroll.downScrollEvent = test::EventRef("Play_Down");
        scroll.upScrollEvent = test::EventRef("Play_Up");
        scroll.scrollDistance = 25;
    });
    EXPECT_EQ(sound->scrollDistance, 60) << "whatever was configured";
    // Content bound after creation: the start positions stay at the origin.
    const Handle<GameObject> content = GameObject::Create("Content");
    const auto rect = content->AddComponent<engine::RectTransform>();
    sound->GetGameObject()->GetComponent<engine::ScrollRect>()->content = rect;
    // The rows are steps of one scroll and not separate cases: each starts from the reference and
    // snap position left by the row before, so reordering or removing one changes the later
    // results.
    struct Row {
        float y;
        Strings ticks;
    };
    // 61: the slide difference reaches 61 and the reference snaps to 90 (31 past the line at 30 is more than half).
    // 90 lies on a line of the grid 30 + 60k, 60 from the start: the snap position moves there. 151 is 61 past the
    // reference, which snaps to 150; 29 is far below it, and below the snap position, so it ticks up.
    const Row rows[] = {{30, {}},  {61, {"Play_Down"}}, {90, {"Play_Down"}}, {100, {}}, {151, {"Play_Down"}},
                        {120, {}}, {29, {"Play_Up"}},   {-70, {"Play_Up"}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.y);
        rect->SetLocalPosition({0, row.y, 0});
        // The argument is the same for every row; only the content's local position differs. A
        // growing y counts as scrolling down.
        sound->PlaySound({});
        EXPECT_EQ(Logged("SFX_PostEvent", "List"), row.ticks);
    }
}

}  // namespace
