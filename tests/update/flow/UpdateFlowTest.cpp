/*
 * Drives the update flow against a test server, from the version request through the file list and
 * downloads to the finish message, and checks the dialogs, error codes, requests and files that
 * result. A test first sets up server replies, user files and device settings, then starts the
 * flow and waits for the finish or for a dialog, which it answers with Press. Tests of a single
 * stage call the manager directly and start no flow. Where the disk must fill up halfway, the test
 * waits for a log line or a request before it changes the storage setting.
 */
#include "core/Define.h"
#include "core/GameState.h"
#include "core/startup/KVconfig.h"
#include "engine/base/Files.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "engine/device/Preferences.h"
#include "platform/NexoraManager.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/engine/web/support/RealTime.h"
#include "tests/update/support/UpdateScene.h"
#include "update/UpdateHooks.h"
#include "update/files/AutoSaveDict.h"
#include "update/flow/UserFiles.h"
#include "update/playing/DWPRuntime.h"
#include "update/ranged/HttpDownload.h"

using namespace BraskClient;
using namespace engine;
using testing::ElementsAre;

namespace {

const std::string kVersionFile = "/android/ServerUpdate.txt";
const std::string kListFile = "/android/md5list_compressed.txt";

using UpdateFlow = test::UpdateScene;

TEST_F(UpdateFlow, FinishesWhenTheServerHasNothingNew) {
    server.Serve(kVersionFile,
                 {R"( {"CurVersion":"1.0.0.0","CurPatchVer":"7","CDNAddress":"http://c","DWPNumber":3} )"});
    StartFlow();
    RunUntilFinished();

    EXPECT_THAT(Messages(), ElementsAre("UpdateFinish"));
    EXPECT_EQ(Manager().GetUpdateState(), 8);
    EXPECT_FALSE(Manager().curHasUpdate);
    // The regular expression has to match the whole query, so nothing may stand before the p or
    // after the ten digits.
    EXPECT_THAT(server.Requests().at(0).query, testing::MatchesRegex("p[0-9]{10}"));
    EXPECT_EQ(DownloadedFile("lua"), Files::Read(assets.Package().StreamingFile("lua")));
    EXPECT_THAT(UserFile("UpdateConfigURL.json"), testing::HasSubstr(server.Url()));
    EXPECT_EQ(NexoraManager::Instance().mHotUpdateVersion, "7");
    EXPECT_EQ(BraskEngine::DWPRuntime::HTTP_PREFIX, "http://c/android/dwp_1.0.0.0/");
    EXPECT_EQ(ZelvaneGT::HttpDownload::PRIORITY_COUNT, 3);
}

TEST_F(UpdateFlow, AsksEachServerByNameAndAddressBeforeItAsksThePlayer) {
    // This list names one address three times, with both kinds of line ending, while the other
    // list names its address once. Both servers are expected to get 3 * 6 = 18 requests, so
    // repeated lines must not add any.
    ListServers("UpdateConfigURL.json",
                Concat(server.Url("/name"), "\r\n", server.Url("/name"), "\n", server.Url("/name")));
    ListServers("UpdateConfigIP.json", server.Url("/address"));
    StartFlow();

    EXPECT_EQ(AwaitDialog(), "10039 10018 10026 10004");
    EXPECT_EQ(server.Requests("/name" + kVersionFile).size(), 3 * 6);
    EXPECT_EQ(server.Requests("/address" + kVersionFile).size(), 3 * 6);
    EXPECT_EQ(Manager().GetError(), 10053);

    // Only the second server gets a reply, so OK has to start the search again and carry it past
    // the first server, which still has none.
    server.Serve("/address" + kVersionFile, {R"({"CurVersion":"1.0.0.0"})"});
    Press("OK");
    RunUntilFinished();
}

TEST_F(UpdateFlow, AnEmptyFileCountsAsAFailedRead) {
    // An empty packaged file is logged like a missing one, and the package version still reads
    // 1.0.0.0.
    Files::Write(assets.Package().StreamingFile("Android/version.txt"), "");
    Run(Manager().GetPackageVer());
    EXPECT_EQ(Manager().Records().GetPackageVersion(), "1.0.0.0");
    EXPECT_TRUE(log.Contains("not find file "));

    ListServers("UpdateConfigIP.json", server.Url("/address"));
    // An empty body costs this address a single request before the flow moves on to the next list,
    // whereas an address with no reply set is asked 18 times in the test above.
    server.Serve(kVersionFile, {""});
    server.Serve("/address" + kVersionFile, {R"({"CurVersion":"1.0.0.0"})"});
    StartFlow();
    RunUntilFinished();
    EXPECT_EQ(server.Requests(kVersionFile).size(), 1) << "an empty answer is not tried again at the same address";
    EXPECT_EQ(server.Requests("/address" + kVersionFile).size(), 1);
}

TEST_F(UpdateFlow, WaitsForANetwork) {
    Settings::Set("device.reachability", "none");
    StartFlow();
    EXPECT_EQ(AwaitDialog(), "10039 10002 10026 10025");

    // The network comes back before the press, because OK sends the waiting flow on its way again.
    Settings::Set("device.reachability", "carrier");
    Press("OK");
    RunUntilFinished();
}

// One way for the flow to end in a dialog. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores. An error of 0 means that the dialog
// appears without an error code being set.
struct DeadEnd {
    std::string name;
    std::string versionFile;
    test::Reply list;
    // Counted in MiB and shifted left by 20 to bytes when it is applied; the 64-bit type keeps
    // that shift from overflowing for larger values.
    int64_t freeMiB;
    std::string dialog;
    int error;
};

const std::string kNewVersion = R"({"CurVersion":"1.0.0.1","CurPatchVer":"1.0.0.1"})";
const std::string kRetryDialog = "10039 10018 10026 10004";
const std::string kDamagedVersionDialog = "10039 10054 10026 10004";
/// Digits and dots, as a version has, but far too many: the log takes its first KiB, the dialog calls it damaged.
const std::string kNoVersion = R"({"CurVersion":")" + std::string(4 << 20, '1') + R"(.0.0.0"})";

class UpdateDeadEnd : public test::UpdateScene, public testing::WithParamInterface<DeadEnd> {};

TEST_P(UpdateDeadEnd, ShowsItsDialogAndQuits) {
    const DeadEnd& row = GetParam();
    server.Serve(kVersionFile, {row.versionFile});
    server.Serve(kListFile, row.list);
    Settings::Set("device.availableStorage", row.freeMiB << 20);
    // The list of an earlier check must not stand in.
    Manager().Fetcher().AddFileContent(FileIndex::Md5ListFile, "");
    StartFlow();

    EXPECT_EQ(AwaitDialog(), row.dialog);
    EXPECT_EQ(Manager().GetError(), row.error);
    // kNoVersion is over 4 MiB long, so a log that repeated it in full would break this limit of
    // 64 KiB.
    EXPECT_LT(log.Text().size(), 64u << 10);
    // Four ids mean a dialog with two buttons, where Cancel is the way out; three ids mean a
    // dialog whose one button is Single.
    Press(Text::Split(row.dialog, ' ').size() == 4 ? "Cancel" : "Single");
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_THAT(Messages(), ElementsAre());
    // The version must stay where it was, so that the next start still sees the offered version as
    // newer.
    EXPECT_EQ(Manager().Records().GetCurVersion(), "1.0.0.0");
}

// In NoSpaceForFiles the list asks for 62914560 bytes, which is exactly 60 MiB, and 60 MiB are
// free: a download that would use up the last byte is refused. NoList and BadList differ in where
// they fail: the first gets status 500 and ends in 10055, the second is delivered but its line is
// cut short, which ends in 10056. The rows with 99 MiB keep storage out of the result.
INSTANTIATE_TEST_SUITE_P(
    All, UpdateDeadEnd,
    testing::Values(DeadEnd{"NoSpaceToStart", kNewVersion, {}, 50, "10041 10000 10003", 0},
                    DeadEnd{"NoSpaceForFiles", kNewVersion, {"a=1:m:62914560:0:1.0.0.1"}, 60, "10041 10000 10003", 0},
                    DeadEnd{"OlderServer", R"({"CurVersion":"0.9.0.0"})", {}, 99, "10043 10017 10003", 0},
                    DeadEnd{"BadVersionFile", "<html>", {}, 99, kDamagedVersionDialog, 10054},
                    DeadEnd{"NoVersion", kNoVersion, {}, 99, kDamagedVersionDialog, 10054},
                    DeadEnd{"NoList", kNewVersion, {"", 500}, 99, kRetryDialog, 10055},
                    DeadEnd{"BadList", kNewVersion, {"a=1:m"}, 99, "10039 10056 10026 10004", 10056}),
    [](const auto& row) { return row.param.name; });

TEST_F(UpdateFlow, AFirstRunThatRunsOutOfRoomWhileCopyingSaysSoAndStaysAFirstRun) {
    // A missing game.txt is what makes this a first run; the same file must still be missing at
    // the end, so that the next start begins the copying anew.
    RemoveUserFile("game.txt");
    Settings::Set("device.availableStorage", int64_t{200} << 20);
    StartFlow();
    // The log line tells that the database has been unpacked. The storage must not shrink earlier,
    // or the run would stop before it reaches the manifest.
    test::RunRealFramesUntil([&] { return log.Contains("解压数据库 cost"); });
    // The disk fills up before the manifest is copied, whose place is then taken as by a file that cannot be replaced.
    Settings::Set("device.availableStorage", int64_t{1} << 20);
    const std::string manifest = Define::DownLoadPath() + "AllResources.ab";
    // The file has to go first, since no folder can be made where a file stands. The folder inside
    // keeps the place from being empty, so it can neither be overwritten by a file nor removed as
    // an empty folder.
    Files::Remove(manifest);
    Files::MakeFolders(manifest + "/taken");

    EXPECT_EQ(AwaitDialog(), "10041 10000 10003");
    EXPECT_FALSE(HasUserFile("game.txt"));
    Press("Single");
    EXPECT_TRUE(Application::IsQuitting());
}

// The parameter is the record whose place is blocked, so each of the two files is shown to stop
// the run by itself.
class FirstRunRecord : public UpdateFlow, public testing::WithParamInterface<const char*> {};

TEST_P(FirstRunRecord, AFirstRunThatCannotRecordItselfForWantOfRoomSaysSoAndGoesNoFurther) {
    RemoveUserFile("game.txt");
    Settings::Set("device.availableStorage", int64_t{200} << 20);
    StartFlow();
    // This line is logged when the resources are done and the records are still to be written,
    // which is the gap the test needs.
    test::RunRealFramesUntil([&] { return log.Contains("结束更新资源!!!"); });
    // The disk fills up before the records are written, whose place is then taken as by a file that cannot be
    // replaced.
    Settings::Set("device.availableStorage", int64_t{1} << 20);
    Files::MakeFolders(Define::InUserData(GetParam()) + "/taken");

    EXPECT_EQ(AwaitDialog(), "10041 10000 10003");
    // Clearing the old local.conf belongs to the steps after the records, so its log line would
    // show that the run went on regardless.
    EXPECT_FALSE(log.Contains("清除旧的local.conf文件"));
    EXPECT_THAT(Messages(), ElementsAre());
}

// Test names may not contain a dot, so "game.txt" becomes "game_txt".
INSTANTIATE_TEST_SUITE_P(UpdateFlow, FirstRunRecord, testing::Values("game.txt", "version.txt"),
                         [](const auto& row) { return Text::Replace(row.param, ".", "_"); });

TEST_F(UpdateFlow, AnUpdateThatRunsOutOfRoomForItsRecordsSaysSoAndKeepsItsVersion) {
    Publish("1.0.0.1", OfferBundle("a.ab", "new"));
    // The delay of 0.3 seconds holds the download open long enough for the test to fill the disk
    // and block version.txt. Both hosts answer alike, so the result does not depend on which one
    // delivers.
    for (const char* host : {"/main", "/backup"}) {
        server.Serve(Concat(host, "/android/1.0.0.1/AllResources/a.ab"), {.body = "new", .delay = 0.3});
    }
    // 60 MiB is enough to start this small update, while the 50 MiB of NoSpaceToStart are not.
    Settings::Set("device.availableStorage", int64_t{60} << 20);
    StartFlow();
    test::RunRealFramesUntil([&] { return !server.Requests("/main/android/1.0.0.1/AllResources/a.ab").empty(); });
    // The disk fills up while the bundle comes, and the version's place is then taken as by a file that cannot be
    // replaced.
    Settings::Set("device.availableStorage", int64_t{1} << 20);
    const std::string version = Define::InUserData("version.txt");
    Files::Remove(version);
    Files::MakeFolders(version + "/taken");

    EXPECT_EQ(AwaitDialog(), "10041 10000 10003");
    EXPECT_EQ(Manager().Records().GetCurVersion(), "1.0.0.0");
    EXPECT_THAT(Messages(), ElementsAre());
}

TEST_F(UpdateFlow, FollowsANewAddressOnce) {
    // The reply names a new address every time it is fetched, so a flow that followed it without a
    // limit would never end. Two requests are right: the first one and the one after the change.
    server.Serve(kVersionFile, {R"({"CurVersion":"1.0.0.0","CurPatchVer":"7","NewAddress":"there"})"});
    StartFlow();
    RunUntilFinished();

    EXPECT_EQ(server.Requests(kVersionFile).size(), 2);
    EXPECT_EQ(AutoSaveDict::GetString("NewAddress"), "there");
    // CurPatchVer is "7" here too, but on this path it is not taken over, unlike in the run that
    // finds nothing new.
    EXPECT_EQ(NexoraManager::Instance().mHotUpdateVersion, "");
}

TEST_F(UpdateFlow, TheReviewListChoosesTheServers) {
    // Format turns doubled braces into single ones and puts the server's address in place of {0}.
    SaveContentToUserPath("UpdateConfigURL.json", Format(R"({{
        "ravikList": ["{0}/review"], "arraignedDic": {{"st": "st_review"}},
        "urlList": [{{"type": "st", "url": "{0}"}}, {{"type": "st_review", "url": "{0}/r"}},
                    {{"type": "s0_guanggao", "url": "{0}/ads"}}]}})",
                                                         server.Url()));
    const struct {
        std::string reply, record, folder;
        std::vector<int> ids = {1001, 1002};
    } rows[] = {
        {"0.9.0.0;1.0.0.0#[1001,x,1002]", "", "/r"},
        {"0.9.0.0#[1001,1002]", "1.0.0.0,1002,me", "/ads"},
        {"0.9.0.0#[1001,1002]", "1.0.0.0,1002", ""},
        {"0.9.0.0#[1001,1002]", "0.9.0.0,1002,me", ""},
        // Everything after the first "#" is the id list, so "1002#1003" is one piece, which is no number.
        {"0.9.0.0;1.0.0.0#[1001,1002]#[1003]", "", "/r", {1001}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reply + " " + row.record);
        server.Serve("/review", {row.reply});
        SaveContentToUserPath("AdsServerId.txt", row.record);
        // Only the version request runs, once per row on the same manager, so each pass must
        // replace the server choice and the ids that the row before left behind.
        Run(Manager().Server().RequestVersion());

        EXPECT_EQ(Manager().Config().ServerUrl(), server.Url(row.folder));
        EXPECT_EQ(Manager().Config().IsArraignedVersion(), row.folder == "/r");
        EXPECT_EQ(Manager().Config().GetAdsServerIds(), row.ids);
    }
    EXPECT_EQ(server.Requests("/review").at(0).Value("type"), "st");

