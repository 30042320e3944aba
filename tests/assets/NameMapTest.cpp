#include "assets/NameMap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "assets/BundleManifest.h"
#include "assets/ResourceTypePriority.h"
#include "core/startup/KVconfig.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using BraskEngine::ResourceTypePriority;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

TEST(NameMap, FindsNamesInAnyCaseAndLeadsEveryVariantToTheActiveOne) {
    const test::FreshScene fresh;
    const Handle<NameMap> map = CreateObject<NameMap>();
    map->SetData({{"Panel", "b.ab", "UI/Panel.prefab", LoadResourceType::UI, true}},
                 {{"Sky", "sky.ab", {{"low", "small.png"}, {"normal", "large.png"}}}}, {{"b.ab", {"low", "normal"}}});
    map->Init({"normal"});
    map->Init({"normal"});

    std::string bundle;
    std::string path;
    map->GetInfo("PANEL", bundle, path);
    EXPECT_EQ(bundle, "b.ab.normal");
    EXPECT_EQ(path, "UI/Panel.prefab");
    EXPECT_EQ(map->GetNameInfo("panel", true)->BundleName, "b.ab");
    EXPECT_EQ(map->GetNameInfo("sky", true)->LoadPath, "large.png");
    EXPECT_EQ(map->GetCorrectBundleName("b.ab.low"), "b.ab.normal");
    EXPECT_EQ(map->GetCorrectBundleName("B.ab"), "B.ab");

    const test::GameLog log;
    map->GetInfo("Door", bundle, path);
    EXPECT_EQ(bundle + path, "");
    EXPECT_EQ(map->GetNameInfo("Door", false), nullptr);
    EXPECT_EQ(map->GetNameInfo("Gate", true), nullptr);
    EXPECT_EQ(log.Count("can not find 'Door' in nameMap"), 1);
    EXPECT_TRUE(log.Contains("GetNameInfo can not find 'Gate' in nameMap"));
}

TEST(NameMap, RefusesRepeatedNamesAndUndecidedVariants) {
    const test::FreshScene fresh;
    struct Case {
        std::vector<NameMap::VariantLoadNameInfo> paths;
        std::vector<NameMap::VariantBundleInfo> bundles;
        std::vector<std::string> active;
        const char* message;
    };
    const Case cases[] = {
        {{{"PANEL", "", {{"a", ""}}}}, {}, {"a"}, "'PANEL' twice"},
        {{{"Sky", "", {{"a", ""}}}}, {}, {}, "variant is empty"},
        {{{"Sky", "", {{"A", ""}}}}, {}, {"a", "b"}, "Can not find asset'Sky' with variant 'a,b'"},
        {{{"Sky", "", {{"a", ""}, {"b", ""}}}}, {}, {"a", "b"}, "Asset'Sky' with ambiguous variant 'a,b' "},
        {{}, {{"x.ab", {"low"}}}, {"a"}, "Bundle 'x.ab' with ambiguous variant'a'"},
        {{}, {{"x.ab", {"a", "b"}}}, {"a", "b"}, "Bundle 'x.ab' with ambiguous variant'a,b'"},
        {{}, {{"x.ab", {"a", "a"}}}, {"a"}, "'x.ab.a' twice"},
    };
    for (const Case& test : cases) {
        const Handle<NameMap> map = CreateObject<NameMap>();
        map->SetData({{"Panel"}}, test.paths, test.bundles);
        EXPECT_THAT([&] { map->Init(test.active); }, ThrowsMessage<std::exception>(HasSubstr(test.message)));
    }
}

TEST(BundleManifest, WalksDependenciesDepthFirst) {
    const test::FreshScene fresh;
    test::PackedContent content({{"M.asset", R"({"class": "BundleManifest", "AllBunldes": [
        ["a", ["b", "e", "c"]], ["b", ["c"]], ["c", ["d"]], ["d", []], ["e", []], ["b", ["e"]],
        ["x", ["y"]], ["y", ["x"]], ["broken", ["d", "gone"]]]})"}});
    const IBundleManifest& manifest = content.Load<BundleManifest>("M.asset");

    EXPECT_THAT(manifest.GetAllAssetBundles(), ElementsAre("a", "b", "c", "d", "e", "b", "x", "y", "broken"));
    EXPECT_THAT(manifest.GetAllDependencies("a"), ElementsAre("b", "c", "d", "e"));
    EXPECT_THAT(manifest.GetAllDependencies("x"), ElementsAre("y", "x"));
    EXPECT_THAT(manifest.GetDirectDependencies("b"), ElementsAre("c"));
    EXPECT_THAT(manifest.GetAllDependencies("A"), IsEmpty());
    EXPECT_THAT(manifest.GetDirectDependencies("A"), IsEmpty());
    EXPECT_THAT([&] { manifest.GetAllDependencies("broken"); }, ThrowsMessage<std::exception>(HasSubstr("'gone'")));
}

TEST(ResourceTypePriority, TheStringTableNamesWhatNeverDies) {
    const test::FreshScene fresh;
    using LifeType = ResourceTypePriority::LifeType;
    const auto load = [](std::vector<std::string> lines) {
        KVconfig::OnLoad(lines);
        ResourceTypePriority::InitNeverDieConf();
        return ResourceTypePriority::NeverDieList;
    };

    EXPECT_THAT(load({"0=2", "1=cursor", "2=map", "3=beyond"}), ElementsAre("cursor", "map"));
    EXPECT_EQ(ResourceTypePriority::GetLifeType("___png", "mark_1", "Cursor"), LifeType::NeverDies);
    EXPECT_EQ(ResourceTypePriority::GetLifeType("___ttf.ab", "", "font"), LifeType::NeverDies);
    EXPECT_EQ(ResourceTypePriority::GetLifeType("___png", "mark_1", "flag"), LifeType::Mark);
    EXPECT_EQ(ResourceTypePriority::GetLifeType("___mat", "mark_1", "flag"), LifeType::Ordinary);

    EXPECT_THAT(load({"0=10", "1=cursor", "10="}), testing::SizeIs(9)) << "an empty entry is left out";
    EXPECT_THAT(load({"0=none"}), IsEmpty());
    EXPECT_ANY_THROW(load({"0=2x"}));
}

}  // namespace
