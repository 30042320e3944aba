/*
 * Opens and closes packaged scenes through ResourcesManager and checks that their bundles stay
 * loaded exactly as long as a scene or a reference set needs them. Scene callbacks append to the
 * fixture's answers, so one list shows both which requests were answered and in what order.
 * Loading runs over frames, so a test settles before it looks at the result.
 */
#include "assets/AssetHooks.h"
#include "engine/base/Files.h"
#include "engine/scene/SceneManager.h"
#include "tests/assets/DepotFixture.h"

namespace {

using namespace BraskEngine;
using namespace engine;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

class SceneLoading : public DepotFixture {
protected:
    SceneLoaderPtr Open(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive) {
        return ResourcesManager::LoadSceneAsync(name, mode, set, note);
    }

    void Close(const std::string& name) {
        // Settles as well, so the "closed" answer is in the list when this returns.
        ResourcesManager::UnloadSceneAsync(name, [this] { answers.push_back("closed"); });
        Settle();
    }

    SceneCallback note = [this](const std::string& name) { answers.push_back(name); };
};

TEST_F(SceneLoading, ASceneTakesItsBundlesWithItWhenItIsReplaced) {
    Open("Town", LoadSceneMode::Single);
    Settle();
    // The request's set lets go, yet the lamp and the bundle behind "Paint" remain: from here on
    // the open scene holds them itself.
    set->ReleaseRef();
    EXPECT_TRUE(GameObject::Find("TownLamp"));
    EXPECT_TRUE(IsInMemory("Paint"));

    Open("Field", LoadSceneMode::Single);
    Settle();
    EXPECT_THAT(answers, ElementsAre("Town", "Field"));
    EXPECT_FALSE(GameObject::Find("TownLamp"));
    // The one bundle left is Field's own. Those of Town went with the scene that was replaced.
    EXPECT_EQ(AssetDepot::LoadedBundleCount(), 1);
    EXPECT_FALSE(log.HasErrors());
}

TEST_F(SceneLoading, TheLastOfSeveralAdditiveCopiesReleasesTheBundles) {
    Open("Town");
    Open("Town");
    Settle();
    // Two copies are open, so the first close leaves the other with its lamp and its bundles.
    Close("Town");
    EXPECT_TRUE(GameObject::Find("TownLamp"));
    EXPECT_TRUE(IsInMemory("Town"));

    ResourcesManager::UnloadSceneAsync("Town");
    RunFrame();
    EXPECT_FALSE(GameObject::Find("TownLamp"));
    EXPECT_EQ(AssetDepot::LoadedBundleCount(), 0);
}

// For a name without a resource, LoadSceneAsync returns null and shows a dialog but stays silent
// towards the callback. LoadSceneAsyncWithCallback also returns null, but hands the name back,
// even an empty one. Closing a scene that was not opened is answered too.
TEST_F(SceneLoading, OnlyTheCallbackVariantAnswersARefusal) {
    std::string dialog;
    AssetHooks::Dialog::ShowErrorTips = [&](auto title, auto text, auto, auto) { dialog = title + ": " + text; };
    EXPECT_FALSE(Open("Nowhere"));
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_EQ(dialog, "资源缺失: Cannot find resourcesName 'Nowhere'");

    for (const char* name : {"Nowhere", ""}) {
        EXPECT_FALSE(ResourcesManager::LoadSceneAsyncWithCallback(name, LoadSceneMode::Single, set, note));
    }
    Close("");
    Close("Nowhere");
    EXPECT_THAT(answers, ElementsAre("Nowhere", "", "closed", "closed"));
    EXPECT_TRUE(log.Contains(" UnloadSceneAsync Error! Nowhere"));
}

TEST_F(SceneLoading, RequestsThatOpenNothingDoNotCount) {
    const LogCapture errors;
    const std::string file = assets.Package().BundleFile(*ResourcesManager::GetAbNameByResourceName("Town"));
    // Set just before the manifest is loaded again, so that a request made from within that load
    // gets no loader.
    AssetHooks::UsageLog::StartAssetUsageLog = [&] { EXPECT_FALSE(Open("Town")); };
    assets.LoadManifest();

    Open("Town")->Cancel(false);
    // Checked without running a frame: cancelling the sole request frees the bundle at once.
    EXPECT_TRUE(BundleOf("Town").isUnloaded());

    // With its file moved aside the bundle cannot be read, so this request ends without a scene.
    // The file has to be back before the last part.
    Files::Move(file, file + ".aside");
    Open("Town");
    Settle();
    EXPECT_EQ(AssetDepot::LoadedBundleCount(), 0);
    Files::Move(file + ".aside", file);

    Open("Town");
    Settle();
    // One close must be enough to free the bundles. Had an earlier request been counted as an open
    // copy, they would stay loaded, as in the test of several copies.
    Close("Town");
    EXPECT_THAT(answers, ElementsAre("Town", "Town", "closed"));
    EXPECT_EQ(AssetDepot::LoadedBundleCount(), 0);
}

TEST_F(SceneLoading, APreloadHoldsTheBundlesWithoutOpeningTheScene) {
    ResourcesManager::PreloadScene("Town", set);
    Settle();
    EXPECT_TRUE(IsInMemory("Paint"));
    EXPECT_FALSE(GameObject::Find("TownLamp"));
    // The set is the sole holder here, as no scene was opened, so its release frees the bundles
    // without a further frame.
    set->ReleaseRef();
    EXPECT_EQ(AssetDepot::LoadedBundleCount(), 0);
}

}  // namespace
