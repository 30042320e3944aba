/*
 * Moves bundles out of an installed package onto a local server and lets the game fetch them back
 * while it runs. The fixture collects a list line for each, Start writes the lists and runs the
 * two start-up routines, and the tests then drive the downloader through Lua, asset loads or
 * direct calls. Results are read from the download folder, the log and the order of the server's
 * requests. Much of the downloader's state is static, so the fixture sets its addresses anew and
 * shuts it down after each test. Changes to the list must come before Start.
 */
#include <gmock/gmock.h>

#include <optional>

#include "assets/AssetBundleFileManager.h"
#include "engine/base/Files.h"
#include "engine/base/Md5.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/content/TextAsset.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/engine/web/support/HttpServer.h"
#include "tests/engine/web/support/RealTime.h"
#include "update/lists/DWPEditor.h"
#include "update/playing/DWPManager.h"
#include "update/playing/DWPRuntime.h"

namespace {

using namespace BraskEngine;
using namespace engine;
using namespace testing;
using test::RunRealFramesUntil;

// The handle turns false when the routine has ended, so this returns only after its last step.
void RunToEnd(Routine routine) {
    const RoutineHandle handle = StartDetachedRoutine(std::move(routine));
    RunRealFramesUntil([&] { return !handle; });
}

/// A package from which the bundles of four texts and a scene, in this order, have moved to a server.
class DownloadWhilePlayingTest : public Test {
protected:
    DownloadWhilePlayingTest() {
        Settings::Set("device.reachability", "local");
        DWPRuntime::HTTP_PREFIX = DWPRuntime::PLIST_HTTP_PREFIX = server.Url("/");
        DWPRuntime::package_version = "1.2";
        // The outer loop fixes the order of the names: index 0 to 3 are the bundles of A to D, and
        // 4 is that of the scene. Tests refer to them by these indexes.
        for (const char* stem : {"a_", "b_", "c_", "d_", "town"}) {
            for (const std::string& name : Files::ListFiles(assets.Package().BundleFile(""))) {
                if (name.starts_with(stem)) {
                    Publish(name, Files::Read(assets.Package().BundleFile(name)));
                    Files::Remove(assets.Package().BundleFile(name));
                }
            }
        }
        lua.Run("M = BraskEngine.DWPManager");
    }

    // Runs before the members are destroyed, so the downloader is shut down while the server and
    // the assets still exist.
    ~DownloadWhilePlayingTest() override { DWPRuntime::OnQuit(); }

    // Adds the file to the server, to the third list and to the names together. The line ends in
    // \r\n, so the reader has to cope with the carriage return.
    void Publish(const std::string& name, const std::string& content) {
        server.Serve("/" + name, {content});
        thirdList += FileListItem{name, std::ssize(content), Md5::Hex(content)}.ToLine() + "\r\n";
        names.push_back(name);
    }

    // The lists must be in place before the first routine runs, and the second routine starts only
    // when the first has ended. "packed" stands in the first list and so belongs to the package
    // itself.
    void Start() {
        Files::Write(assets.Package().StreamingFile("P1.txt"), "Audio/packed.bnk\t1\tx\n");
        Files::Write(assets.Package().StreamingFile("P3.txt"), thirdList);
        RunToEnd(DWPRuntime::InitCoroutine());
        RunToEnd(DWPRuntime::InitBackDownload());
    }

    void RunUntil(std::string_view condition) {
        RunRealFramesUntil([&] { return lua.Eval<bool>(condition); });
    }

    // Sixty frames of 0.01 advance the loop by 0.6 altogether, which gives the downloader time to
    // notice the change before the caller looks.
    void ChangeNetwork(const char* reachability) {
        Settings::Set("device.reachability", reachability);
        for (int frame = 0; frame < 60; ++frame) {
            FrameLoop::RunFrame(0.01);
        }
    }

    // Drops the leading slash of each path, so that the result can be compared with the names
    // directly, in the order of arrival.
    std::vector<std::string> Fetched() const {
        std::vector<std::string> fetched;
        for (const test::SeenRequest& request : server.Requests()) {
            fetched.push_back(request.path.substr(1));
        }
        return fetched;
    }

    static std::string Downloaded(std::string_view name) {
        return Files::Join(AssetBundleFileManager::GetDownloadPath(), name);
    }

