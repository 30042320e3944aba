/*
 * Runs SwitchScene on small packed resources and checks which environment is on. An environment is
 * a set with its backdrop and light, a post-processing profile and an environment map, kept in
 * separate lists and joined by index. A test adds its content, opens it and then calls Init, which
 * loads the lists and selects entry 0. SwitchScene's state and the shader globals outlive a test,
 * so the fixture empties the set lists on the way in and removes the global map on the way out.
 */
#include <gtest/gtest.h>

#include <string>

#include "customise/editor/CCManager.h"
#include "customise/editor/SwitchScene.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/texture/ImageCodecs.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render/post/core/PostProcessProfile.h"
#include "render/post/core/PostProcessVolume.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;
using PostProcessing::PostProcessVolume;

// The names matter: mainLight is recorded as the set's directional light and stays under the set,
// while bg is moved to the camera. The floor is an ordinary child that is neither.
constexpr std::string_view kSet = R"({"children": [
    {"name": "mainLight", "components": {"Light": {"type": "Directional"}}}, {"name": "bg"}, {"name": "floor"}]})";
constexpr std::string_view kProfile = R"({"class": "PostProcessProfile"})";

/// Environments as the editor's resources hold them; the names put them in path order.
class Environments : public test::FreshSceneTest {
protected:
    Environments() {
        SwitchScene::_scenes.clear();
        SwitchScene::_bgs.clear();
        SwitchScene::_directionalLights.clear();
        // The volume made below is not assigned here. Tests that want one assign it themselves,
        // which leaves the case without a volume open to the others.
        SwitchScene::_currentPostProcessVolume = nullptr;
        rig = GameObject::Create("Rig");
        camera = GameObject::Create("Camera")->GetTransform();
        camera->SetParent(rig->GetTransform());
        volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
    }
    ~Environments() override { Shader::Globals().SetTexture("_EnvironmentMap", nullptr); }

    // Must be called before the content is opened. Entries of the three folders meet by their
    // place in path order, so the names start with a digit. Leaving out the profile makes the
    // folders differ in length.
    void AddEnvironment(const std::string& name, bool withProfile = true) {
        content.Add("Resources/Scene/" + name + ".prefab", std::string(kSet))
            .Add("Resources/EnvironmentTex/" + name + ".png", EncodePng(Bitmap(2, 2)));
        if (withProfile) {
            content.Add("Resources/PPProfile/" + name + ".asset", std::string(kProfile));
        }
    }

    // An empty handle counts as not shown. ActiveSelf reads the object's own flag, so a hidden
    // parent does not make its child read as hidden.
    static bool Shown(const Handle<GameObject>& object) { return object && object->ActiveSelf(); }
    static Handle<Texture> GlobalMap() { return Shader::Globals().GetTexture("_EnvironmentMap"); }

    test::PackedContent content;
    test::LogCapture log;
    Handle<GameObject> rig;
    Handle<Transform> camera;
    Handle<PostProcessVolume> volume;
};

TEST_F(Environments, SelectingSwitchesTheSetItsBackdropTheProfileAndTheMap) {
    AddEnvironment("0bright");
    AddEnvironment("1dark");
    content.Open();
    // Assigned before Init, because Init already selects environment 0 and gives the volume its
    // profile.
    SwitchScene::_currentPostProcessVolume = volume;

    SwitchScene::Init(camera);
    ASSERT_EQ(SwitchScene::_scenes.size(), 2u);
    EXPECT_EQ(SwitchScene::scenesCount, 2);
    const auto& scenes = SwitchScene::_scenes;
    const auto& backdrops = SwitchScene::_bgs;
    EXPECT_TRUE(Shown(scenes[0]));
    // A backdrop hangs under the camera and not under its set, so hiding the set does not hide it.
    // Both have to be switched, and both are checked.
    EXPECT_TRUE(Shown(backdrops[0]));
    EXPECT_FALSE(Shown(scenes[1]));
    EXPECT_FALSE(Shown(backdrops[1]));
    EXPECT_EQ(backdrops[1]->GetTransform()->Parent(), camera) << "the backdrops ride on the camera";
    EXPECT_EQ(SwitchScene::_directionalLights[1]->Name(), "mainLight");
    EXPECT_EQ(SwitchScene::_directionalLights[1]->GetTransform()->Parent(), scenes[1]->GetTransform());
    EXPECT_EQ(volume->profileRef(), SwitchScene::_postProcessProfiles[0]);
    EXPECT_EQ(GlobalMap(), SwitchScene::_environmentTex[0]);
    EXPECT_EQ(SwitchScene::_environmentTex[0]->Name(), "0bright");

    SwitchScene::SelectEnvironment(1);
    EXPECT_FALSE(Shown(scenes[0]));
    EXPECT_FALSE(Shown(backdrops[0]));
    EXPECT_TRUE(Shown(scenes[1]));
    EXPECT_TRUE(Shown(backdrops[1]));
    EXPECT_EQ(volume->profileRef(), SwitchScene::_postProcessProfiles[1]);
    EXPECT_EQ(GlobalMap(), SwitchScene::_environmentTex[1]);

    SwitchScene::SelectEnvironment(0);
    EXPECT_TRUE(Shown(scenes[0]));
    EXPECT_TRUE(Shown(backdrops[0]));
    EXPECT_FALSE(Shown(scenes[1]));
    EXPECT_FALSE(Shown(backdrops[1]));
    EXPECT_EQ(SwitchScene::_currentSceneIndex, 0);

    // With two environments only 0 and 1 are valid. The index has to be refused before the current
    // set is switched off, or nothing would be shown afterwards.
    EXPECT_THROW(SwitchScene::SelectEnvironment(2), std::out_of_range);
    EXPECT_THROW(SwitchScene::SelectEnvironment(-1), std::out_of_range);
    EXPECT_TRUE(Shown(scenes[0])) << "a refused index changes nothing";
}

