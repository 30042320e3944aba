#include "assets/AssetBundleFileManager.h"
#include "assets/AssetHooks.h"
#include "assets/IBundleManifest.h"
#include "assets/tasks/AsyncBundleLoader.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/content/Bundle.h"
#include "engine/content/TextAsset.h"
#include "engine/graphics/Material.h"
#include "engine/scene/SceneManager.h"
#include "tests/assets/DepotFixture.h"
#include "tests/engine/content/support/Waiting.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/web/support/RealTime.h"

namespace {

using namespace BraskEngine;
using namespace engine;
using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using AssetLoading = DepotFixture;

TEST_F(AssetLoading, ResultsLastUntilTheLateStepAndTheSetHoldsTheBundle) {
    // The lower-case name finds "Lamp" all the same.
    const AssetLoaderPtr loader = Request("lamp");
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_EQ(loader->progress(), 0);
    Settle();

    EXPECT_THAT(answers, ElementsAre("Lamp"));
    // The loader gives up its result once the callbacks have run; the reference set keeps the
    // bundle. That is why the late cancel below releases nothing.
    EXPECT_FALSE(loader->Asset());
    loader->Cancel(true);
    EXPECT_TRUE(log.Contains("AsyncAssetloader Cancel isRecycle:"));
    // The set lists only the bundle that was asked for. Paint is held through Lamp as its
    // dependency, which makes two loaded bundles.
    EXPECT_THAT(set->GetRefBundles(), ElementsAre("lamp___prefab.ab"));
    EXPECT_EQ(HoldersOf("Lamp"), 1);
    EXPECT_EQ(HoldersOf("Paint"), 1);
    EXPECT_EQ(AssetDepot::LoadedBundleCount(), 2);
    EXPECT_EQ(assets.Manager().DirectLoadResource("Lamp", set), assets.Load("Lamp"));
    EXPECT_FALSE(log.HasErrors());
}

TEST_F(AssetLoading, ProgressGivesHalfToTheBundleWithItsDependenciesAndHalfToTheLoad) {
    // Before any pass no file read has begun, so each unfinished bundle counts 0 and each loaded one 1. A bundle
    // counts the mean of its dependencies as one half and its own file as the other, and a loader halves that again.
    const AssetLoaderPtr fresh = Request("Lamp");
    EXPECT_EQ(fresh->progress(), 0);
    Settle();

    set->ReleaseRef();
    // The sum below needs Lamp out of memory again, while Paint is brought back by itself.
    ResourcesManager::SetReleaseWaitUnload(true);
    assets.Load("Paint", set);
    // Paint is loaded and counts 1, Lamp's own file counts 0, so the bundle stands at 0.5 and the
    // loader at 0.25.
    EXPECT_EQ(Request("Lamp")->progress(), (1.0f + 0) / 2 / 2);
    Settle();
    const SceneLoaderPtr town = ResourcesManager::LoadSceneAsync("Town", LoadSceneMode::Additive, set, {});
    // Both of the scene's dependencies are loaded, so their mean is 1 and the result is 0.25
    // again.
    EXPECT_EQ(town->progress(), ((1 + 1) / 2.0f + 0) / 2 / 2);

    float finished = -1;
    // Read inside the callback, because the loader must already report 1 when it tells its
    // listeners.
    Request("A")->OnCompleted += [&](const AssetLoaderPtr& loader) { finished = loader->progress(); };
    Settle();
    EXPECT_EQ(finished, 1);
}

TEST_F(AssetLoading, TheTypeSetAfterTheRequestFiltersTheAsset) {
    // The type is set on the returned loader before any frame has run, so it is in place when the
    // asset is taken from the bundle. A is a text and fails the filter, Paint passes, and Field is
    // a scene and gives no asset.
    Request("A")->Type = &ClassOf<Material>();
    Request("Paint")->Type = &ClassOf<Material>();
    Request("Field");
    Settle();
    EXPECT_THAT(answers, testing::UnorderedElementsAre("none", "Paint", "none"));
    EXPECT_TRUE(log.Contains("LoadAssyncAsyncFromBundle error 1 for Field.scene"));
}

TEST_F(AssetLoading, RefusalsAnswerAtOnceWithTheOneEmptyLoader) {
    const AssetLoaderPtr empty = Request("");
    EXPECT_EQ(Request("Nothing"), empty);
    // No frame has run yet, so both answers came from within the requests themselves.
    EXPECT_THAT(answers, ElementsAre("none", "none"));
    EXPECT_TRUE(log.Contains("load resourcesName is null or empty"));
    EXPECT_TRUE(log.Contains("load resourcesName NameMap is null Nothing"));

    // All refused requests share this loader. If a cancel marked it, every later refusal would
    // hand out a cancelled loader.
    empty->Cancel(true);
    EXPECT_FALSE(empty->Canceled());
    EXPECT_THROW(Request("A", nullptr), Error);
    // The synchronous call throws for an unknown name, where the asynchronous one answers "none".
    EXPECT_THAT([&] { AssetDepot::LoadAsset("Nothing", set); },
                testing::ThrowsMessage<Error>("Cannot find resourcesName 'Nothing'bundleName ''"));
}

TEST_F(AssetLoading, ASynchronousRequestGivesNothingWhileTheBundleIsOnItsWay) {
    Request("A");
    // No frame lies between the two calls, so the first request still has the bundle under way.
    // The synchronous call neither waits nor starts a second read.
    EXPECT_FALSE(AssetDepot::LoadAsset("A", set));
    EXPECT_TRUE(log.Contains("is already async loading"));
}

TEST_F(AssetLoading, OnlyFiveFilesAreReadAtOnce) {
    ResourcesManager::SetLoadScene(true);
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
        Request(name);
    }
    RunFrame();
    EXPECT_EQ(AsyncBundleLoader::CurCount(), 5);
    // F is the sixth request and has to wait for a free place, so it cannot be in memory yet when
    // E arrives.
    RunFramesUntil([] { return IsInMemory("E"); });
    EXPECT_FALSE(IsInMemory("F"));
    Settle();
    EXPECT_EQ(answers.size(), 6);
    // Each finished read has to give its place back, or later requests would wait for ever.
    EXPECT_EQ(AsyncBundleLoader::CurCount(), 0);
}

