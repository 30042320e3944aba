/*
 * Checks four separate editor tools: the character chooser, the component that sends lighting
 * values to the shader globals, the slider helper that pauses an animator, and the exit dialog.
 * The tests build small scenes and either call a tool directly, invoke a button's callback or send
 * touches. The environment tests share the global shader values, so the component must hand back
 * what it found when it is disabled or destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "customise/editor/CharacterData.h"
#include "customise/editor/ClickSliderDisableAnimator.h"
#include "customise/editor/Environment.h"
#include "customise/editor/ExitUI.h"
#include "customise/editor/TabGroup.h"
#include "customise/editor/TextureButton.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Shader.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/canvas/support/ControlFixture.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;
using testing::ElementsAre;

std::string Label(const Handle<GameObject>& button) {
    return button->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<TextGraphic>()->GetText();
}

TEST(EditorCharacters, EachTemplateGetsAButtonLabelledWithoutTheCopySuffixAndTheFirstIsChosen) {
    const test::FreshScene fresh;
    test::PackedContent content;
    content.Add("Resources/UI/tab.prefab", R"({"components": {"RectTransform": {}, "Image": {}},
                 "children": [{"name": "Text", "components": {"RectTransform": {}, "Text": {}}}]})");
    // The chosen character's head and body are found as the children with these names.
    for (const char* name : {"Alba", "Brin", "Cato"}) {
        content.Add(std::string("Resources/Character/") + name + ".prefab",
                    R"({"children": [{"name": "Head"}, {"name": "Body"}]})");
    }
    content.Open();
    const Handle<GameObject> panel = GameObject::Create("panel");
    // The buttons go into the panel's first child, so this object has to be there before Load.
    GameObject::Create("buttons")->GetTransform()->SetParent(panel->GetTransform());

    const auto characters = std::make_shared<CharacterData>();
    characters->Load(panel->GetTransform());
    const Handle<Transform> buttons = panel->GetTransform()->GetChild(0);
    ASSERT_EQ(characters->_charactersCount, 3);
    ASSERT_EQ(buttons->ChildCount(), 3);
    // The button object keeps the full copy name, while its label drops the suffix.
    EXPECT_EQ(buttons->GetChild(0)->GetGameObject()->Name(), "Alba(Clone)");
    EXPECT_EQ(Label(buttons->GetChild(0)->GetGameObject()), "Alba");
    EXPECT_TRUE(buttons->GetGameObject()->GetComponent<TabGroup>());
    const std::vector<Handle<GameObject>>& made = CharacterData::characters();
    EXPECT_EQ(CharacterData::selectedCharacter(), made[0]);
    EXPECT_TRUE(made[0]->ActiveSelf());
    EXPECT_EQ(CharacterData::selectedCharacterHead()->Name(), "Head");
    EXPECT_EQ(CharacterData::selectedCharacterBody()->Name(), "Body");

    // Calls the selection callback directly, without a click event. Choosing Brin and then going
    // back to Alba shows that the character being left is hidden again.
    buttons->GetChild(1)->GetGameObject()->GetComponent<TabButton>()->onTabSelected();
    characters->SelectCharacter(0);
    std::vector<bool> shown;
    for (const Handle<GameObject>& character : made) {
        shown.push_back(character->ActiveSelf());
    }
    EXPECT_THAT(shown, ElementsAre(true, false, false));
    characters->DisableCharacter();
    EXPECT_FALSE(made[0]->ActiveSelf());
    // With three characters the valid indices are 0 to 2, so 3 is the first that throws.
    EXPECT_THROW(characters->SelectCharacter(3), std::out_of_range);
}

Handle<Light> Directional(const Color& color, float intensity, const Vector3& forward) {
    const Handle<GameObject> object = GameObject::Create("light");
    object->GetTransform()->SetForward(forward);
    const Handle<Light> light = object->AddComponent<Light>();
    light->SetType(LightType::Directional);
    light->SetColor(color);
    light->SetIntensity(intensity);
    return light;
}

TEST(EditorEnvironment, SendsItsValuesEachFrameAndTheSupportLightsOnlyWhileAllThreeAreDirectional) {
    const test::FreshScene fresh;
    const Handle<Environment> environment = GameObject::Create("Environment")->AddComponent<Environment>();
    environment->sky = Color(0.1f, 0.2f, 0.3f);
    environment->mouthScale = 2;
    environment->shadow = 0.5f;
    environment->mainLight = Directional(Color::White(), 1, {0, 0, 1});
    environment->supLight1 = Directional(Color::Red(), 0.5f, {1, 0, 0});
    environment->supLight2 = Directional(Color::Blue(), 2, {0, -1, 0});
    // The component sends its values while a frame runs, so the globals are read only afterwards.
    FrameLoop::RunFrame(0.02);
    MaterialPropertyBlock& globals = Shader::Globals();
    EXPECT_TRUE(environment->_success);
    EXPECT_EQ(globals.GetColor("_CharactorAmbientSky"), Color(0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(globals.GetFloat("_MouthScale"), 2);
    // This scale was never set in the test, so 1 is the component's default.
    EXPECT_FLOAT_EQ(globals.GetFloat("_EnvScale"), 1);
    EXPECT_FLOAT_EQ(globals.GetFloat("_ShadowScale"), 0.5f);
    EXPECT_EQ(globals.GetColor("_SupLightColor1"), Color::Red());
    // The vector carries the light's forward direction in x, y and z and its intensity in w:
    // direction (0, -1, 0) and intensity 2 for the second support light.
    const Vector4 direction = globals.GetVector("_SupLightDir2");
    EXPECT_NEAR(direction.y, -1, 1e-5f);
    EXPECT_FLOAT_EQ(direction.w, 2);

    // One light of another type is enough to hold back the support lights. The first one's new
    // green is therefore not sent and the red of the last successful frame stays, while hairPow is
    // still updated.
    environment->mainLight->SetType(LightType::Spot);
    environment->supLight1->SetColor(Color::Green());
    environment->hairPow = 3;
    FrameLoop::RunFrame(0.02);
    EXPECT_FALSE(environment->_success);
    EXPECT_EQ(globals.GetColor("_SupLightColor1"), Color::Red()) << "the support lights wait";
    EXPECT_FLOAT_EQ(globals.GetFloat("_HairPow"), 3) << "the values still go";
    // The globals outlast the scene, so the component is destroyed and a frame run to have them
    // restored before another test reads them.
    Destroy(environment->GetGameObject());
    FrameLoop::RunFrame(0.02);
}

TEST(EditorEnvironment, GoingGivesBackTheLightingThatItFound) {
    const test::FreshScene fresh;
    MaterialPropertyBlock& globals = Shader::Globals();
    const Color sceneSky(0.5f, 0.6f, 0.7f, 1);
    // Set before the component exists, so these are the values it finds and has to restore. The
    // equator colour is left unset on purpose for the check below.
    globals.SetColor("_CharactorAmbientSky", sceneSky);
    globals.SetFloat("_EnvScale", 0.25f);
    const Handle<GameObject> editor = GameObject::Create("Environment");
    const Handle<Environment> environment = editor->AddComponent<Environment>();
    environment->sky = Color(0.1f, 0.2f, 0.3f);
    environment->equator = Color(0.3f, 0.3f, 0.3f);
    FrameLoop::RunFrame(0.02);
    ASSERT_EQ(globals.GetColor("_CharactorAmbientSky"), Color(0.1f, 0.2f, 0.3f));

    // Disabling restores the globals at once, without a frame.
    editor->SetActive(false);
    EXPECT_EQ(globals.GetColor("_CharactorAmbientSky"), sceneSky);
    EXPECT_FLOAT_EQ(globals.GetFloat("_EnvScale"), 0.25f);
    EXPECT_EQ(globals.GetColor("_CharactorAmbientEquator"), Color(0, 0, 0, 0)) << "a value that no scene set goes";
    // A second round: once enabled, the component overrides the globals again in the next frame,
    // so the final check tests a restore of its own.
    editor->SetActive(true);
    FrameLoop::RunFrame(0.02);
    Destroy(editor);
    FrameLoop::RunFrame(0.02);
    EXPECT_EQ(globals.GetColor("_CharactorAmbientSky"), sceneSky) << "also when its scene is destroyed";
}

class EditorSlider : public test::ControlFixture {};

TEST_F(EditorSlider, HoldingItStillsTheAnimationWhichPlaysASecondAfterTheRelease) {
    const Handle<Animator> animator = GameObject::Create("model")->AddComponent<Animator>();
    ClickSliderDisableAnimator& pause = AddControl<ClickSliderDisableAnimator>({0, 0, 100, 20});
    pause.Init(animator);
    // Both touch points lie inside the control, so the press turns into a drag without leaving it.
    test::TouchDown({50, 10});
    test::TouchMove({60, 10});
    EXPECT_TRUE(pause._isPress);
    EXPECT_FALSE(animator->IsEnabled());
    test::TouchUp({60, 10});
    // 0.9 seconds is just short of the one second delay, and the further 0.2 brings the total to
    // 1.1, past it.
    test::RunFramesFor(0.9);
    EXPECT_FALSE(animator->IsEnabled());
    test::RunFramesFor(0.2);
    EXPECT_TRUE(animator->IsEnabled());
}

TEST(EditorExit, TheDialogIsMadeHiddenAndCancelHidesIt) {
    const test::FreshScene fresh;
    test::PackedContent content;
    content.Add("Resources/UI/Exit.prefab", R"({"children": [{"name": "Text"},
                 {"name": "OK", "components": {"CharacterCustomize.TextureButton": {}}},
                 {"name": "Cancel", "components": {"CharacterCustomize.TextureButton": {}}}]})");
    content.Open();
    const Handle<GameObject> canvas = GameObject::Create("canvas");
    // The constructor itself loads the dialog, parents it to the canvas and hides it.
    ExitUI exit(canvas->GetTransform());
    ASSERT_TRUE(exit.exitObj());
    EXPECT_EQ(exit.exitObj()->GetTransform()->Parent(), canvas->GetTransform());
    EXPECT_FALSE(exit.exitObj()->ActiveSelf());
    // Shown first, because a dialog that is already hidden could not prove that Cancel works.
    exit.exitObj()->SetActive(true);
    exit._cancelBtn->onTabSelected();
    EXPECT_FALSE(exit.exitObj()->ActiveSelf());
}

}  // namespace