    // An update is now on offer while no record of an entered server exists; the flow has to
    // finish without ever asking for the file list.
    RemoveUserFile("AdsServerId.txt");
    Publish("1.0.0.1", OfferBundle("a.ab", "new"));
    StartFlow();
    RunUntilFinished();
    EXPECT_TRUE(server.Requests(kListFile).empty()) << "no update until an advertising server has been entered";
}

TEST_F(UpdateFlow, TheInternalServerReplacesAllOthers) {
    Settings::Set("update.internalServer", server.Url("/lab"));
    server.Serve("/lab/versionConf/st/st" + kVersionFile, {kNewVersion});
    server.Serve("/lab/versionConf/st/st" + kListFile, {OfferBundle("a.ab", "new")});
    Manager().UseInternalDownload();
    Run(Manager().Server().RequestVersion());
    Run(Manager().Server().CheckServerUpdate(false, false));
    // The entry is fetched before the next call and read again after it, so the change of address
    // must reach the entries of a list that is already loaded. Here at() throws if the bundle is
    // not in the list, which fails the test.
    const auto file = Session()._md5Data->mDic.at("a.ab");
    EXPECT_EQ(file->fileUrlBack, server.Url("/lab/versionPatches/st/st//android/1.0.0.1/AllResources/a.ab"));

    Manager().UseInternalDownload();
    EXPECT_EQ(file->curUseFileUrl, server.Url("/lab/versionPatches/st/st/android/1.0.0.1/AllResources/a.ab"));
}

