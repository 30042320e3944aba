#include "assets/instances/GameObjectInstanceLoader.h"
#include "assets/tasks/AsyncTaskManager.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/texture/Bitmap.h"
#include "engine/graphics/texture/ImageCodecs.h"
#include "tests/assets/DepotFixture.h"
#include "tests/engine/content/support/Waiting.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace BraskEngine;
using namespace engine;
using namespace test;

using DelayedUnload = DepotFixture;

TEST_F(DelayedUnload, ANewReferenceWithinTheDelayTakesTheBundleBack) {
    const Handle<Object> text = assets.Load("A", set);
    set->ReleaseRef();
    RunFor(59);
    EXPECT_EQ(assets.Load("A", set), text);
    RunFor(70);
    EXPECT_TRUE(text);
}

TEST_F(DelayedUnload, FlagsHoldForOneSecond) {
    const auto release = [&](const char* name, void (*flag)(std::string_view), double pause) {
        assets.Load(name, set);
        flag(name);
        RunFor(pause);
        set->ReleaseRef();
    };
    release("A", ResourcesManager::SetReleaseImmediateResName, 0.5);
    EXPECT_FALSE(IsInMemory("A"));
    release("B", ResourcesManager::SetReleaseImmediateResName, 1.5);
    release("C", ResourcesManager::SetFastUnloadResName, 1.5);
    release("D", ResourcesManager::SetFastUnloadResName, 0.5);
    EXPECT_TRUE(IsInMemory("D"));

    RunFor(6.5);
    EXPECT_TRUE(IsInMemory("B"));
    EXPECT_TRUE(IsInMemory("C"));
    EXPECT_FALSE(IsInMemory("D"));
}

TEST_F(DelayedUnload, NoScanRunsWhileTimeStandsStillButTheWholeTableCanBeReleased) {
    assets.Load("Lamp", set);
    set->ReleaseRef();
    Time::SetTimeScale(0);
    RunFor(70);
    EXPECT_EQ(AssetDepot::LoadedBundleCount(), 2);
    ResourcesManager::SetReleaseWaitUnload(false);
    EXPECT_EQ(AssetDepot::LoadedBundleCount(), 0);
}

TEST_F(DelayedUnload, AScheduledUnloadIsWithdrawnByAReferenceAndSurvivesAReset) {
    ResourcesManager::SetEachUnloadTime(0);
    const auto releaseUntilScheduled = [&] {
        set->ReleaseRef();
        RunFramesUntil([] { return !AssetDepot::Instance()->GetTaskManager().IsIdle(); });
    };
    const Handle<Object> text = assets.Load("A", set);
    releaseUntilScheduled();
    EXPECT_EQ(assets.Load("A", set), text);

    releaseUntilScheduled();
    AssetDepot::ResetLoad();
    RunFor(6);
    EXPECT_FALSE(text);
    EXPECT_FALSE(log.HasErrors());
}

TEST_F(DelayedUnload, AnImmediateUnloadThatMeetsARunningReadIsTriedAgain) {
    const AssetLoaderPtr loader = Request("A");
    RunFrame();
    ResourcesManager::SetReleaseImmediateResName("A");
    loader->Cancel(false);
    Settle();
    RunFor(6);
    EXPECT_FALSE(IsInMemory("A"));
}

std::string GreenPicture() {
    Bitmap bitmap(1, 1);
    bitmap.SetPixel(0, 0, Color(0, 1, 0));
    return EncodePng(bitmap);
}

TEST(SharedTexture, StaysUntilTheLastInstanceIsGoneAndBothDelaysHavePassed) {
    const test::FreshScene fresh;
    const Stage stage;
    RunningAssets assets([](PackedPackage& package) {
        package.Add("package.json", R"({"resources": [{"path": "Left", "bundle": "left"},
                                                       {"path": "Right", "bundle": "right"}]})");
        package.Add("Grass.png", GreenPicture());
        for (const auto& [name, x] : {std::pair("Left", 16), std::pair("Right", 48)}) {
            package.Add(Concat(name, "/", name, "Paint.mat"),
                        R"({"shader": "builtin:Engine/Unlit", "textures": {"_MainTex": "Grass.png"}})");
            package.Add(Concat(name, "/", name, ".prefab"),
                        Concat(R"({"position": [)", x, R"(, 32, 0], "scale": [20, 20, 1], "components": {
                            "MeshFilter": {"sharedMesh": "builtin:Quad"},
                            "MeshRenderer": {"sharedMaterials": ["./)",
                               name, R"(Paint.mat"]}}})"));
        }
    });
    std::vector<Handle<GameObject>> instances;
    for (const char* name : {"Left", "Right"}) {
        GameObjectInstanceLoader::LoadGameObjectInstance(name, nullptr, false,
                                                         [&](Handle<GameObject> go) { instances.push_back(go); });
    }
    assets.Settle();
    Stage::RunFrame();
    Stage::Screenshot("shared_texture");
    EXPECT_EQ(Stage::CountPixels(Color(0, 1, 0)), 2 * 20 * 20);
    const RefSetPtr peek = RefSet::New();
    const Handle<Texture2D> texture = assets.Load<Texture2D>("Grass", peek);
    peek->ReleaseRef();

    Destroy(instances.at(0));
    assets.RunFor(135);
    EXPECT_EQ(AssetDepot::LoadedBundleCount(), 2);
    EXPECT_EQ(Stage::CountPixels(Color(0, 1, 0)), 20 * 20);

    Destroy(instances.at(1));
    assets.RunFor(59);
    EXPECT_EQ(AssetDepot::LoadedBundleCount(), 2);
    assets.RunFor(60);
    EXPECT_EQ(AssetDepot::LoadedBundleCount(), 1);
    EXPECT_TRUE(texture);
    assets.RunFor(13);
    EXPECT_EQ(AssetDepot::LoadedBundleCount(), 0);
    EXPECT_FALSE(texture);
}

}  // namespace
