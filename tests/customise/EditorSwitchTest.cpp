/*
 * Checks two pieces of the switch between models: SwitchButton, which hides one object and shows
 * another on a click, and SwitchHighAndLow, which builds the screen that holds two such buttons
 * and an exit. The first test pins the order of event and swap by recording, inside the event,
 * whether the object to close was still active. The second reads the built screen through the
 * static handles of SwitchHighAndLow, which outlive a single test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customise/editor/SwitchButton.h"
#include "customise/editor/SwitchHighAndLow.h"
#include "customise/editor/TextureButton.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/EventData.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;

TEST(SwitchButtonPress, TheEventComesBeforeOrAfterTheSwapAndNothingHappensWithoutBothObjects) {
    const test::FreshScene fresh;
    const Handle<GameObject> high = GameObject::Create("high");
    const Handle<GameObject> low = GameObject::Create("low");
    const Handle<SwitchButton> button = GameObject::Create("button")->AddComponent<SwitchButton>();
    std::vector<bool> closedShownAtEvent;
    // An entry of true means the event came before the swap, false that the swap was already done.
    button->onTabSelected += Bind(button.Get(), [&] { closedShownAtEvent.push_back(high->ActiveSelf()); });
    PointerEventData click;

    button->OnPointerClick(click);
    EXPECT_TRUE(closedShownAtEvent.empty()) << "no objects, no event";
    // One object is not enough: with openObj still empty the click raises no event and leaves high
    // active.
    button->closeObj = high;
    button->OnPointerClick(click);
    EXPECT_TRUE(closedShownAtEvent.empty());
    EXPECT_TRUE(high->ActiveSelf());

    button->openObj = low;
    button->isEventFirst = true;
    button->OnPointerClick(click);
    button->isEventFirst = false;
    // The click before closed high. Unless it is reopened, the next entry would be false whatever
    // the order.
    high->SetActive(true);
    button->OnPointerClick(click);
    EXPECT_EQ(closedShownAtEvent, (std::vector<bool>{true, false}));
    EXPECT_FALSE(high->ActiveSelf());
    EXPECT_TRUE(low->ActiveSelf());
}

TEST(SwitchScreen, ItsButtonsStandAtTheCanvassLowerCornersAndTheExitShowsTheDialog) {
    const test::FreshScene fresh;
    test::PackedContent content;
    // The template is 50 high while the screen's buttons are expected at 37, so the check on size
    // proves that they were resized.
    const std::string button = R"({"components": {"RectTransform": {"sizeDelta": [100, 50]}, "Image": {}},
        "children": [{"name": "Text", "components": {"RectTransform": {}, "Text": {}}}]})";
    content.Add("Resources/UI/tab.prefab", button)
        .Add("Resources/UI/empty.prefab", R"({"components": {"RectTransform": {}}})");
    content.Open();
    const Handle<GameObject> canvas = GameObject::Create("canvas");
    canvas->AddComponent<RectTransform>();
    const Handle<GameObject> exitDialog = GameObject::Create("exit");
    // Hidden first, so that the exit button's effect can be seen at the end.
    exitDialog->SetActive(false);
    // Cleared because a static handle may still hold an earlier screen; the assertion after Create
    // then proves that this call set it.
    SwitchHighAndLow::switchHighAndLowUI = nullptr;

    SwitchHighAndLow::Create(canvas->GetTransform(), {1280, 720}, GameObject::Create("motion"),
                             GameObject::Create("action"), exitDialog);
    const Handle<GameObject> screen = SwitchHighAndLow::switchHighAndLowUI;
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->ActiveSelf());
    const struct {
        Handle<GameObject> button;
        std::string name;
        std::string label;
        Vector3 place;
    } rows[] = {
        {SwitchHighAndLow::switchToHigh->GetGameObject(), "highModelBtn", "显示高模", {579, -340, 0}},
        {SwitchHighAndLow::switchToLow->GetGameObject(), "LowModelBtn", "显示低模", {579, -300, 0}},
        {SwitchHighAndLow::_exitObj, "exitBtn", "退出", {-579, -300, 0}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.button->Name(), row.name);
        EXPECT_EQ(row.button->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<TextGraphic>()->GetText(),
                  row.label);
        const Handle<RectTransform> rect = row.button->GetComponent<RectTransform>();
        EXPECT_EQ(rect->LocalPosition(), row.place) << row.name;
        EXPECT_EQ(rect->SizeDelta(), Vector2(100, 37)) << row.name;
    }
    // With the event first, listeners run while the object about to be closed is still active.
    EXPECT_TRUE(SwitchHighAndLow::switchToHigh->isEventFirst && SwitchHighAndLow::switchToLow->isEventFirst);

    // Raises the event directly instead of sending a click, so this covers the listener and not
    // the pointer handling.
    SwitchHighAndLow::_exitObj->GetComponent<TextureButton>()->onTabSelected();
    EXPECT_TRUE(exitDialog->ActiveSelf());
}

}  // namespace
