#include "assets/instances/DestroyCallBack.h"
#include "tests/assets/DepotFixture.h"
#include "tests/engine/web/support/RealTime.h"
#include "tests/lua/support/LuaHost.h"

namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

class AssetScripting : public DepotFixture {
protected:
    LuaHost lua{R"(
        Resources = BraskEngine.ResourcesManager
        set = BraskEngine.RefSet.New()
        function onLoadAssetsFinish(callback, loader, flag, name) callback(loader.Asset, flag, name) end
        function Load(name)
            return Resources.StartLoadResourceLuaSimple(name, set, function(...) Note("loaded", ...) end, true)
        end
    )"};
};

TEST_F(AssetScripting, LoadsGoThroughTheDispatcherOfTheirOwnHost) {
    lua.Run("Load('Nothing') assert(Load('A').progress == 0)");
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("loaded(nil, false, Nothing)"));
    Settle();
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("loaded(A, false, A)"));

    lua.Run("Load('B')");
    lua.Replace();
    lua.Run("Load('C')");
    Settle();
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("loaded(C, false, C)"));
    lua.Run("set:ReleaseRef()");
    EXPECT_EQ(HoldersOf("C"), 0);
}

TEST_F(AssetScripting, AManifestLoadIsARoutineThatRunsWhereTheScriptStartsIt) {
    const std::string url = "file://" + assets.Package().BundleFile(BraskEngine::AssetDepot::AllResourcesABName);
    lua.Run(engine::Concat("routine = Resources.Instance:LoadABMainfest('", url, "', '')"));
    RunFrame();
    EXPECT_FALSE(log.Contains("LoadABMainfest path is"));

    lua.Run("Resources.Instance:StartRoutine(routine)");
    EXPECT_EQ(log.Count("LoadABMainfest path is " + url), 1);
    RunRealFramesUntil([this] { return log.Contains("AssetDepot.InitNameMap loadfinish"); });
    EXPECT_EQ(BraskEngine::AssetDepot::AssetDepotState(), BraskEngine::AssetDepot::State::Initialized);
    EXPECT_EQ(RunningAssets::Load("A")->Name(), "A");
}

TEST_F(AssetScripting, ScriptsDriveScenesCachesAndNodes) {
    lua.Run(R"(
        Resources.LoadSceneAsync("Field", Engine.LoadSceneMode.Additive, nil, function(name) Note("scene", name) end)
        cache = LRUGoCache.New("Cache", 1, false, true)
        cache.OnPreLoaded = function() Note("preloaded") end
        cache:PreloadForLua({"Lamp"}, 1, false)
    )");
    Settle();
    EXPECT_THAT(lua.TakeCalls(), testing::UnorderedElementsAre("scene(Field)", "preloaded()"));

    lua.Run(R"(
        cache:GetGameObject("Lamp", function(go) lamp = go end, nil, false, false)
        local node, key = lamp:GetComponent(AssetNode), {}
        assert(node:GetNamedRefSet(key) == node:GetNamedRefSet(key))
        assert(node:GetNamedRefSet(key) ~= node:GetNamedRefSet({}))
        assert(Resources.Instance:DirectLoadResource("A", node:GetNamedRefSet(lamp)).name == "A")
        cache:Destroy()
    )");
    RunFrame();
    EXPECT_EQ(HoldersOf("A"), 0);
}

TEST_F(AssetScripting, AScriptHearsInsteadOfTheDestructionThatItsObjectWasDueFor) {
    const engine::Handle<engine::GameObject> shell = engine::GameObject::Create("Shell");
    shell->AddComponent<BraskEngine::DestroyCallBack>()->Key = "shell";
    lua.Run(R"(
        local ending = Engine.GameObject.Find("Shell"):GetComponent(BraskEngine.DestroyCallBack)
        ending.DestroyDelegateLua = function(key, go) Note("back", key, go.activeSelf) end
        ending:BeginNow()
    )");
    RunFor(0.9);
    EXPECT_THAT(lua.TakeCalls(), IsEmpty());
    RunFor(0.2);
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("back(shell, false)"));
    EXPECT_TRUE(shell);
}

}  // namespace
