/*
 * Builds the preview field of the character editor from small prefabs held in strings and checks
 * its outfits, motions, actions and environments. The fixture packs the content and fills the
 * static state of the scene switcher, the model data and the camera before it makes the preview,
 * because construction already loads the outfits and selects the first. Tests then press buttons
 * or call the preview directly. Animation states and destroyed objects are checked only after a
 * frame has run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "customise/LookAtForBody.h"
#include "customise/editor/CameraControl.h"
#include "customise/editor/MorphField.h"
#include "customise/editor/MorphPreview.h"
#include "customise/editor/OriginModelData.h"
#include "customise/editor/PlayAnimation.h"
#include "customise/editor/SwitchScene.h"
#include "customise/editor/TabGroup.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/EventDispatch.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/graphics/texture/ImageCodecs.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioSource.h"
#include "render/post/core/PostProcessVolume.h"
#include "tests/customise/support/ClientLines.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;

// The label must stay the first child, since LabelOf looks for it there. The size of 50 is what
// the expected grid sizes are multiples of.
constexpr std::string_view kButton = R"({"components": {"RectTransform": {"sizeDelta": [50, 50]}, "Image": {}},
    "children": [{"name": "Text", "components": {"RectTransform": {}, "Text": {}}}]})";
constexpr std::string_view kPressButton = R"({"components": {"RectTransform": {"sizeDelta": [50, 50]}, "Image": {},
    "CharacterCustomize.TextureButton": {}}, "children": [{"name": "Text", "components": {"RectTransform": {}, "Text": {}}}]})";
// The tests reach the buttons through the panel's first child, so nothing may come before the
// list.
constexpr std::string_view kListPanel = R"({"components": {"RectTransform": {}},
    "children": [{"name": "list", "components": {"RectTransform": {}}}]})";
constexpr std::string_view kClothPanel = R"({"components": {"RectTransform": {}}, "children": [{"name": "scroll",
    "components": {"RectTransform": {}}, "children": [{"name": "viewport", "components": {"RectTransform": {}},
    "children": [{"name": "grid", "components": {"RectTransform": {}}}]}]}]})";
// State names carry the prefix "action.", while buttons and PlayAction use the bare name: "wave"
// stands for "action.wave".
constexpr std::string_view kController = R"({
    "parameters": [{"name": "NoEyeBlink", "type": "Bool"}],
    "layers": [{"states": [{"name": "action.idle"}, {"name": "action.guangnian"}, {"name": "action.wave"}]},
               {"name": "Overlay", "states": [{"name": "Empty"}]}]})";
// An outfit: its animator and body look-at on the root, the neck and head bones, and the look-at's aiming objects.
constexpr std::string_view kCloth = R"({
    "components": {"Animator": {"runtimeAnimatorController": "Preview.controller"},
      "CharacterCustomize.LookAtForBody": {"animator": "@", "neckBoneForBody": "@Neck", "headBoneForBody": "@Neck/Head",
        "lookAtCtrl": "@Aim", "lookAtForward": "@Forward"}},
    "children": [{"name": "Neck", "children": [{"name": "Head"}]}, {"name": "Aim"}, {"name": "Forward"}]})";
constexpr std::string_view kSet = R"({"children": [{"name": "mainLight"}, {"name": "bg"}]})";

/// A short 16-bit mono WAV file.
std::string Wav() {
    // Writes the lowest byte first, as WAV requires: 44100 is 0xAC44 and comes out as 44 AC 00 00.
    const auto word = [](uint32_t value, int bytes) {
        std::string text;
        for (int i = 0; i < bytes; ++i) {
            text += static_cast<char>((value >> (8 * i)) & 0xff);
        }
        return text;
    };
    // At 44100 samples a second, 441 frames last 10 ms and take 882 bytes.
    const uint32_t frames = 441;
    // The RIFF size counts what follows it: 36 header bytes and 882 of data, 918 together. The
    // format fields are PCM, one channel, 44100 Hz, 88200 bytes a second, 2 bytes a frame and 16
    // bits a sample; the samples are silence.
    return "RIFF" + word(36 + 2 * frames, 4) + "WAVEfmt " + word(16, 4) + word(1, 2) + word(1, 2) + word(44100, 4) +
           word(88200, 4) + word(2, 2) + word(16, 2) + "data" + word(2 * frames, 4) + std::string(2 * frames, '\0');
}

Handle<GameObject> WithRect(const std::string& name) {
    const Handle<GameObject> object = GameObject::Create(name);
    object->AddComponent<RectTransform>();
    return object;
}

std::string LabelOf(const Handle<GameObject>& button) {
    return button->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<TextGraphic>()->GetText();
}

// The handler has finished when this returns, so a test can check its effect without running a
// frame.
void Click(const Handle<GameObject>& button) {
    PointerEventData click;
    EventDispatch::Send(button, &IPointerClickHandler::OnPointerClick, click);
}

Vector2 SizeOf(const Handle<Transform>& transform) {
    return transform->GetGameObject()->GetComponent<RectTransform>()->SizeDelta();
}

/// The preview field of the editor's model: five outfits, a voice, two environments and the editor's head.
class PreviewItem : public test::FreshSceneTest {
protected:
    PreviewItem() {
        // The text file lies in the same folder as the voice but is no clip; the motion test
        // expects the voice to be chosen.
        content.Add("Resources/UI/circleTab.prefab", std::string(kButton))
            .Add("Resources/UI/texTab.prefab", std::string(kPressButton))
            .Add("Resources/UI/Panel.prefab", R"({"components": {"RectTransform": {}}})")
            .Add("Resources/UI/empty.prefab", R"({"components": {"RectTransform": {}}})")
            .Add("Resources/UI/presetPanel.prefab", std::string(kListPanel))
            .Add("Resources/UI/morphCloth.prefab", std::string(kClothPanel))
            .Add("Preview.controller", std::string(kController))
            .Add("Resources/Audio/0voice.wav", Wav())
            .Add("Resources/Audio/AudioMixer.txt", "not a clip");
        // Five outfits overflow a row of four, which makes the grid two rows high, and 5 is the
        // first index out of range.
        for (int i = 0; i < 5; ++i) {
            content.Add("Resources/Cloth/c" + std::to_string(i) + ".prefab", std::string(kCloth));
        }
        // The leading digit gives the order and is left out of the label: "1dark" is environment 1
        // and its button reads "dark".
        for (const char* environment : {"0bright", "1dark"}) {
            content.Add(std::string("Resources/Scene/") + environment + ".prefab", std::string(kSet))
                .Add(std::string("Resources/PPProfile/") + environment + ".asset", R"({"class": "PostProcessProfile"})")
                .Add(std::string("Resources/EnvironmentTex/") + environment + ".png", EncodePng(Bitmap(2, 2)));
        }
        content.Open();
        // These lists are static and would carry entries over from an earlier test. Emptied, they
        // let index 1 mean the second environment of this fixture.
        SwitchScene::_scenes.clear();
        SwitchScene::_bgs.clear();
        SwitchScene::_directionalLights.clear();
        SwitchScene::_currentPostProcessVolume =
            GameObject::Create("volume")->AddComponent<PostProcessing::PostProcessVolume>();
        OriginModelData::isDemo = false;
        // The outfits are parented to this root, so it has to exist before the preview is made.
        OriginModelData::_ccModelRoot = GameObject::Create("CC");
        const Handle<Animator> head = GameObject::Create("head")->AddComponent<Animator>();
        // The head uses the same controller as the outfits, so one state name can be played on
        // both.
        head->SetController(&content.Load<AnimatorController>("Preview.controller"));
        OriginModelData::_animator = head;
        voice = head->GetGameObject()->AddComponent<AudioSource>();
        // Keeps the source silent until a motion press starts it, so IsPlaying later proves that
        // the press worked.
        voice->playOnAwake = false;
        OriginModelData::audioSource = voice;
        const Handle<GameObject> rig = GameObject::Create("rig");
        CameraControl::_cameraTransform = GameObject::Create("camera")->GetTransform();
        CameraControl::_cameraTransform->SetParent(rig->GetTransform());

        // The first area needs its TabGroup because the entry buttons are expected to refer to the
        // field's group.
        const Handle<GameObject> first = WithRect("first");
        first->AddComponent<TabGroup>();
        field = std::make_shared<MorphField>("Preview", first, WithRect("second"), WithRect("control"));
        // Comes last: constructing the preview already makes the outfits and the panels and
        // selects outfit 0.
        preview = std::make_shared<MorphPreview>(field);
    }
    // The static handles outlive the fixture, so the head, voice and camera of this scene are let
    // go before the next test.
    ~PreviewItem() override {
        OriginModelData::_animator = nullptr;
        OriginModelData::audioSource = nullptr;
        CameraControl::_cameraTransform = nullptr;
    }

    static Quaternion NeckOf(const Handle<GameObject>& cloth) {
        return cloth->GetComponent<LookAtForBody>()->neckBoneForBody->Rotation();
    }
    // Gives the index of the single active outfit, -1 if none is active and -2 if several are.
    // Comparing it with an index therefore also proves that the other outfits are hidden.
    int Shown() const {
        int shown = -1;
        for (size_t i = 0; i < preview->_clothObjs.size(); ++i) {
            if (preview->_clothObjs[i] && preview->_clothObjs[i]->ActiveSelf()) {
                shown = shown == -1 ? static_cast<int>(i) : -2;
            }
        }
        return shown;
    }

    test::PackedContent content;
    Handle<AudioSource> voice;
    std::shared_ptr<MorphField> field;
    std::shared_ptr<MorphPreview> preview;
};

TEST_F(PreviewItem, TheFourEntriesTheirPanelsAndTheOutfitsAreBuiltInOrder) {
    const Handle<Transform> section = field->panelSelectObj()->GetTransform();
    ASSERT_EQ(section->ChildCount(), 4);
    // Object names and labels in the order in which the entries must appear.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"motionTab", "表情"}, {"clothTab", "换装"}, {"actionTab", "动作"}, {"enviroTab", "环境"}};
    for (int i = 0; i < 4; ++i) {
        const Handle<GameObject> button = section->GetChild(i)->GetGameObject();
        EXPECT_EQ(button->Name(), entries[i].first);
        EXPECT_EQ(LabelOf(button), entries[i].second);
        EXPECT_EQ(button->GetComponent<TabButton>()->tabGroup, field->tabGroup());
    }
    // The panels start hidden under the field's control panel, so a test has to activate both
    // levels before it presses a button inside.
    for (const Handle<GameObject>& panel : {preview->_motionControlObj, preview->_clothControlObj,
                                            preview->_actionControlObj, preview->_enviroControlObj}) {
        EXPECT_FALSE(panel->ActiveSelf()) << panel->Name();
        EXPECT_EQ(panel->GetTransform()->Parent(), field->panelControlObj()->GetTransform());
    }
    EXPECT_EQ(SizeOf(preview->_motionControlObj->GetTransform()), Vector2(200, 200));
    EXPECT_EQ(preview->GetMotionAndAction(),
              (std::vector<Handle<GameObject>>{preview->_motionControlObj, preview->_actionControlObj}));

    // Five outfits under the model root, the first selected; their grid is two rows of four.
    ASSERT_EQ(preview->_clothObjs.size(), 5u);
    for (const Handle<GameObject>& cloth : preview->_clothObjs) {
        EXPECT_EQ(cloth->GetTransform()->Parent(), OriginModelData::_ccModelRoot->GetTransform());
    }
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(preview->GetIndex(), 0);
    // Animators are kept in the same order as the outfits, so one index serves both lists.
    EXPECT_EQ(preview->_selectAnimator, preview->_animators[0]);
    // Five outfits at four to a row need two rows of 50, hence the height of 100.
    EXPECT_EQ(SizeOf(preview->_selectClothContent), Vector2(200, 100));
    // An outfit button shows the object's name with the copy suffix still on it.
    EXPECT_EQ(LabelOf(preview->_selectColthBtns[3]), "c3(Clone)");
    const Handle<Transform> actions = preview->_actionControlObj->GetTransform()->GetChild(0);
    EXPECT_EQ(SizeOf(actions), Vector2(200, 50));
    EXPECT_EQ(actions->GetChild(0)->GetGameObject()->Name(), "wave");
    const Handle<Transform> environments = preview->_enviroControlObj->GetTransform()->GetChild(0);
    EXPECT_EQ(SizeOf(environments), Vector2(200, 50));
    ASSERT_EQ(environments->ChildCount(), 2);
    EXPECT_EQ(LabelOf(environments->GetChild(1)->GetGameObject()), "dark");

    // Once their panels show, the environment buttons switch the sets and the outfit buttons select through their
    // group.
    field->panelControlObj()->SetActive(true);
    preview->_enviroControlObj->SetActive(true);
    preview->_clothControlObj->SetActive(true);
    Click(environments->GetChild(1)->GetGameObject());
    EXPECT_EQ(SwitchScene::_currentSceneIndex, 1);
    EXPECT_TRUE(SwitchScene::_scenes[1]->ActiveSelf());
    Click(preview->_selectColthBtns[4]);
    EXPECT_EQ(preview->GetIndex(), 4);
    EXPECT_EQ(Shown(), 4);
}

// Outfits have their own neck bones, so the rotation has to be copied from the one being left to
// the one being shown.
TEST_F(PreviewItem, ChangingOutfitsCarriesTheNeckRotationOver) {
    EXPECT_EQ(preview->_lastLookAt, preview->_clothObjs[0]->GetComponent<LookAtForBody>());
    const Quaternion turned = Quaternion::Euler(10, 35, 0);
    // A rotation clearly different from identity, so that a missing copy would show.
    preview->_clothObjs[0]->GetComponent<LookAtForBody>()->neckBoneForBody->SetRotation(turned);

    preview->SelectCloth(2);
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(preview->_currentCloth, preview->_clothObjs[2]);
    EXPECT_EQ(preview->GetSelectHairMesh(), preview->_clothObjs[2]->GetTransform());
    EXPECT_TRUE(Quaternion::Angle(NeckOf(preview->_clothObjs[2]), turned) < 0.01f) << "the head does not jump";
    EXPECT_EQ(preview->_lastLookAt, preview->_clothObjs[2]->GetComponent<LookAtForBody>());
    // Outfit 1 was neither left nor selected, so its neck stays as it was made.
    EXPECT_TRUE(Quaternion::Angle(NeckOf(preview->_clothObjs[1]), Quaternion::Identity()) < 0.01f);
    // SelectCloth throws for an index past the last outfit, unlike Preset, which logs an error and
    // changes nothing.
    EXPECT_THROW(preview->SelectCloth(5), std::out_of_range);
}

TEST_F(PreviewItem, APresetOutfitOutOfRangeIsRefusedAndTheOutfitStays) {
    test::ClientLines errors(LogType::Error);
    // One index just past each end of the range 0 to 4.
    for (const int index : {5, -1}) {
        preview->Preset(index, 0.3f, {0.5f, 0.5f}, nullptr);
        EXPECT_EQ(preview->GetIndex(), 0) << index;
    }
    EXPECT_EQ(errors.Lines().size(), 2u);
    EXPECT_EQ(errors.Lines()[0], "MorphPreview: the preset's outfit 5 is not one of the 5 outfits; the outfit stays");
    // A valid index is applied although the record is null, so this item can take a preset without
    // a colour record.
    preview->Preset(3, 0, {}, nullptr);
    EXPECT_EQ(preview->GetIndex(), 3);
    EXPECT_EQ(Shown(), 3);
}

TEST_F(PreviewItem, RemovingClothKeepsOnlyTheSelectedOutfit) {
    preview->SelectCloth(2);
    // Copies the handles, because the check below needs those of the removed outfits too. A handle
    // to a destroyed object converts to false.
    const std::vector<Handle<GameObject>> before = preview->_clothObjs;
    preview->RemoveCloth();
    // The removed objects are gone only once a frame has run.
    FrameLoop::RunFrame(0.02);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<bool>(before[i]), i == 2) << i;
    }
    // The survivor keeps its number 2 and does not become outfit 0.
    EXPECT_EQ(preview->GetIndex(), 2);
}

TEST_F(PreviewItem, AMotionPressGivesTheHeadItsVoiceAndPlaysOnBoth) {
    FrameLoop::RunFrame(0.02);
    // From the panel to its list, then to the first button in the list.
    const Handle<GameObject> motion =
        preview->_motionControlObj->GetTransform()->GetChild(0)->GetChild(0)->GetGameObject();
    EXPECT_EQ(motion->Name(), "guangnian");
    field->panelControlObj()->SetActive(true);
    preview->_motionControlObj->SetActive(true);
    Click(motion);
    ASSERT_TRUE(voice->clip);
    EXPECT_EQ(voice->clip->Name(), "0voice");
    // Checked straight after the press, because the clip lasts only 10 ms and the next frame step
    // is 0.02.
    EXPECT_TRUE(voice->IsPlaying());
    FrameLoop::RunFrame(0.02);
    EXPECT_TRUE(preview->_selectAnimator->GetCurrentAnimatorStateInfo(0).IsName("action.guangnian"));
    EXPECT_TRUE(OriginModelData::_animator->GetCurrentAnimatorStateInfo(0).IsName("action.guangnian"));
    // A motion leaves this flag false, whereas PlayAction below sets it.
    EXPECT_FALSE(preview->_isPlaying);

    // Back to idle first, so the next state check cannot pass on what was playing before.
    PlayAnimation::PlayIdleAnimation(OriginModelData::_animator, preview->_selectAnimator);
    preview->PlayAction("wave");
    EXPECT_TRUE(preview->_isPlaying);
    FrameLoop::RunFrame(0.02);
    EXPECT_TRUE(preview->_selectAnimator->GetCurrentAnimatorStateInfo(0).IsName("action.wave"));

    // A shaping field's motion goes to the head first and to the selected outfit.
    PlayAnimation::PlayIdleAnimation(OriginModelData::_animator, preview->_selectAnimator);
    PlayAnimation::PlayMorphMotion(preview, "guangnian");
    FrameLoop::RunFrame(0.02);
    EXPECT_TRUE(preview->_selectAnimator->GetCurrentAnimatorStateInfo(0).IsName("action.guangnian"));
}

TEST_F(PreviewItem, ARefreshMakesTheOutfitsAnewLookingAtTheCamera) {
    // Copied before the refresh, which replaces the preview's own list.
    const std::vector<Handle<GameObject>> before = preview->_clothObjs;
    preview->Refresh();
    // Lets the destruction of the old outfits take effect, so their handles read as empty below.
    FrameLoop::RunFrame(0.02);
    ASSERT_EQ(preview->_clothObjs.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(before[i]) << i;
        const Handle<GameObject> cloth = preview->_clothObjs[i];
        // None of the new outfits is shown yet, not even outfit 0, which is already the current
        // one.
        EXPECT_FALSE(cloth->ActiveSelf());
        EXPECT_EQ(cloth->GetComponent<LookAtForBody>()->target, CameraControl::cameraTransform());
        EXPECT_EQ(preview->_animators[i], cloth->GetComponent<Animator>());
    }
    EXPECT_EQ(preview->_lastLookAt, preview->_clothObjs[0]->GetComponent<LookAtForBody>());
    EXPECT_EQ(preview->_currentCloth, preview->_clothObjs[0]);
}

}  // namespace