TEST_F(Environments, TheEditorGoingTakesItsMapAndLeavesAnyOtherOne) {
    AddEnvironment("0bright");
    content.Open();
    SwitchScene::_currentPostProcessVolume = volume;
    const Handle<GameObject> editor = GameObject::Create("CCManager");
    editor->AddComponent<CharacterCustomize::CCManager>();
    SwitchScene::Init(camera);
    ASSERT_EQ(GlobalMap(), SwitchScene::_environmentTex[0]);
    DestroyImmediate(editor);
    EXPECT_FALSE(GlobalMap()) << "the editor's map went with it";

    const Handle<GameObject> again = GameObject::Create("CCManager");
    again->AddComponent<CharacterCustomize::CCManager>();
    const Handle<Texture2D> other = CreateObject<Texture2D>(2, 2, TextureFormat::RGBA32, false);
    // The foreign map is set while the second manager is alive, so its destruction has to compare
    // the global map with the editor's own before clearing it.
    Shader::Globals().SetTexture("_EnvironmentMap", other);
    DestroyImmediate(again);
    EXPECT_EQ(GlobalMap(), other) << "a map that someone else set stays";
}

TEST_F(Environments, MismatchedFoldersAMissingLightAndAMissingVolumeOnlyLog) {
    AddEnvironment("0bright");
    AddEnvironment("1dark", false);
    // The folders now hold three sets, two maps and one profile, and the third set has no
    // mainLight.
    content.Add("Resources/Scene/2plain.prefab", R"({"children": [{"name": "bg"}]})").Open();
    // None of the folders has seven entries, so finding 7 afterwards shows that Init did not write
    // the count when the folders disagreed.
    SwitchScene::scenesCount = 7;

    SwitchScene::Init(camera);
    EXPECT_EQ(SwitchScene::_scenes.size(), 3u);
    EXPECT_FALSE(SwitchScene::_directionalLights[2]);
    EXPECT_TRUE(log.Contains(" 环境中的主光命名不对，或者没有主光 "));
    EXPECT_TRUE(log.Contains(" 场景数 和 后处理数 不统一！"));
    EXPECT_EQ(SwitchScene::scenesCount, 7) << "the count keeps its value";
    EXPECT_TRUE(log.Contains(" PostProcessVolume 为空 "));

    // Index 2 has neither a profile nor a map in the folders, and the fixture left the volume
    // null, yet the sets must still switch.
    SwitchScene::SelectEnvironment(2);
    EXPECT_TRUE(Shown(SwitchScene::_scenes[2])) << "the set switches without a volume";
    EXPECT_FALSE(Shown(SwitchScene::_scenes[0]));
}

TEST_F(Environments, AFolderOfTheWrongKindLeavesItsSlotEmpty) {
    AddEnvironment("0bright");
    // The text file sorts after 0bright and takes slot 1 as an empty handle. If it were dropped
    // instead, any later profile would move up and meet the wrong set. Two entries against one set
    // also count as a mismatch.
    content.Add("Resources/PPProfile/1notes.txt", "not a profile").Open();
    SwitchScene::_currentPostProcessVolume = volume;

    SwitchScene::Init(camera);
    ASSERT_EQ(SwitchScene::_postProcessProfiles.size(), 2u);
    EXPECT_TRUE(SwitchScene::_postProcessProfiles[0]);
    EXPECT_FALSE(SwitchScene::_postProcessProfiles[1]);
    EXPECT_TRUE(log.Contains(" 场景数 和 后处理数 不统一！"));
}

}  // namespace