    test::GameLog log;
    test::HttpServer server;
    test::RunningAssets assets{
        {{"A.txt", "text a"}, {"B.txt", "text b"}, {"C.txt", "text c"}, {"D.txt", "text d"}, {"Town.scene", "{}"}}};
    test::LuaSnippets lua;
    std::string thirdList;
    std::vector<std::string> names;
};

TEST_F(DownloadWhilePlayingTest, AnAssetOfTheThirdListOvertakesTheBackgroundQueue) {
    Start();
    lua.Run("M.SetBackgroudEnable(false)");
    std::string text;
    AssetDepot::LoadAssetAsync("D", RefSet::New(),
                               [&](const AssetLoaderPtr& loader) { text = loader->AssetAs<TextAsset>()->Bytes(); });
    RunUntil("M.Instance.IsDone");

    EXPECT_EQ(text, "text d");
    // The first bundle was already under way and is not interrupted. D then passes B and C, and
    // the scene stays last.
    EXPECT_THAT(Fetched(), ElementsAre(names[0], names[3], names[1], names[2], names[4]));
    // The package version travels as the query of the address.
    EXPECT_EQ(server.Requests()[0].query, "1.2");
    EXPECT_EQ(lua.Eval<float>("M.Instance:GetAllTaskProgress()"), 1);
    EXPECT_EQ(Files::Read(Downloaded("DWPList/NeedDownloadRes.log")), "D\n");
}

TEST_F(DownloadWhilePlayingTest, ADamagedDownloadIsFetchedAgainForTheNextLoad) {
    Start();
    lua.Run("M.SetBackgroudEnable(false)");
    RunUntil("M.Instance.IsDone");
    const size_t fetched = server.Requests().size();
    // Spoils the file on disk after it has been fetched, so only the attempt to load it can reveal
    // the damage.
    Files::Write(Downloaded(names[3]), "not a bundle");
    // Loads the text, and lets its bundle go at once, as its delay would.
    const auto load = [] {
        // Stays without a value until the callback has run, while an asset that could not be
        // loaded gives an empty text. That lets the wait below end in both cases.
        std::optional<std::string> text;
        const RefSetPtr set = RefSet::New();
        AssetDepot::LoadAssetAsync("D", set, [&](const AssetLoaderPtr& loader) {
            const auto asset = loader->AssetAs<TextAsset>();
            text = asset ? asset->Bytes() : "";
        });
        RunRealFramesUntil([&] { return text.has_value(); });
        // Without the release the bundle could stay loaded, and the next load would not read the
        // file again. The text was copied in the callback and outlives this.
        set->ReleaseRef();
        AssetDepot::Instance()->ReleaseWaitUnload();
        return *text;
    };

    {
        const test::LogCapture damaged;
        EXPECT_EQ(load(), "");
    }
    EXPECT_TRUE(log.Contains("A downloaded file is damaged, and is fetched again"));
    EXPECT_EQ(load(), "text d");
    // One request more than before: the damaged file alone is fetched again.
    EXPECT_THAT(Fetched(), SizeIs(fetched + 1));
    EXPECT_EQ(Fetched().back(), names[3]);
}

TEST_F(DownloadWhilePlayingTest, OnMobileDataOnlyWhatIsWaitedForComesAndTheScriptsHearOfIt) {
    // Replaces the "local" set by the constructor, and must come before Start so that the download
    // begins paused.
    Settings::Set("device.reachability", "carrier");
    Start();
    // The callback receives the table as its first argument and appends each state to it, so the
    // calls can be compared later as one string.
    lua.Run(R"(
        calls = {}
        M.Instance.forceDownloadLuaTable = calls
        M.Instance.forceDownloadCallback = function(self, done) self[#self + 1] = tostring(done) end
        assert(M.Instance.IsInit and M.Instance.IsPause and M.Instance:HaveDownloadTask()))");
    bool isOpen = false;
    AssetDepot::LoadSceneAsync("Town", LoadSceneMode::Additive, RefSet::New(),
                               [&](const std::string&) { isOpen = true; });
    // Asking whether B is ready also requests it. This is why its bundle arrives together with
    // that of the scene, although the background download stays paused.
    lua.Run(R"(
        assert(not M.Instance:CheckResReadyAndDownload("Town") and not M.Instance:CheckResReadyAndDownload("B"))
        assert(M.Instance:GetForceDownloadSize() > 0))");
    RunRealFramesUntil([&] { return isOpen; });
    RunUntil("M.Instance:GetForceDownloadSize() == 0");

    // Two resources are waited for, yet the scripts are told once that the download is not done
    // and once that it is.
    EXPECT_EQ(lua.Eval<std::string>("table.concat(calls, ' ')"), "false true");
    EXPECT_THAT(Fetched(), UnorderedElementsAre(names[1], names[4]));
    EXPECT_TRUE(lua.Eval<bool>("M.Instance:CheckResReadyAndDownload('B')"));
}

// 16,777,217 is 2^24 + 1, which a float cannot hold. Added up as floats the sum would stay at
// 2^24; as integers it is 2^24 + 2. In MiB this is 16 + 2 / 1,048,576, exactly one float step
// above 16, so the comparison notices the loss of a single step.
TEST_F(DownloadWhilePlayingTest, TheForcedSizeIsAddedUpInWholeBytes) {
    thirdList += "big.ab\t16777217\tm\nsmall.ab\t1\tm\n";
    Start();
    lua.Run("M.SetEnable(false, true); assert(M.Instance.IsInit)");
    DWPRuntime::RequestDownloadResource("Big", {"big.ab", "small.ab"}, nullptr, false);
    EXPECT_EQ(lua.Eval<float>("M.Instance:GetForceDownloadSize()"), 16 + 1 / 524288.f) << "16,777,218 bytes";
}

TEST_F(DownloadWhilePlayingTest, TheNetworkPausesAndContinuesTheDownload) {
    // Replaces the answer for the first bundle with one that is held back, so that a download is
    // still running whenever the network changes.
    server.Serve("/" + names[0], {.body = "never", .delay = 60});
    Start();
    lua.Run("M.Set4GDownEnable(true); assert(M.Instance.IsInit and M.Instance.IsDownloading)");
    ChangeNetwork("carrier");
    // The permission given on the local network does not prevent the pause on the change to mobile
    // data.
    EXPECT_TRUE(lua.Eval<bool>("M.Instance.IsPause and not M.m_DownloadEnable"));

    lua.Run("M.Set4GDownEnable(true)");
    // The permission given on mobile data does not continue the download at once, and setting the
    // same network again changes nothing. It takes effect when mobile data returns after a loss of
    // the network.
    for (const auto& [network, runs] :
         {std::pair("carrier", false), {"none", false}, {"carrier", true}, {"none", false}, {"local", true}}) {
        ChangeNetwork(network);
        EXPECT_EQ(DWPManager::Instance()->IsDownloading(), runs) << network;
    }
}

// The list begins with a byte order mark and ends without a line break. Empty pieces between tabs
// are dropped and the commas in a number ignored, so the first entry has 1,048,576 bytes. A size
// that is no number counts as 0, and the second line for "big" does not replace the first.
TEST_F(DownloadWhilePlayingTest, ListsAreReadLineByLineAndBadLinesAreSkipped) {
    thirdList =
        "\xEF\xBB\xBF# a comment\n\n\tbig\t\t1,048,576\tm1\t\nodd\tsize\tm2\ntwo\tpieces\nbig\t5\tm3\n"
        "../out\t1\tm4\n/etc/out\t1\tm5\nthere\t7\tm6\nminus\t-3\tm7";
    // Exists before the lists are read, so its entry needs no download.
    Files::Write(Downloaded("there"), "");
    Start();

    EXPECT_EQ(DWPRuntime::GetFileItemByFileName("big")->length, 1048576);
    EXPECT_EQ(DWPRuntime::GetFileItemByFileName("odd")->length, 0);
    EXPECT_EQ(DWPRuntime::DownLoadTaskCount(), 4);
    // 1,048,576 + 1 + 1. The total of the list, checked below, is larger by the 7 bytes of
    // "there", which is already present.
    EXPECT_EQ(DWPRuntime::GetDownloadSize(), 1048578);
    EXPECT_TRUE(log.Contains("[DWP]Malformed line: two\tpieces in P3.txt"));
    EXPECT_TRUE(log.Contains("[DWP]Duplicated big in dictionary"));
    EXPECT_EQ(log.Count("[DWP]Error while make list: "), 2);
    EXPECT_TRUE(log.Contains("[DWP]5 files in list P3.txt, total size 1,048,585"));
    EXPECT_FALSE(DWPRuntime::CheckNeedDownload("big")) << "before the hand-over every bundle counts as present";
}

TEST_F(DownloadWhilePlayingTest, SingleFilesAreFetchedAlsoAfterARepair) {
    Publish("Audio/wind.bnk", "howl");
    Start();
    EXPECT_FALSE(DWPRuntime::CheckNeedDownloadNotAB("packed", "Audio", ".bnk"));
    EXPECT_TRUE(DWPRuntime::CheckNeedDownloadNotAB("wind", "Audio", ".bnk"));

    DWPRuntime::RequestDownloadOneFile("wind", "Audio", ".bnk");
    // Forgets the first request while its file may still be on the way; the same file is then
    // asked for again.
    DWPRuntime::Reset();
    DWPRuntime::RequestDownloadOneFile("wind", "Audio", ".bnk");
    DWPRuntime::RequestDownloadOneFile("unlisted", "", "");
    // Each of the three requests ends in such a line, even the one for a file that no list names.
    // Waiting for the third therefore covers them all, though the server sees a single fetch.
    RunRealFramesUntil([&] { return log.Count("[DWP][DONE]") == 3; });

    EXPECT_EQ(Files::Read(Downloaded("Audio/wind.bnk")), "howl");
    EXPECT_THAT(Fetched(), ElementsAre("Audio/wind.bnk"));
    EXPECT_TRUE(log.Contains("[DWP]File unlisted not in dictionary"));
}

// P2 is served and stored under Lists. P4 is not: its routine still ends, after five requests, and
// leaves no file.
TEST_F(DownloadWhilePlayingTest, AListIsAskedForFiveTimesAtMost) {
    Start();
    server.Serve("/P2.txt", {"x\t1\tm"});
    RunToEnd(DWPRuntime::DownLoadFile("P2.txt", true));
    RunToEnd(DWPRuntime::DownLoadFile("P4.txt", true));

    EXPECT_EQ(Files::Read(Downloaded("Lists/P2.txt")), "x\t1\tm");
    EXPECT_THAT(server.Requests("/P4.txt"), SizeIs(5));
    EXPECT_FALSE(Files::Exists(Downloaded("Lists/P4.txt")));
}

TEST_F(DownloadWhilePlayingTest, TheHiddenPanelShowsWhatIsWaitedFor) {
    Start();
    Handle<GameObject> object;
    for (const char* name : {"BraskManager", "UIManager", "ViewNode", "ScreenLockView", "DWPLoading", "UIText"}) {
        const auto child = GameObject::Create(name);
        // Each object becomes the child of the one before it, and the first has no parent. The
        // loop ends with the text object, whose parent is the panel.
        child->GetTransform()->SetParent(object ? object->GetTransform() : nullptr);
        object = child;
    }
    const auto text = object->AddComponent<TextGraphic>();
    const auto panel = object->GetTransform()->Parent()->GetGameObject();
    panel->SetActive(false);

    DWPRuntime::RequestDownloadResource("x_y", {"a_b.ab", "c.ab"}, nullptr, false);
    DWPRuntime::ShowLoadingPanel();
    DWPRuntime::RefreshText();
    EXPECT_TRUE(panel->ActiveSelf());
    // Names are shortened for display: "x_y" loses what stands before the underscore, and in
    // "a_b.ab" that part is replaced by "Resource". "c.ab" has no underscore and is shown whole.
    EXPECT_EQ(text->GetText(), "Total: 2\n【_y】: Resource_b.ab, c.ab, \n");
}

TEST_F(DownloadWhilePlayingTest, TheUsageLogHasOneHeaderAndFollowsItsSwitch) {
    assets.LoadManifest();
    DWPEditor::WriteAssetUsageTimeLog("first.ab");
    DWPEditor::USE_LOG = false;
    DWPEditor::WriteAssetUsageTimeLog("second.ab");

    // The header precedes the first entry, and the entry written after the switch was turned off
    // is missing.
    EXPECT_THAT(Text::SplitLines(Files::Read(Downloaded("DWPList/AssetUsageTimeLog.log"))),
                ElementsAre("#Start new usage", MatchesRegex("first.ab\t[0-9]{4}-..-.. ..:..:..")));
}

TEST_F(DownloadWhilePlayingTest, ALogLineCutShortByAnEarlierRunIsEndedBeforeTheNextLine) {
    const std::string path = Downloaded("DWPList/NeedDownloadRes.log");
    // The last line has no line break. One must be added before C, or the two would run together
    // as "BC", but none before D.
    Files::Write(path, "A\nB");
    DWPEditor::WriteAssetNeedDownTimeLog("C");
    DWPEditor::WriteAssetNeedDownTimeLog("D");

    EXPECT_EQ(Files::Read(path), "A\nB\nC\nD\n");
}

}  // namespace
