/*
 * Downloads a package of bundles through the manager and checks the installed files, the byte
 * counts, the callbacks and the requests that reached the server. A list line made from the
 * published content gives the expected MD5 and size, so publishing other content later under the
 * same name simulates a bad download. The package moves forward only while the manager is updated,
 * which the fixture does in each frame. Two further tests cover how bundles are shared out among
 * packages and how an exported record is merged.
 */
#include <gmock/gmock.h>

#include "assets/BundleManifest.h"
#include "assets/NameMap.h"
#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Md5.h"
#include "engine/base/Settings.h"
#include "engine/content/Bundle.h"
#include "tests/assets/support/PackedPackage.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/web/support/HttpServer.h"
#include "tests/engine/web/support/RealTime.h"
#include "update/files/AutoSaveDict.h"
#include "update/packages/ResPackageMgr.h"
#include "update/packages/ResPkgLog.h"

namespace {

using namespace BraskClient;
using namespace BraskEngine;
using namespace engine;
using namespace testing;

/// The package "forest" of the bundles a and b, on a machine with this many processors.
class ResPackageTest : public TestWithParam<int> {
protected:
    // The processor count is set before the manager is initialized. "unknown.ab" is named by the
    // package but has no line in the list, and the package can still become downloaded without it.
    ResPackageTest() {
        Settings::Set("device.processorCount", GetParam());
        md5Data = ListOf(Publish("a.ab", "first") + Publish("b.ab", "second"));
        const auto config = CreateObject<ResPkgConfig>();
        config->Pkgs() = {{"forest", "1", {"Tree"}, {"a.ab", "b.ab", "unknown.ab"}}};
        manager.OnDownloadError = [this] { ++errors; };
        manager.Initialize(*config, md5Data);
        package = manager.GetPackageInfo().at(0);
    }

    // Serves the content and returns its list line, such as "a.ab=1:<short MD5>:5:0:v" for
    // "first". The last field is the folder that the URL begins with. A caller that drops the line
    // changes what the server sends but not what the list expects.
    std::string Publish(const std::string& name, const std::string& content) {
        server.Serve("/v/AllResources/" + name, {content});
        return Format("{0}=1:{1}:{2}:0:v\n", name, Md5::Shorten(Md5::Hex(content)), content.size());
    }

    std::shared_ptr<Md5Data> ListOf(const std::string& text) const {
        return Md5Data::Create(text, server.Url(), server.Url(), false);
    }

    void RunUntil(const std::function<bool()>& isDone) {
        test::RunRealFramesUntil([&] {
            manager.Update();
            return isDone();
        });
    }

    // Empty if the file does not exist, which differs from a file without content.
    static std::optional<std::string> Installed(const std::string& name) {
        return Files::TryRead(Define::DownLoadPath() + name);
    }

