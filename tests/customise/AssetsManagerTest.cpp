/*
 * Checks that AssetsManager hands out copies of packed prefabs and textures, and that a bad
 * request gives an empty handle. The first test packs small resources at the expected paths and
 * loads them. The second registers an editor link whose dialog texts it then counts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "customise/AssetsManager.h"
#include "customise/FaceEditorLink.h"
#include "engine/content/Resources.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/texture/ImageCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using CharacterCustomize::AssetsManager;

// Records the dialog texts and answers the other requests with empty values.
struct Editor : CharacterCustomize::IFaceEditorLink {
    CharacterCustomize::BoneKeyFrameRow ReadBoneKeyFrames(std::string_view, std::string_view) override { return {}; }
    Handle<Transform> FindBcpParent(std::string_view) override { return {}; }
    Handle<SkinnedMeshRenderer> HighFaceRenderer() override { return {}; }
    void ShowErrorDialog(std::string_view text) override { dialogs.emplace_back(text); }
    std::vector<std::string> dialogs;
};

TEST(AssetsManager, MakesCopiesOfTheBuiltInResourcesAtItsPaths) {
    const test::FreshScene fresh;
    test::PackedContent content;
    content.Add("Resources/Model/CCHead.prefab", R"({"children": [{"name": "Mesh"}]})")
        .Add("Resources/LowModel/CCHeadLow.prefab", R"({})")
        .Add("Resources/UI/Exit.prefab", R"({})")
        .Add("Resources/MakeupTex/FaceMakeup/Blush/rose.png", EncodePng(Bitmap(2, 2)));
    // The entries are added before the content is opened and loaded from.
    content.Open();
    const Handle<GameObject> editor = GameObject::Create("Editor");

    const Handle<GameObject> high = AssetsManager::GetModel(editor->GetTransform());
    ASSERT_TRUE(high);
    EXPECT_EQ(high->GetTransform()->Parent(), editor->GetTransform());
    // The child comes from the prefab text, so finding it shows that the tree was built and not
    // just an empty object.
    EXPECT_TRUE(high->GetTransform()->Find("Mesh"));
    const Handle<GameObject> low = AssetsManager::GetLowModel();
    ASSERT_TRUE(low);
    // Called without a parent, so the model stands at the top of the scene.
    EXPECT_FALSE(low->GetTransform()->Parent());
    EXPECT_TRUE(AssetsManager::GetAsset(AssetsManager::AssetsType::EXIT, editor->GetTransform()));
    const Handle<Texture2D> rose = AssetsManager::GetMakeupTex("FaceMakeup", "Blush", "rose");
    ASSERT_TRUE(rose);
    EXPECT_NE(rose, Resources::Load<Texture2D>("MakeupTex/FaceMakeup/Blush/rose")) << "a copy";
}

TEST(AssetsManager, AnUnknownKindOrAnEmptyPathGivesNothing) {
    const test::FreshScene fresh;
    // Kept in a local pointer so that its dialogs can still be read after the calls.
    auto editor = std::make_shared<Editor>();
    CharacterCustomize::FaceEditorLink::Set(editor);
    // A number outside the enumeration gives an empty handle and opens no dialog. The three
    // dialogs counted below come from the three empty paths.
    EXPECT_FALSE(AssetsManager::GetAsset(static_cast<AssetsManager::AssetsType>(42)));
    EXPECT_FALSE(AssetsManager::GetMakeupAssets(static_cast<AssetsManager::MakeupAssetsType>(9)));
    EXPECT_FALSE(AssetsManager::LoadAsset("", {}));
    EXPECT_FALSE(AssetsManager::GetTexture2D("", "rose"));
    EXPECT_FALSE(AssetsManager::LoadSprite(""));
    EXPECT_EQ(editor->dialogs.size(), 3u) << "the editor's dialog hears of each empty path";
    // The link is shared, so it is cleared to keep later tests from reaching this editor.
    CharacterCustomize::FaceEditorLink::Set(nullptr);
}

}  // namespace
