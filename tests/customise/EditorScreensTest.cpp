/*
 * Checks the editor frame that BaseConstructBuilder sets up on a canvas: its buttons and tabs, the
 * steps between its screens, and what it shows or hides. The fixture packs the sample's prefabs,
 * opens the pack and then builds the frame. The tests read the builder's handles and drive it with
 * clicks sent straight to objects, and they tell which screen or tab is open from the objects'
 * active flags. The shader keyword is global state outside the frame, so the test that reads it
 * turns it on first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "customise/editor/BaseConstructBuilder.h"
#include "customise/editor/CommandManager.h"
#include "customise/editor/SwitchButton.h"
#include "customise/editor/TabGroup.h"
#include "customise/editor/TextureButton.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/EventDispatch.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/canvas/support/CanvasFixture.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/support/Folders.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;

/// The editor's frame on the fixture's canvas of 100 x 100 units, from the sample's templates, without characters.
class EditorScreens : public test::CanvasFixture {
protected:
    EditorScreens() {
        for (const char* name : {"empty", "selectCharaPanel", "tab", "cmdBtn", "Exit"}) {
            content.AddFile(std::string("Resources/UI/") + name + ".prefab",
                            test::SourcePath(std::string("sample/Resources/UI/") + name + ".prefab"));
        }
        // The pack has to be open before the builder is made, because the elements are expected to
        // exist as soon as its constructor returns.
        content.Open();
        screens = std::make_shared<BaseConstructBuilder>(canvas, nullptr);
    }

    // Reads the text from the element's first child, so the label has to stay child 0 and carry a
    // TextGraphic.
    static std::string Label(const Handle<GameObject>& object) {
        return object->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<TextGraphic>()->GetText();
    }

    static Vector2 Size(const Handle<GameObject>& object) { return object->GetComponent<RectTransform>()->SizeDelta(); }

    // Hands the click to the object itself without a hit test, so a tab that lies off the small
    // canvas, such as the third one at x 200, can be clicked too.
    static void Click(const Handle<GameObject>& object) {
        PointerEventData click;
        EventDispatch::Send(object.Get(), &IPointerClickHandler::OnPointerClick, click);
    }

    test::PackedContent content;
    std::shared_ptr<BaseConstructBuilder> screens;
};

struct Placed {
    const char* what;
    // A pointer to member lets a table row name one of the builder's handles without holding a
    // builder.
    Handle<GameObject> BaseConstructBuilder::* element;
    const char* name;
    const char* label;
    Vector2 size;
    Vector3 position;  ///< On a canvas of 100 x 100.
};

TEST_F(EditorScreens, EveryElementHasItsNameLabelSizeAndPlaceFromTheCanvasSize) {
    // The two forward buttons expect the same name, label and place, and so do the two back
    // buttons, so the first column is what tells their failures apart.
    const Placed rows[] = {
        {"next to presets", &BaseConstructBuilder::_nextStepBtnSToP, "nextBtn", "下一步", {100, 37}, {-11, -31, 0}},
        {"next to morphing", &BaseConstructBuilder::_nextStepBtnPToM, "nextBtn", "下一步", {100, 37}, {-11, -31, 0}},
        {"back to select", &BaseConstructBuilder::_preStepBtnPToS, "preBtn", "上一步", {100, 37}, {11, 31, 0}},
        {"back to presets", &BaseConstructBuilder::_preStepBtnMToP, "preBtn", "上一步", {100, 37}, {11, 31, 0}},
        {"undo", &BaseConstructBuilder::_undoBtn, "undo", "undo", {30, 30}, {-200, -60, 0}},
        {"redo", &BaseConstructBuilder::_redoBtn, "redo", "redo", {30, 30}, {-200, -100, 0}},
    };
    for (const Placed& row : rows) {
        // shared_ptr has no ->* operator, so the builder is dereferenced before the member is
        // picked.
        const Handle<GameObject> element = (*screens).*row.element;
        ASSERT_TRUE(element) << row.what;
        EXPECT_EQ(element->Name(), row.name) << row.what;
        EXPECT_EQ(Label(element), row.label) << row.what;
        EXPECT_EQ(Size(element), row.size) << row.what;
        EXPECT_EQ(element->GetTransform()->LocalPosition(), row.position) << row.what;
    }
    const char* names[] = {"shapingTab", "makeupTab", "hairStyleTab", "previewTab"};
    const char* labels[] = {"塑形", "妆容", "发型", "预览"};
    // A wrong count stops the test here, since the loop below indexes four tabs.
    ASSERT_EQ(screens->_categoryTabs.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const Handle<GameObject> tab = screens->_categoryTabs[i];
        EXPECT_EQ(tab->Name(), names[i]);
        EXPECT_EQ(Label(tab), labels[i]);
        EXPECT_EQ(Size(tab), Vector2(100, 30));
        // The step equals the tab width of 100, so the tabs stand edge to edge at x 0, 100, 200
        // and 300.
        EXPECT_EQ(tab->GetTransform()->LocalPosition(), Vector3(100.0f * i, -35, 0)) << "tab " << i;
        EXPECT_EQ(screens->_categoryParents[i]->_parent->ActiveSelf(), i == 0) << "content " << i;
    }
    // Undo hangs under the first category's content, so it is hidden along with that content when
    // another tab opens.
    EXPECT_EQ(screens->_undoBtn->GetTransform()->Parent(), screens->_categoryParents[0]->_parent->GetTransform());
    EXPECT_EQ(screens->_selectUI->Name(), "seleting");
    EXPECT_TRUE(screens->_selectUI->ActiveSelf());
    EXPECT_FALSE(screens->_presetUI->ActiveSelf());
    EXPECT_FALSE(screens->_morphingUI->ActiveSelf());
    const Handle<GameObject> panel = GameObject::Find("Canvas/seleting/selectCaracter");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetTransform()->LocalPosition(), Vector3(50, 0, 0));
    EXPECT_EQ(screens->_commandManager->GetGameObject()->Name(), "commandManager");
    EXPECT_EQ(BaseConstructBuilder::canvasRectTransform(), canvas->GetGameObject()->GetComponent<RectTransform>());
}

TEST_F(EditorScreens, TheStepIntoTheMorphingScreenOpensTheSecondTabAndTheStepBackClearsTheFaceMask) {
    // Switched by hand, so the test starts at the preset screen without going through the
    // selection.
    screens->_selectUI->SetActive(false);
    screens->_presetUI->SetActive(true);
    Click(screens->_nextStepBtnPToM);
    EXPECT_FALSE(screens->_presetUI->ActiveSelf());
    ASSERT_TRUE(screens->_morphingUI->ActiveSelf());
    const Handle<TabGroup> group = screens->_categoryTabGroup->GetComponent<TabGroup>();
    // The step opens index 1, although the frame starts with the content of index 0 showing.
    EXPECT_EQ(group->selectTab, screens->_categoryTabs[1]->GetComponent<TabButton>());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(screens->_categoryParents[i]->_parent->ActiveSelf(), i == 1) << "content " << i;
    }

    // Turned on by hand so that the step back has something to clear; without this the check below
    // would pass for nothing.
    Shader::EnableKeyword("_LALALA");
    Click(screens->_preStepBtnMToP);
    EXPECT_TRUE(screens->_presetUI->ActiveSelf());
    EXPECT_FALSE(screens->_morphingUI->ActiveSelf());
    EXPECT_FALSE(Shader::IsKeywordEnabled("_LALALA"));

    // Leaving the shaping tab clears it too.
    Shader::EnableKeyword("_LALALA");
    // The step back left the preset screen open, so the morphing screen is restored by hand. Going
    // through the button again would also reselect the second tab.
    screens->_presetUI->SetActive(false);
    screens->_morphingUI->SetActive(true);
    // The first click makes the shaping tab the selected one, so that the second click has it to
    // leave.
    Click(screens->_categoryTabs[0]);
    Click(screens->_categoryTabs[2]);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_LALALA"));
}

TEST_F(EditorScreens, PlacingACategorysListPutsItAtItsPlaceAndClicksItsFirstField) {
    RectTransform& list = AddRect(Rect(0, 0, 10, 10));
    // A start that is off target on all three axes, so a coordinate left untouched would show.
    list.GetTransform()->SetPosition(Vector3(7, 8, 9));
    const Handle<GameObject> first = GameObject::Create("firstField");
    int clicks = 0;
    first->AddComponent<TextureButton>()->onTabSelected += Bind(first, [&clicks] { ++clicks; });
    screens->SetScrollViewPos(&list, first, 2);
    EXPECT_EQ(screens->_index, 2);
    // The world position carries the scale of the frame: 50 canvas units become 50 times _scale.x,
    // while y and z go to zero.
    EXPECT_EQ(list.GetTransform()->Position(), Vector3(50 * screens->_scale.x, 0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EditorScreens, TheHairToggleComesBackAndASaveTakesAwayTheWayBack) {
    const Handle<GameObject> hair = GameObject::Create("Hair");
    BaseConstructBuilder::DisableHair(hair);
    EXPECT_FALSE(hair->ActiveSelf());
    // The method toggles, so a second call undoes the first.
    BaseConstructBuilder::DisableHair(hair);
    EXPECT_TRUE(hair->ActiveSelf());
    // An empty handle is accepted; the call passes by returning without a throw.
    BaseConstructBuilder::DisableHair(nullptr);

    // The button has to be set before DisableSaveBtn, which hides it together with the way back.
    screens->_saveBtn = GameObject::Create("saveBtn");
    screens->DisableSaveBtn();
    EXPECT_FALSE(screens->_saveBtn->ActiveSelf());
    EXPECT_FALSE(screens->_preStepBtnMToP->ActiveSelf());
    EXPECT_TRUE(screens->_nextStepBtnPToM->ActiveSelf()) << "only the morphing screen's way back goes";
}

}  // namespace