TEST_F(AssetLoading, ARaisedRequestOvertakesWithItsDependenciesHoweverOftenItIsRaised) {
    // With a single place the reads go one after another, so the order of the answers shows the
    // order of the queue.
    ResourcesManager::SetABLoaderMaxCount(1);
    Request("A");
    const AssetLoaderPtr raised = Request("Lamp");
    RunFramesUntil([&] {
        // Raised anew in every frame, even after its own answer. The holder count of 1 below shows
        // that raising takes no further references.
        raised->ChangePriority();
        return answers.size() == 2;
    });
    EXPECT_THAT(answers, ElementsAre("Lamp", "A"));
    EXPECT_FALSE(log.Contains("free error"));
    EXPECT_EQ(HoldersOf("Lamp"), 1);
}

TEST_F(AssetLoading, CancelReleasesTheWholeSetAndCallsBackOnlyWhenAsked) {
    assets.Load("A", set);
    // Cancelling B releases the set that it shares with A, so A loses its holder too although it
    // had long been loaded.
    Request("B")->Cancel(false);
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_EQ(HoldersOf("A"), 0);

    const AssetLoaderPtr loader = Request("C");
    loader->Cancel(true);
    // The second cancel must do nothing: one "none" is expected, not two.
    loader->Cancel(true);
    Settle();
    EXPECT_THAT(answers, ElementsAre("none"));
    EXPECT_EQ(HoldersOf("C"), 0);
}

TEST_F(AssetLoading, ASetThatIsReleasedAndUsedAgainLosesOnlyItsFirstRequest) {
    Request("A");
    // Drops A while it is still loading. The same set then serves B, so the release must not mark
    // the set itself as finished.
    set->ReleaseRef();
    Request("B");
    Settle();
    EXPECT_THAT(answers, ElementsAre("B"));
    EXPECT_EQ(HoldersOf("A"), 0);
    EXPECT_EQ(HoldersOf("B"), 1);
}