TEST_F(UpdateFlow, InstallsDownloadedSettings) {
    WriteDownloadedFile("StreamingAssets/local.conf", "10031=newer");
    WriteDownloadedFile("StreamingAssets/UpdateConfigIP.json", "addresses");
    // No flow runs here: this one call has to reload the settings from the downloaded local.conf
    // and copy the address list to the user folder. As the test runs no frame afterwards, the
    // finish message cannot have arrived yet.
    Manager().UpdateOver(false);

    EXPECT_EQ(KVconfig::GetStrById(10031), "newer");
    EXPECT_EQ(UserFile("UpdateConfigIP.json"), "addresses");
    EXPECT_THAT(Messages(), ElementsAre()) << "it comes a frame later";
}

TEST_F(UpdateFlow, TellsAFirstRunAndCleansUpForIt) {
    const struct {
        std::string marked, type;
        bool isFirst, keepsManifest, keepsBundles;
    } rows[] = {
        {"1.0.0.0", "st", false, true, true},
        {"", "st", true, false, false},
        {"1.0.0.0", "", true, false, false},
        {"1.0.0.0", "s0", true, false, false},
        {"0.9.0.0", "st", true, false, true},
        {"0.9.0.0", "s0", true, false, false},
        // A record that names no version type is damaged, and stands for the package's own.
        {"1.0.0.0", "s", false, true, true},
        {"1.0.0.0", "\x8f\x01 ype", false, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.marked + " " + row.type);
        for (const auto& [name, text] : {std::pair("game.txt", row.marked), std::pair("VersionType.txt", row.type)}) {
            // An empty text stands for a missing file, not an empty one. The cast to void gives
            // both branches of the conditional the same type.
            text.empty() ? void(RemoveUserFile(name)) : SaveContentToUserPath(name, text);
        }
        WriteDownloadedFile("AllResources.ab", "old");
        WriteDownloadedFile("a.ab", "old");
        // The stored checksum is dropped on every first run, even in the row where the bundle
        // itself is kept.
        AutoSaveDict::SetString("a.ab", "md5");
        Preferences::SetString("volume", "3");
        Manager().Records().UpdateCurVersion("1.0.0.9");
        Manager().ClearData(false);
        Manager().CheckFirstEnterGame(true);

        EXPECT_EQ(Manager().IsFirstLoadGame(), row.isFirst);
        EXPECT_EQ(Manager().Records().GetCurVersion(), row.isFirst ? "1.0.0.0" : "1.0.0.9");
        EXPECT_EQ(AutoSaveDict::GetString("a.ab").empty(), row.isFirst);
        EXPECT_EQ(DownloadedFile("AllResources.ab") == "old", row.keepsManifest);
        EXPECT_EQ(DownloadedFile("a.ab") == "old", row.keepsBundles);
        EXPECT_EQ(Preferences::GetString("volume") == "3", row.keepsBundles);
    }
}

