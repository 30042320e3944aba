#include "assets/AtlasCache.h"

#include <gtest/gtest.h>

#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/texture/Bitmap.h"
#include "engine/graphics/texture/ImageCodecs.h"
#include "tests/assets/support/AssetQueries.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace BraskEngine;
using namespace engine;
using namespace test;

class Atlases : public test::FreshSceneTest {
protected:
    void Load(const std::string& name) {
        AtlasCache::LoadAtlas(name, set, [this](const std::shared_ptr<Atlas>& atlas) { answers.push_back(atlas); });
    }

    RunningAssets assets{[](PackedPackage& package) {
        package.Add("package.json",
                    R"({"resources": [{"path": "Icons", "name": "Icons"}, {"path": "Twins", "name": "Twins"}]})");
        package.Add("folder.options", R"({".png": {"sprite": true}})");
        package.Add("Icons/coin.png", EncodePng(Bitmap(2, 2))).Add("Icons/gem.png", EncodePng(Bitmap(2, 2)));
        package.Add("Twins/a/key.png", EncodePng(Bitmap(2, 2))).Add("Twins/b/key.png", EncodePng(Bitmap(4, 4)));
    }};
    RefSetPtr set = RefSet::New();
    std::vector<std::shared_ptr<Atlas>> answers;
};

TEST_F(Atlases, OneLoadServesAllHoldersUntilTheLastLetsGo) {
    Load("Icons");
    Load("Icons");
    EXPECT_FALSE(AtlasCache::GetSprite("Icons", "gem"));
    assets.Settle();
    Load("Icons");
    EXPECT_EQ(answers.size(), 3);
    EXPECT_EQ(AtlasCache::GetSprite("Icons", "gem")->Name(), "gem");
    EXPECT_EQ(HoldersOf("Icons"), 1);

    AtlasCache::Clean();
    EXPECT_FALSE(AtlasCache::GetSprite("Icons", "gem"));
    EXPECT_TRUE(answers[0]->GetSprite("coin"));
    set->ReleaseRef();
    EXPECT_FALSE(answers[0]->GetSprite("coin"));
    EXPECT_EQ(HoldersOf("Icons"), 0);
}

TEST_F(Atlases, FaultsAreLoggedAndEveryCallerIsAnswered) {
    const LogCapture errors;
    Load("Nothing");
    Load("Nothing");
    EXPECT_EQ(answers.size(), 2);
    EXPECT_EQ(errors.Count("Atlas 'Nothing' load failed"), 1);

    Load("Twins");
    assets.Settle();
    EXPECT_TRUE(errors.Contains("sprite name 'key' duplication"));
    EXPECT_TRUE(AtlasCache::GetSprite("Twins", "key"));
}

}  // namespace