TEST_F(AssetLoading, ACallbackThatThrowsIsCalledOnceAndLeaksNothing) {
    int calls = 0;
    // The message carries the count, so a second call would show both in `calls` and in the log.
    AssetDepot::LoadAssetAsync("A", set, [&](const AssetLoaderPtr&) { throw Error("call {}", ++calls); });
    Request("B");
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("exp:call 1"));
    EXPECT_THAT(answers, ElementsAre("B"));
    // The set keeps its reference as after any successful load; the exception neither drops it nor
    // adds one.
    EXPECT_EQ(HoldersOf("A"), 1);
}

TEST_F(AssetLoading, AResetDropsRequestsAndLeavesTheDepotUsable) {
    Request("Lamp");
    // One frame lets the load begin, so the reset meets work that is already under way.
    RunFrame();
    AssetDepot::ResetLoad();
    Settle();
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_TRUE(BundleOf("Lamp").isUnloaded());
    // The set's own reference outlives the reset, while the one that Lamp's loading took on Paint
    // is given back.
    EXPECT_EQ(HoldersOf("Lamp"), 1);
    EXPECT_EQ(HoldersOf("Paint"), 0);

    EXPECT_TRUE(assets.Load("Lamp"));
    // Leaves a request open on purpose, so that the manifest is loaded again straight after a
    // reset with work pending.
    Request("A");
    AssetDepot::ResetLoad();
    assets.LoadManifest();
    EXPECT_EQ(AssetDepot::AssetDepotState(), AssetDepot::State::Initialized);
}

/// Two bundles that need each other.
class CircularManifest final : public IBundleManifest {
public:
    using Names = std::vector<std::string>;

    Names GetAllAssetBundles() const override { return m_names; }
    // Each bundle is even listed among its own dependencies.
    Names GetAllDependencies(const std::string&) const override { return m_names; }
    Hash128 GetAssetBundleHash(const std::string&) const override { return {}; }
    // The comparison serves as the index: for the first name it is true, so 1 picks the second
    // name; for the second it is false, so 0 picks the first.
    Names GetDirectDependencies(const std::string& name) const override { return {m_names[name == m_names[0]]}; }

private:
    Names m_names = {BundleOf("A").Name(), BundleOf("B").Name()};
};

TEST_F(AssetLoading, ACircleInTheManifestStillLoads) {
    AssetDepot::Instance()->InitDepotEditor(CircularManifest());
    const AssetLoaderPtr loader = Request("A");
    // Raising and measuring both have to come to an end, though following the dependencies leads
    // back to the start.
    loader->ChangePriority();
    EXPECT_EQ(loader->progress(), 0);
    Settle();
    EXPECT_THAT(answers, ElementsAre("A"));
    EXPECT_TRUE(IsInMemory("B"));
}

TEST_F(AssetLoading, ReportsDescribeWhatIsInMemory) {
    const std::string paint = *ResourcesManager::GetAbNameByResourceName("Paint");
    EXPECT_EQ(ResourcesManager::GetAbDependency("lamp___prefab.ab"), paint + ";");
    // An unknown bundle gives a readable message instead of an exception.
    EXPECT_EQ(ResourcesManager::GetAbDependency("x.ab"), " 未找到bundle配置信息  x.ab");
    EXPECT_THAT(ResourcesManager::GetAbDetailByName("lamp___prefab.ab"),
                HasSubstr("内存状态：未加载 \n引用计数：0 \n未在内存中的ab：  bundle 未加载 " + paint));

    assets.Load("Paint", set);
    // The number is 10 although Paint is the only bundle named as being in memory.
    EXPECT_EQ(ResourcesManager::ShowAbInMemory(), " totalAbCount 10 " + paint);
    ResourcesManager::LogResInfo();
    const std::string folder = assets.Package().PersistentFolder();
    std::vector<std::string> reports = Files::ListFiles(folder);
    // The folder holds other files as well, and only the start of the report's name is fixed here.
    std::erase_if(reports, [](const std::string& name) { return !name.starts_with("ABUseInfo_"); });
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(Files::Read(Files::Join(folder, reports[0])), "name:" + paint + "\nvalue:state:Loaded refNum:1\n");
}

/// Every bundle counts as missing until `arrived` is set.
class Downloading : public DepotFixture {
protected:
    using Downloads = AssetHooks::Downloads;

