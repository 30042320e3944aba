/*
 * Checks how the editor's tabs, panels and pointer queries respond to touches, and how the eye
 * lock is passed on to the animators. Tab buttons register with their TabGroup, which recolours
 * them and swaps the contents on a tap; SetupTab builds the same arrangement from a bar and an
 * area. Most of the tests lay out images on the fixture's screen and touch them by coordinate, so
 * layout and touch points have to agree. The last test needs no canvas and follows a static flag
 * through a series of toggles.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customise/editor/PanelButton.h"
#include "customise/editor/SetupTab.h"
#include "customise/editor/TabGroup.h"
#include "customise/editor/TextureButton.h"
#include "customise/editor/UIControllor.h"
#include "customise/editor/ViewDirection.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/device/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "tests/engine/canvas/support/ControlFixture.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;

// The test on the pointer compares this number with the layer named "UI", so a change in the layer
// table shows up there.
constexpr int kUILayer = 5;

class EditorTabs : public test::ControlFixture {
protected:
    /// Three buttons side by side at the foot of the screen, each 30 wide.
    RectTransform& AddBar(int buttons) {
        RectTransform& bar = AddRect({0, 0, 100, 20});
        for (int k = 0; k < buttons; ++k) {
            // Button k covers x from 30k to 30k + 30, so the third one spans 60 to 90.
            AddImage({k * 30.0f, 0, 30, 20}, Color::Blue(), &bar);
        }
        return bar;
    }

    static Handle<GameObject> Content(int k) { return GameObject::Create("content" + std::to_string(k)); }

    // Follows the layout of AddBar: button 2 has its centre at (75, 10). A change of the button
    // size there has to be repeated here.
    static Vector2 ButtonCentre(int k) { return {k * 30.0f + 15, 10}; }

    static std::vector<bool> Shown(const std::vector<Handle<GameObject>>& contents) {
        std::vector<bool> shown;
        for (const Handle<GameObject>& content : contents) {
            shown.push_back(content->ActiveSelf());
        }
        return shown;
    }

    // The colours come in the order in which the buttons registered with the group, which in these
    // tests is their order from left to right.
    static std::vector<Color> Colours(const TabGroup& group) {
        std::vector<Color> colours;
        for (const Handle<TabButton>& button : group._tabButtons) {
            colours.push_back(button->backgroundColor());
        }
        return colours;
    }
};

TEST_F(EditorTabs, AClickedTabShowsItsContentTurnsRedAndDeselectsTheLastOneFirst) {
    RectTransform& bar = AddBar(3);
    TabGroup& group = Attach<TabGroup>(bar);
    std::vector<Handle<GameObject>> contents;
    std::vector<std::string> heard;
    for (int k = 0; k < 3; ++k) {
        contents.push_back(Content(k));
        TabButton& button = Attach<TabButton>(*bar.GetChild(k));
        // Group and content are set before Init, because Init enters the button and its content
        // into the group's lists.
        button.tabGroup = &group;
        button.contentObj = contents.back();
        button.Init();
        // k is captured by value since the listener outlives the loop, while heard is shared so
        // that both events land in one sequence.
        button.onTabSelected += [&heard, k] { heard.push_back("select " + std::to_string(k)); };
        button.onTabDeselceted += [&heard, k] { heard.push_back("deselect " + std::to_string(k)); };
    }
    // Init remembers the image's own colour in _backgroundColor; the shown colour later turns
    // white or red, not back to this blue.
    EXPECT_EQ(group._tabButtons[0]->_backgroundColor, Color::Blue());

    test::Tap(ButtonCentre(0));
    test::Tap(ButtonCentre(2));
    EXPECT_THAT(Shown(contents), testing::ElementsAre(false, false, true));
    EXPECT_THAT(Colours(group), testing::ElementsAre(Color::White(), Color::White(), Color::Red()));
    // The first tap has no earlier tab to deselect. On the second, the old tab hears its event
    // before the new one does.
    EXPECT_THAT(heard, testing::ElementsAre("select 0", "deselect 0", "select 2"));
    EXPECT_EQ(group.selectTab, group._tabButtons[2]);
}

TEST_F(EditorTabs, ATabWithoutContentShiftsTheOthersSoTheLastShowsNone) {
    RectTransform& bar = AddBar(3);
    TabGroup& group = Attach<TabGroup>(bar);
    const std::vector<Handle<GameObject>> contents{Content(0), Content(2)};
    for (int k = 0; k < 3; ++k) {
        TabButton& button = Attach<TabButton>(*bar.GetChild(k));
        button.tabGroup = &group;
        // The middle tab gets an empty handle, so the group ends up with three buttons but two
        // contents.
        button.contentObj = k == 0 ? contents[0] : k == 2 ? contents[1] : Handle<GameObject>();
        button.Init();
    }
    ASSERT_EQ(group._objectsToSwap.size(), 2u);
    test::Tap(ButtonCentre(2));
    // Contents are picked by the button's position in the group: button 2 finds no entry 2, so
    // both contents are hidden.
    EXPECT_THAT(Shown(contents), testing::ElementsAre(false, false));
    test::Tap(ButtonCentre(1));
    // Button 1 shows entry 1, which is the content that was given to button 2.
    EXPECT_THAT(Shown(contents), testing::ElementsAre(false, true));
}

TEST_F(EditorTabs, SetupTabBuildsTabsOnlyWhenBarAndContentsMatch) {
    // The bar holds three buttons in both rounds; three contents match it and two do not.
    for (const int contentCount : {3, 2}) {
        SCOPED_TRACE(contentCount);
        RectTransform& root = AddRect({0, 0, 100, 100});
        RectTransform& bar = AddRect({0, 0, 100, 20}, &root);
        for (int k = 0; k < 3; ++k) {
            AddImage({k * 30.0f, 0, 30, 20}, Color::Blue(), &bar);
        }
        RectTransform& area = AddRect({0, 20, 100, 80}, &root);
        for (int k = 0; k < contentCount; ++k) {
            AddRect({0, 0, 10, 10}, &area);
        }
        Attach<SetupTab>(root);
        // The tabs are looked for after a frame has run, not right after SetupTab is attached.
        RunFrame();
        const Handle<TabGroup> group = bar.GetComponent<TabGroup>();
        if (contentCount != 3) {
            // On a mismatch nothing is built at all: neither the group on the bar nor a button on
            // its children.
            EXPECT_FALSE(group);
            EXPECT_FALSE(bar.GetChild(0)->GetComponent<TabButton>());
            root.GetGameObject()->SetActive(false);
            continue;
        }
        ASSERT_TRUE(group);
        test::Tap(ButtonCentre(1));
        EXPECT_EQ(group->selectTab, bar.GetChild(1)->GetComponent<TabButton>());
        EXPECT_FALSE(area.GetChild(0)->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(area.GetChild(1)->GetGameObject()->ActiveSelf());
        // The next round lays its bar on the same spot, so this one is hidden to keep it out of
        // the way of touches.
        root.GetGameObject()->SetActive(false);
    }
}

TEST_F(EditorTabs, APanelOpensOnItsButtonAndClosesOnAPressElsewhere) {
    Image& button = AddImage({0, 0, 30, 20}, Color::Blue());
    PanelButton& opener = Attach<PanelButton>(button);
    opener.panel = GameObject::Create("panel");
    // Closed first, so that the tap on the button has something to open.
    opener.panel->SetActive(false);
    TextureButton& plain = Attach<TextureButton>(AddImage({60, 60, 30, 30}, Color::Green()));
    int presses = 0;
    plain.onTabSelected += [&presses] { ++presses; };

    test::Tap(ButtonCentre(0));
    EXPECT_TRUE(opener.panel->ActiveSelf());
    // A press on the panel's own button must not count as a press elsewhere. The finger is held
    // down here to check the press before the release.
    test::TouchDown(ButtonCentre(0));
    EXPECT_TRUE(opener.panel->ActiveSelf());
    test::TouchUp(ButtonCentre(0));
    test::Tap({75, 75});
    // The point (75, 75) lies in the green button, which spans 60 to 90. The press closes the
    // panel and still reaches that button, so nothing is swallowed.
    EXPECT_FALSE(opener.panel->ActiveSelf());
    EXPECT_EQ(presses, 1);
}

TEST_F(EditorTabs, UIElementsAreRenamedLabelledSizedPlacedAndScaled) {
    RectTransform& labelled = AddRect({0, 0, 10, 10});
    TextGraphic& label = Add<TextGraphic>({0, 0, 10, 10}, &labelled);
    RectTransform& bare = AddRect({0, 0, 10, 10});
    // The child has no TextGraphic, so giving the element a label has to pass without one and
    // still change the name.
    AddRect({0, 0, 5, 5}, &bare);
    const Handle<GameObject> plain = GameObject::Create("plain");

    UIControllor::ReSetUIElement(labelled.GetGameObject(), "next", "下一步", Vector2(120, 40), Vector3(5, 6, 0));
    UIControllor::ReNameUIElement(bare.GetGameObject(), "pre", "上一步");
    // The scale comes from a two-part vector, so z ends up as 0 and not 1.
    UIControllor::ReScaleUIElement(bare.GetGameObject(), Vector2(2, 3));
    // This object has no RectTransform: the new name is applied, while the position (1, 2, 3) is
    // left out and stays at zero.
    UIControllor::ReSetUIElement(plain, "save", Vector2(7, 7), Vector3(1, 2, 3));
    EXPECT_EQ(labelled.Name(), "next");
    EXPECT_EQ(label.GetText(), "下一步");
    EXPECT_EQ(labelled.SizeDelta(), Vector2(120, 40));
    EXPECT_EQ(labelled.LocalPosition(), Vector3(5, 6, 0));
    EXPECT_EQ(bare.Name(), "pre");
    EXPECT_EQ(bare.LocalScale(), Vector3(2, 3, 0));
    EXPECT_EQ(plain->Name(), "save");
    EXPECT_EQ(plain->GetTransform()->LocalPosition(), Vector3::Zero());
    // An empty handle is refused with an exception, not passed over.
    EXPECT_THROW(UIControllor::ReNameUIElement(Handle<GameObject>(), "gone"), std::invalid_argument);
}

TEST_F(EditorTabs, OnlyObjectsOfTheUILayerUnderTheFirstTouchOrTheMouseCount) {
    Image& ui = AddImage({0, 0, 40, 40}, Color::Blue());
    ui.GetGameObject()->SetLayer(kUILayer);
    // This image can be hit but is left off the UI layer, so a touch on it must not count.
    AddImage({60, 60, 40, 40}, Color::Green());
    ASSERT_EQ(Layers::NameToLayer("UI"), kUILayer);

    struct Case {
        Vector2 at;
        bool over;
    };
    // The first point lies on the blue image, the second on the green one and the third on
    // neither, since blue ends at x 40 and green begins at 60.
    for (const Case& row : {Case{{20, 20}, true}, Case{{80, 80}, false}, Case{{50, 10}, false}}) {
        test::TouchDown(row.at);
        EXPECT_EQ(UIControllor::IsPointerOverUIObject(), row.over) << row.at.x;
        // A second finger elsewhere does not change the answer.
        test::TouchDown({20, 20}, 1);
        EXPECT_EQ(UIControllor::IsPointerOverUIObject(), row.over) << row.at.x;
        // Both fingers are lifted before the next row, so that its touch is the first one again.
        test::TouchUp({20, 20}, 1);
        test::TouchUp(row.at);
    }
    for (const Case& row : {Case{{10, 30}, true}, Case{{90, 70}, false}}) {
        Input::Post(MouseMoveEvent{row.at});
        // The posted move is handled during a frame, so the query comes after it.
        RunFrame();
        // With no touch left, the answer has to come from the mouse.
        ASSERT_EQ(Input::TouchCount(), 0);
        EXPECT_EQ(UIControllor::IsPointerOverUIObject(), row.over) << row.at.x;
    }
}

constexpr std::string_view kEyesController = R"({
    "parameters": [{"name": "NoEyeBlink", "type": "Bool"}],
    "layers": [{"states": [{"name": "action.idle"}]}]})";

TEST(ViewDirectionLock, TogglingStopsAtTheFirstOutfitThatIsGone) {
    const test::FreshScene fresh;
    test::PackedContent content;
    content.Add("Eyes.controller", kEyesController);
    std::vector<Handle<Animator>> animators;
    for (const char* name : {"cloth0", "cloth1", "head"}) {
        const Handle<Animator> animator = GameObject::Create(name)->AddComponent<Animator>();
        animator->SetController(&content.Load<AnimatorController>("Eyes.controller"));
        animators.push_back(animator);
    }
    const auto blinkless = [&animators] {
        std::vector<bool> values;
        for (const Handle<Animator>& animator : animators) {
            // A destroyed animator reads as false instead of being asked, so the list keeps three
            // entries.
            values.push_back(animator && animator->GetBool("NoEyeBlink"));
        }
        return values;
    };
    const std::vector<Handle<Animator>> cloths{animators[0], animators[1]};

    // The flag is static and may be left over from elsewhere, so the sequence starts from a known
    // value.
    ViewDirection::enableViewDir = false;
    ViewDirection::ToggleViewDirection(cloths, animators[2]);
    EXPECT_TRUE(ViewDirection::enableViewDir);
    EXPECT_THAT(blinkless(), testing::ElementsAre(true, true, true));

    DestroyImmediate(animators[0]->GetGameObject());
    ViewDirection::ToggleViewDirection(cloths, animators[2]);
    EXPECT_FALSE(ViewDirection::enableViewDir);
    // The flag flips to false, but the walk ends at the destroyed first outfit. The second outfit
    // and the head therefore keep their true, and the flag and the animators disagree.
    EXPECT_THAT(blinkless(), testing::ElementsAre(false, true, true));

    // Without the destroyed outfit in the list, this toggle brings the flag back to true and in
    // line with the two animators that are left.
    ViewDirection::ToggleViewDirection({animators[1]}, animators[2]);
    EXPECT_TRUE(ViewDirection::enableViewDir);
    ViewDirection::ToggleViewDirection({animators[1]}, animators[2]);
    EXPECT_THAT(blinkless(), testing::ElementsAre(false, false, false));
    animators[2]->SetEnabled(false);
    ViewDirection::ToggleViewDirection({animators[1]}, animators[2]);
    // The disabled head is skipped and keeps its false, while the outfit takes the new value.
    EXPECT_THAT(blinkless(), testing::ElementsAre(false, true, false));
}

}  // namespace