TEST_F(UpdateFlow, TheStoredVersionTypeChoosesTheDataFolder) {
    // The type is joined into the data path, so "../out" would lead out of the top folder; it is
    // replaced by st, as an empty text is. The project is a separate value: "internal_x" gives dev
    // and "s0_guanggao" gives s0, while the folder keeps the full type.
    const struct {
        std::string stored, type, project;
    } rows[] = {{"internal_x", "internal_x", "dev"},
                {"s0_guanggao", "s0_guanggao", "s0"},
                {"a_b_c", "a_b_c", "a_b_c"},
                {"", "st", "st"},
                {"../out", "st", "st"}};
    for (const auto& row : rows) {
        // This static value outlives a row, so it is cleared to let the stored file decide again.
        GameState::CurResVertionType.clear();
        SaveContentToUserPath("ResVersionType.txt", row.stored);
        VersionRecords records(Manager().Fetcher());

        EXPECT_EQ(records.GetProjectVersion(), row.project);
        EXPECT_EQ(Define::DataPath(), Define::TopDataPath() + row.type + "/");
        // The type in use is written back, which also replaces an empty or refused text in the
        // file.
        EXPECT_EQ(UserFile("ResVersionType.txt"), row.type);
    }
}

TEST_F(UpdateFlow, ARepairEndsTheRunningFlowAndHappensOnce) {
    std::vector<std::string> calls;
    // Each hook notes what game.txt holds when it is called, which fixes the order: the first runs
    // before the data is cleared, the second after it.
    UpdateHooks::RepairGame = [&] { calls.push_back("prepare " + UserFile("game.txt")); };
    UpdateHooks::TurnToUpdate = [&] { calls.push_back("return " + UserFile("game.txt")); };
    // The reply takes 60 seconds, so the flow is sure to be waiting for it when the repair begins.
    // The run of 0.1 seconds further down is far too short for the flow to end by itself.
    server.Serve(kVersionFile, {.body = "{}", .delay = 60});
    const RoutineHandle flow = StartDetachedRoutine(Manager().CheckNewPackage());
    test::RunRealFramesUntil([&] { return !server.Requests().empty(); });

    Manager().RepairGame("", true);
    // The second call comes while the first repair is under way and must add no further hook
    // calls.
    Manager().RepairGame("", true);
    assets.RunFor(0.1);

    EXPECT_FALSE(flow);
    EXPECT_THAT(calls, ElementsAre("prepare 1.0.0.0", "return (none)"));
    EXPECT_EQ(DownloadedFile("lua"), "(none)");
    EXPECT_TRUE(Manager().IsFirstLoadGame());
}