    test::TestApplication application;
    test::GameLog log;
    test::HttpServer server;
    std::shared_ptr<Md5Data> md5Data;
    ResPackageMgr manager;
    ResPackageInfo* package = nullptr;
    int errors = 0;
};

TEST_P(ResPackageTest, ABadBundleIsReportedOnceAndFetchedAgain) {
    int calls = 0;
    RefSet waiting;
    RefSet withdrawn;
    package->PendingLoadOp(waiting, [&] { ++calls; });
    package->PendingLoadOp(withdrawn, [] { FAIL(); });
    // Released before the download begins, so its callback must not run, while the one under the
    // other set runs once.
    withdrawn.ReleaseRef();
    Files::Write(Define::DownLoadPath() + "b.ab", "old");
    // Has the six bytes of "second" in other letters, so the size fits and only the MD5 tells them
    // apart.
    Publish("b.ab", "SECOND");

    package->Begin();
    RunUntil([&] { return errors > 0; });
    EXPECT_EQ(Installed("b.ab"), "old");
    // Only the five bytes of "first" count; the rejected bundle adds nothing and the installed
    // "old" stays in place.
    EXPECT_EQ(package->GetCurrentSize(), 5);
    EXPECT_THAT(manager.GetNeedDownloadPkgs("Tree"), ElementsAre(package));

    Publish("b.ab", "second");
    package->Begin();
    RunUntil([&] { return package->IsDownloaded(); });
    EXPECT_EQ(Installed("b.ab"), "second");
    EXPECT_EQ(std::pair(calls, errors), std::pair(1, 1));
    EXPECT_EQ(AutoSaveDict::GetInt("ResPkgKey.forest"), 3);
    EXPECT_THAT(manager.GetNeedDownloadPkgs("Tree"), IsEmpty());
}

TEST_P(ResPackageTest, TheArchiveIsResumedAndOnlyWhatItLacksIsFetchedSingly) {
    const test::TempFolder folder;
    folder.Write("a.ab", "first");
    // The archive holds 4 + 8 + 9 = 21 bytes. The stall after 15 falls inside the length field of
    // the content, so nothing can be unpacked before the rest arrives.
    CombineFiles::Combine(folder.Path(), {"a.ab"}, folder / "aio");
    md5Data->mPkgFile = ListOf(Publish("forest.aio", folder.Read("aio")))->mDic;
    server.Serve("/v/AllResources/forest.aio", {.body = folder.Read("aio"), .stallAfter = 15});

    package->Begin();
    RunUntil([&] { return package->GetCurrentSize() == 15; });
    package->Begin();
    // A second start during the download only logs this message. After a pause the same call
    // continues, and the six bytes still lacking are too few to reach the stall again.
    EXPECT_TRUE(log.Contains("分包'forest'下载中，不要重复调用"));
    package->Pause();
    package->Begin();
    RunUntil([&] { return package->IsDownloaded(); });

    EXPECT_EQ(Installed("a.ab"), "first");
    EXPECT_EQ(Installed("b.ab"), "second");
    // The archive supplied this bundle, so it is never asked for singly; "b.ab", which the archive
    // lacks, is.
    EXPECT_THAT(server.Requests("/v/AllResources/a.ab"), IsEmpty());
    EXPECT_EQ(errors, 0);
}

INSTANTIATE_TEST_SUITE_P(Processors, ResPackageTest, Values(2, 4));

// The tree uses both materials, and the second package names one of them. The first calculation
// puts that leaf material into the base after the tree; the second gives the base three bundles
// and leaves the other package with none.
TEST(ResPkgConfig, APackageLeavesSharedBundlesToTheBase) {
    const test::FreshScene fresh;
    test::PackedPackage package(
        {{"Tree.prefab", R"({"components": {"MeshRenderer": {"sharedMaterials": ["Leaf.mat", "Bark.mat"]}}})"},
         {"Leaf.mat", R"({"shader": "builtin:Engine/Unlit"})"},
         {"Bark.mat", R"({"shader": "builtin:Engine/Unlit"})"}});
    package.Pack();
    const auto manifest =
        Bundle::LoadFromFile(package.BundleFile("AllResources.ab"))->LoadAsset<BundleManifest>("BundleManifest");
    const auto nameMap = Bundle::LoadFromFile(package.BundleFile("namemap.ab"))->LoadAsset<NameMap>("NameMap");
    nameMap->Init({"normal"});
    const auto config = CreateObject<ResPkgConfig>();
    config->Pkgs() = {{"pkg_base", "0", {"Tree"}, {}}, {"leaves", "1", {"Leaf"}, {}}};

    config->CalculateABs(*manifest, *nameMap);
    EXPECT_THAT(config->Pkgs()[0].ABs, ElementsAre("tree___prefab.ab", "leaf___mat.ab"));
    config->CalculateABs_Lebian(*manifest, *nameMap);
    EXPECT_THAT(config->Pkgs()[0].ABs, SizeIs(3));
    EXPECT_THAT(config->Pkgs()[1].ABs, IsEmpty());
}

TEST(ResPkgLog, AnExportIsMergedWithTheStoredRecord) {
    const test::FreshScene fresh;
    using Assets::Scripts::AssetDepot::ResPkgLog;
    const test::TempFolder folder;
    folder.Write("icons.txt", "old\n\nboth\n");
    ResPkgLog::NamesByAtlas record = {{"icons", {"both", "new"}}};
    ResPkgLog::ExportTxtToTargetFolder(folder.Path(), record);
    // The union of file and record, sorted: "both" appears once and the blank line is gone.
    EXPECT_EQ(folder.Read("icons.txt"), "both\nnew\nold\n");
}

}  // namespace