    // The hooks capture `this` and read `arrived` at each call, so a test can change the answer
    // midway. An empty list means that nothing is missing.
    Downloading() {
        Downloads::CheckBundleAndDependence = [this](const AssetDepot::Bundle& bundle) {
            return arrived ? Downloads::Files() : Downloads::Files{bundle.BundleName()};
        };
        Downloads::RequestDownloadResource = [this](const std::string& name, const Downloads::Files&,
                                                    const AssetLoaderPtr& loader, bool) {
            requests.push_back("asset " + name);
            // Captures by copy: `name` and `loader` are references to the caller's arguments, and
            // the handler runs long after that call has returned.
            resume += [=] { AssetDepot::LoadAssetAsyncForDWPCallBack(name, loader); };
        };
        Downloads::RequestDownloadScene = [this](const std::string& name, const Downloads::Files&,
                                                 const SceneLoaderPtr& loader) {
            requests.push_back("scene " + name);
            resume += [=] { AssetDepot::LoadSceneAsyncForDWPCallBack(name, loader); };
        };
    }

    void Arrive() {
        // Set before resuming, so that a check made by a resumed request finds nothing missing.
        arrived = true;
        resume();
        Settle();
    }

    bool arrived = false;
    std::vector<std::string> requests;
    Event<> resume;
};

TEST_F(Downloading, RequestsHoldNothingUntilTheirFilesArrive) {
    Request("A");
    Request("A")->ChangePriority();
    // Has a set of its own, because a cancel releases the whole set and would take the two
    // requests for A with it.
    Request("B", RefSet::New())->Cancel(false);
    ResourcesManager::LoadSceneAsync("Town", LoadSceneMode::Additive, nullptr, {});
    ResourcesManager::LoadSceneAsync("Field", LoadSceneMode::Additive, nullptr, {})->Cancel(false);
    Settle();
    EXPECT_EQ(HoldersOf("A"), 0);
    // Two requests for A wait, but the download is logged only once.
    EXPECT_EQ(log.Count("DWP Download:   A"), 1);

    Arrive();
    EXPECT_THAT(answers, ElementsAre("A", "A"));
    // One holder for each of the two requests, taken only now that the files are there.
    EXPECT_EQ(HoldersOf("A"), 2);
    EXPECT_TRUE(GameObject::Find("TownLamp"));
    EXPECT_FALSE(IsInMemory("B"));
    EXPECT_FALSE(IsInMemory("Field"));
}

TEST_F(Downloading, ChecksAndPreloadsOnlyFetch) {
    EXPECT_FALSE(AssetDepot::CheckResReady("A"));
    EXPECT_FALSE(AssetDepot::CheckResReady("Town"));
    // A set is passed, yet the preload leaves no bundle loaded, as the count of 0 at the end
    // shows.
    ResourcesManager::PreloadScene("Field", set);
    EXPECT_THAT(requests, ElementsAre("asset A", "scene Town", "scene Field"));
    Arrive();
    EXPECT_TRUE(AssetDepot::CheckResReady("A"));
    EXPECT_EQ(AssetDepot::LoadedBundleCount(), 0);
}

/// Stands where the game manager does.
class MessageReceiver : public Behaviour {
    BRASK_CLASS(MessageReceiver, Behaviour)

public:
    void UpdateFinish() { ++finishes; }
    int finishes = 0;
};

void MessageReceiver::Describe(ClassBuilder<MessageReceiver>& type) {
    // Registered for lookup by name; the tests put the component on the manager's own object and
    // count the calls that reach it.
    type.Method("UpdateFinish", &MessageReceiver::UpdateFinish, ByName);
}

using Reinitialising = DepotFixture;