TEST_F(UpdateFlow, ScriptsReachTheStagesAndStartTheirRoutines) {
    server.Serve(kVersionFile,
                 {R"({"CurVersion":"1.0.0.0","CurNewPackageVer":"1.0.1.0","StandAloneVersion":{"serverid":"4;5"}})"});
    SaveContentToUserPath("config.txt", "kept");
    const test::LuaSnippets lua;
    // A routine that has only been created does nothing: the state is 0 until StartRoutine makes
    // it 1. Starting the same routine twice raises an error, which pcall catches. The variable
    // update is global on purpose, since the later snippets use it too.
    lua.Run(R"(
        local type = BraskClient.UpdateManager
        update = type.Instance
        assert(update:GetFormatStr(1023) == "1023.00B" and update:GetFormatStr(-1024) == "-1.00KB")
        assert(update:GetFormatStr(1048576) == "1.00M" and update:GetLoadProcess() == 0)
        assert(type.NeedDownload({name = "a", saveName = "a", md5 = "m", ver = "1.0.0.1"}, "1.0.0.0", {".low"}))
        routine = update:RequestVersion()
        assert(update:GetUpdateState() == 0)
        running = update:StartRoutine(routine)
        assert(update:GetUpdateState() == 1 and not pcall(update.StartRoutine, update, routine))
        update:CloseLogoUI())");
    // The routine moves on only as frames pass, so the test polls for the version instead of
    // reading it at once.
    test::RunRealFramesUntil([&] { return lua.Eval<std::string>("update:GetRecentVer()") == "1.0.0.0"; });
    EXPECT_EQ(lua.Eval<std::string>("table.concat(update:GetArraignedServerId(true), ' ')"), "4 5");
    EXPECT_THAT(Messages(), ElementsAre("HideLogo", "DeleteCheckUI"));

    // The callback stores its number in a global, and as long as that is nil the answer is still
    // to come. The expected 3 belongs to a reply whose CurVersion is the installed one but whose
    // CurNewPackageVer is higher.
    lua.Run("update:CheckNeedUpdate(function(number) outcome = number end)");
    test::RunRealFramesUntil([&] { return lua.Eval<bool>("outcome ~= nil"); });
    EXPECT_EQ(lua.Eval<int>("outcome"), 3);

    lua.Run("BraskClient.UpdateManager.ClearPersistentDataPath()");
    // Joining the three reads checks them together: config.txt survives the clearing, while
    // game.txt and the downloaded namemap.ab read as "(none)".
    EXPECT_EQ(UserFile("config.txt") + UserFile("game.txt") + DownloadedFile("namemap.ab"), "kept(none)(none)");
}

}  // namespace
