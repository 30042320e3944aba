/*
 * Checks that an image gets its sprite by atlas and name, and that the atlas stays held exactly as
 * long as the image needs it. The fixture packs an "Icons" atlas with two small pictures, and the
 * test counts the atlas's holders after cleaning the cache.
 */
#include <gtest/gtest.h>

#include "assets/AssetNode.h"
#include "assets/AtlasCache.h"
#include "boot/util/BKUtil.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/texture/Bitmap.h"
#include "engine/graphics/texture/ImageCodecs.h"
#include "engine/scene/FrameLoop.h"
#include "tests/assets/support/AssetQueries.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace BraskClient;
using namespace engine;

class SetImageTest : public test::FreshSceneTest {
protected:
    // Settles the assets before returning, so a load has ended when the caller checks. Each
    // callback adds one entry, true if it was handed the fixture's own image; no entry means no
    // call.
    void Set(const std::string& sprite) {
        BKUtil::SetImage("Icons", sprite, image, [this](Handle<Image> shown) { calls.push_back(shown == image); });
        assets.Settle();
    }

    test::RunningAssets assets{[](test::PackedPackage& package) {
        package.Add("package.json", R"({"resources": [{"path": "Icons", "name": "Icons"}]})");
        package.Add("folder.options", R"({".png": {"sprite": true}})");
        package.Add("Fonts/FontLangAsset_cn.asset",
                    R"({"class": "FontLangAsset", "fontList": [{"font": "builtin:DefaultFont"}]})");
        package.Add("Icons/coin.png", EncodePng(Bitmap(2, 2))).Add("Icons/gem.png", EncodePng(Bitmap(2, 2)));
    }};
    Handle<Image> image = GameObject::Create("Icon")->AddComponent<Image>();
    std::vector<bool> calls;
};

TEST_F(SetImageTest, TheImageHoldsItsAtlasThroughANodeOfItsOwn) {
    // Starting inactive lets the later check show that setting the sprite activates the object.
    image->GetGameObject()->SetActive(false);
    Set("gem");
    ASSERT_TRUE(image->GetSprite());
    EXPECT_EQ(image->GetSprite()->Name(), "gem");
    EXPECT_TRUE(image->GetGameObject()->ActiveSelf());
    EXPECT_EQ(calls, std::vector<bool>{true});
    // Without a node above it, the image gets one, which keeps the atlas while the image shows it.
    EXPECT_TRUE(image->GetComponent<AssetNode>());
    BraskEngine::AtlasCache::Clean();
    EXPECT_EQ(test::HoldersOf("Icons"), 1);

    // The same sprite again loads nothing; a missing one leaves the image as it was and calls nobody.
    Set("gem");
    Set("ruby");
    EXPECT_EQ(image->GetSprite()->Name(), "gem");
    EXPECT_EQ(calls, (std::vector<bool>{true, true}));
    Set("coin");
    EXPECT_EQ(image->GetSprite()->Name(), "coin");
    BraskEngine::AtlasCache::Clean();
    // Changing to another sprite of the same atlas must not add a second hold.
    EXPECT_EQ(test::HoldersOf("Icons"), 1);

    Destroy(image->GetGameObject());
    // The frame completes the destruction; only then has the node let go of the atlas.
    FrameLoop::RunFrame();
    EXPECT_EQ(test::HoldersOf("Icons"), 0);
}

}  // namespace