TEST_F(Reinitialising, AnUpdateOverridesPackagedBundlesAndBringsNewNames) {
    const Handle<TextAsset> before = assets.Load<TextAsset>("A", set);
    PackedPackage update({{"A.txt", "newer"}, {"G.txt", "g"}});
    update.Pack();
    const std::string folder = AssetBundleFileManager::GetDownloadPath();
    const std::string updated = Files::FolderOf(update.BundleFile(AssetDepot::NameMapABName));
    // Copies the whole packed folder, so the new name map comes along with the bundles; without it
    // the name "G" could not be found.
    for (const std::string& name : Files::ListFiles(updated)) {
        Files::Copy(Files::Join(updated, name), folder + name);
    }

    const auto receiver = assets.Manager().GetGameObject()->AddComponent<MessageReceiver>();
    assets.Manager().LoadMainfest(folder);
    RunRealFramesUntil([] { return AssetDepot::AssetDepotState() == AssetDepot::State::Initializing; });
    // Made in the middle of the initialisation, where it is turned down with a log line.
    Request("A");
    EXPECT_TRUE(log.Contains("Assetdepot is Initializing"));
    RunRealFramesUntil([&] { return receiver->finishes == 1; });

    EXPECT_EQ(AssetDepot::LoadedBundleCount(), 0);
    // The old text stays alive for whoever holds it, although its bundle no longer counts as
    // loaded.
    EXPECT_EQ(before->Bytes(), "a");
    EXPECT_TRUE(assets.Load("G"));
    // A new set, so that the old and the new record of "A" can be released one at a time.
    const RefSetPtr later = RefSet::New();
    EXPECT_EQ(assets.Load<TextAsset>("A", later)->Bytes(), "newer");

    // The record that the old set holds has the same name, and must not stand in the way of the new one.
    set->ReleaseRef();
    RunFor(66);
    EXPECT_TRUE(IsInMemory("A"));
    later->ReleaseRef();
    RunFor(66);
    EXPECT_FALSE(IsInMemory("A"));
}

TEST_F(Reinitialising, AFailedAttemptSendsNothingAndDoesNotBlockTheNext) {
    const auto receiver = assets.Manager().GetGameObject()->AddComponent<MessageReceiver>();
    const std::string folder = AssetBundleFileManager::GetDownloadPath();
    assets.Manager().LoadMainfest(folder);
    // Nothing was downloaded into the folder, so the attempt fails; the log line is the sign that
    // it is over.
    RunRealFramesUntil([&] { return log.Contains("加载资源列表失败："); });

    EXPECT_EQ(receiver->finishes, 0);
    assets.LoadManifest();
    EXPECT_TRUE(assets.Load("A"));
}

TEST_F(Reinitialising, ADamagedDownloadedNameMapGivesWayToThePackagesAndIsDeleted) {
    AssetBundleFileManager::FileAddress = AssetBundleFileManager::GetDownloadPath();
    const std::string damaged = AssetBundleFileManager::FileAddress + AssetDepot::NameMapABName;
    // The damaged file lies where the name map is looked for first. The load must fall back to the
    // packaged map and delete this one.
    Files::Write(damaged, "damaged");
    const LogCapture errors;
    assets.LoadManifest();
    EXPECT_TRUE(errors.Contains("it is not a bundle"));
    EXPECT_TRUE(log.Contains("A downloaded file is damaged, and is fetched again: " + damaged)) << log.Text();
    EXPECT_FALSE(Files::Exists(damaged));
    EXPECT_TRUE(assets.Load("A"));
}

TEST(Repairing, KeepsTheStartUpBundlesAndDestroysAllElse) {
    // Declared before the assets, so it is destroyed after them.
    const test::FreshScene fresh;
    RunningAssets assets({
        {"A.txt", "a"},
        {"Paint.mat", R"({"shader": "builtin:Engine/Unlit"})"},
        {"PanelLogo.prefab", R"({"components": {"MeshRenderer": {"sharedMaterials": ["Paint.mat"]}}})"},
    });
    const Handle<Object> text = assets.Load("A");
    const Handle<Object> logo = assets.Load("PanelLogo");
    // Set only after the first loads, so that just the second loading of the manifest runs as a
    // repair.
    AssetHooks::Updates::GetRepairing = [] { return true; };
    assets.LoadManifest();

    EXPECT_FALSE(text);
    // The same object as before, so the start-up bundle was kept and not loaded anew. Its
    // material's bundle stays with it, which makes the two loaded bundles below.
    EXPECT_EQ(assets.Load("PanelLogo"), logo);
    EXPECT_EQ(HoldersOf("PanelLogo"), 2);
    EXPECT_EQ(AssetDepot::LoadedBundleCount(), 2);
}

}  // namespace
