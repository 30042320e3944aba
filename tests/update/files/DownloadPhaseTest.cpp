/*
 * Runs the update flow against a test server with a main and a backup address, and checks what
 * ends up on disk, in the records, in the log and among the requests. A test offers files,
 * publishes a version with the list of them, may then replace single replies with faulty ones,
 * starts the flow and waits for its end or for a dialog. Replies are replaced after offering and
 * publishing, since those set up the good ones. A second start in the same test follows
 * ClearData(false), while files and records stay as they were.
 */
#include "core/DamagedFiles.h"
#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/base/Settings.h"
#include "engine/content/TextAsset.h"
#include "tests/engine/web/support/RealTime.h"
#include "tests/update/support/UpdateScene.h"
#include "update/UpdateHooks.h"
#include "update/files/AutoSaveDict.h"
#include "update/files/UpdateFileMgr.h"

using namespace BraskClient;
using namespace engine;
using testing::ElementsAre;

namespace {

// The same file at both addresses, so that a test can spoil or count the requests to either one.
const std::string kOnMain = "/main/android/1.0.0.1/AllResources/a.ab";
const std::string kOnBackup = "/backup/android/1.0.0.1/AllResources/a.ab";
const std::string kRetryDialog = "10039 10006 10026 10025";

/// Each test runs with both kinds of request.
class Download : public test::UpdateScene, public testing::WithParamInterface<bool> {
protected:
    // The choice is a static of UpdateManager, so it has to be made before the flow starts.
    Download() { UpdateManager::UseEngineWebDownLoad = GetParam(); }

    void AwaitRequestFor(const std::string& path) {
        // Makes sure that a transfer is under way before a test changes the network around it.
        test::RunRealFramesUntil([&] { return !server.Requests(path).empty(); });
    }
};

INSTANTIATE_TEST_SUITE_P(By, Download, testing::Bool(),
                         [](const auto& row) { return row.param ? "Engine" : "Thread"; });

TEST_P(Download, TheNewContentIsInUseWhenTheUpdateFinishes) {
    // The bundles come from a package that is really packed, so the assets can be loaded from them
    // once the update is through.
    test::PackedPackage next({{"Notes.txt", "published"}, {"Added.txt", "added"}});
    next.Pack();
    std::string list;
    for (const char* name : {"AllResources.ab", "namemap.ab", "notes___txt.ab", "added___txt.ab"}) {
        list += OfferBundle(name, Files::Read(next.BundleFile(name)));
    }
    Publish("1.0.0.1", list + OfferBundle("empty", "") + OfferBundle("a.ab.low", "never"));
    StartFlow();
    RunUntilFinished();

    EXPECT_EQ(assets.Load<TextAsset>("Notes")->Bytes(), "published");
    EXPECT_EQ(assets.Load<TextAsset>("Added")->Bytes(), "added");
    // Joined, the two results give a single "(none)": the empty file has arrived with no bytes in
    // it, and the .low file was not fetched.
    EXPECT_EQ(DownloadedFile("empty") + DownloadedFile("a.ab.low"), "(none)");
    EXPECT_EQ(UserFile("version.txt"), "1.0.0.1");
    EXPECT_TRUE(Manager().curHasUpdate && Manager().IsUpdateOver());
    // The bytes fetched have to add up to the announced total, and the temporary folder has to be
    // gone when the flow is over.
    EXPECT_EQ(Manager().GetCurDownloadingBytes(), Manager().GetTotleDownloadBytes());
    EXPECT_FALSE(Files::Exists(Define::DataPath() + "Tmp"));

    // A new list within the same version brings only what has changed.
    Manager().ClearData(false);
    Publish("1.0.0.1", list + OfferBundle("a.ab", "late"));
    const size_t requestsBefore = server.Requests().size();
    StartFlow();
    RunUntilFinished();
    EXPECT_EQ(DownloadedFile("a.ab"), "late");
    // Three requests: the version file, the list and the one new file. The files that were already
    // in place are not asked for.
    EXPECT_EQ(server.Requests().size(), requestsBefore + 3);
}

// As after a kill between the last file and the version, or after a patch that brought every file.
TEST_P(Download, AVersionWhoseFilesAreAllInPlaceIsRecordedWithoutADownload) {
    // The file is put in place with the published content before the flow starts, so the
    // comparison finds nothing to fetch.
    WriteDownloadedFile("a.ab", "new");
    const std::string list = OfferBundle("a.ab", "new");
    Publish("1.0.0.1", list);
    StartFlow();
    RunUntilFinished();

    EXPECT_THAT(server.Requests(kOnMain), testing::IsEmpty());
    EXPECT_EQ(UserFile("version.txt"), "1.0.0.1");
    // The record holds the short md5 of the whole list. A later start compares by it, so it has to
    // be written even when nothing was downloaded.
    EXPECT_EQ(AutoSaveDict::GetString("Md5List"), ShortMd5(list));
    EXPECT_FALSE(Manager().curHasUpdate);
}

TEST_P(Download, ADamagedFileIsFetchedAgainByTheNextCheckOfTheSameVersion) {
    const std::string list = OfferBundle("a.ab", "new");
    Publish("1.0.0.1", list);
    StartFlow();
    RunUntilFinished();
    ASSERT_EQ(DownloadedFile("a.ab"), "new");

    WriteDownloadedFile("a.ab", "ne");
    // Reporting removes the damaged file and logs it. The version and the list on the server stay
    // the same, so the report has to be what makes the next start look at the files again.
    DamagedFiles::Report(Define::DownLoadPath() + "a.ab", "it is cut short");
    EXPECT_EQ(DownloadedFile("a.ab"), "(none)");
    EXPECT_TRUE(log.Contains("A downloaded file is damaged, and is fetched again: " + Define::DownLoadPath() + "a.ab"));
    Manager().ClearData(false);
    StartFlow();
    RunUntilFinished();
    EXPECT_EQ(DownloadedFile("a.ab"), "new");
    EXPECT_EQ(AutoSaveDict::GetString("Md5List"), ShortMd5(list));
}

TEST_P(Download, TurnsToTheBackupWhateverIsWrongWithTheMainServer) {
    Settings::Set("update.minDownloadSeconds", 1);
    const struct {
        test::Reply reply;
        const char *byEngine, *byThread;
    } rows[] = {
        {{"corrupt"}, "ErrorMd5 ", "ErrorMd5 "},
        {{"content", 503}, "isHttpError==", "HttpDownload has Response:503"},
        {{.body = "content", .cutAfter = 3}, "isNetworkError==", "NotKnowError DownloadWebException"},
        {{.body = "content", .stallAfter = 3}, "NotKnowError isDownLoadException", "NotKnowError ResponseTimeOut"},
    };
    std::string list;
    // The row has to be a reference: its distance from the start of the array is the number in the
    // file name, from file0 to file3.
    for (const auto& row : rows) {
        const std::string name = Concat("file", &row - rows);
        list += OfferBundle(name, "content");
        // Replaces the main server's reply after OfferBundle has set up the good one. The backup
        // keeps the good content.
        server.Serve("/main/android/1.0.0.1/AllResources/" + name, row.reply);
    }
    Publish("1.0.0.1", list);
    StartFlow();
    RunUntilFinished();

    for (const auto& row : rows) {
        EXPECT_EQ(DownloadedFile(Concat("file", &row - rows)), "content");
        EXPECT_TRUE(log.Contains(GetParam() ? row.byEngine : row.byThread)) << row.byEngine;
    }
    // Four files of seven bytes make 28. The bytes of the failed attempts on the main server have
    // to be taken off again.
    EXPECT_EQ(Manager().GetCurDownloadingBytes(), 4 * 7) << "no attempt counts twice";
}

TEST_P(Download, TheTwelfthFailureAsksAndTheOldFileSurvives) {
    // The old file has to stay until a verified new one can replace it, so that a player who gives
    // up here still has a complete file.
    WriteDownloadedFile("a.ab", "old");
    Publish("1.0.0.1", OfferBundle("a.ab", "new"));
    server.Serve(kOnMain, {"bad"});
    server.Serve(kOnBackup, {"bad"});
    StartFlow();

    EXPECT_EQ(AwaitDialog(), kRetryDialog);
    // The twelve attempts are shared evenly between the two servers. The last failure is logged
    // with the count 11, because counting starts at zero.
    EXPECT_EQ(server.Requests(kOnMain).size(), 6);
    EXPECT_EQ(server.Requests(kOnBackup).size(), 6);
    EXPECT_EQ(DownloadedFile("a.ab") + " " + UserFile("version.txt"), "old 1.0.0.0");
    Manager().DebugLogFailRes();
    EXPECT_TRUE(log.Contains("NotFinish UpdateFail: " + server.Url(kOnBackup) + " errorCount11"));

    // Called for its effect on the server, where good replies take the place of the bad ones; the
    // returned list line is the one already published. The retry can then succeed.
    OfferBundle("a.ab", "new");
    Press("OK");
    RunUntilFinished();
    EXPECT_EQ(DownloadedFile("a.ab"), "new");
}

TEST_P(Download, AsksWhenTheNetworkChanges) {
    Publish("1.0.0.1", OfferBundle("a.ab", "content"));
    // The reply stops after three bytes, which keeps the transfer open while the network is
    // changed.
    server.Serve(kOnMain, {.body = "content", .stallAfter = 3});
    StartFlow();
    AwaitRequestFor(kOnMain);

    Settings::Set("device.reachability", "none");
    EXPECT_EQ(AwaitDialog(), kRetryDialog);
    // Agreeing while still offline has to bring the same question back, not start a download that
    // must fail.
    Press("OK");
    EXPECT_EQ(AwaitDialog(), kRetryDialog) << "still offline";

    Settings::Set("device.reachability", "carrier");
    Press("OK");
    EXPECT_EQ(AwaitDialog(), "10040 10001 10027 10025");
    // Losing the network is not held against the main server, so nothing has gone to the backup
    // yet. This is checked before the last press because the main server's reply still stalls.
    EXPECT_TRUE(server.Requests(kOnBackup).empty());
    Press("OK");
    RunUntilFinished();
    EXPECT_EQ(DownloadedFile("a.ab"), "content");
}

TEST_P(Download, AFailureWaitsWhileAnotherQuestionIsOpen) {
    // With -1 the first failure already asks, without the eleven further attempts.
    UpdateFileMgr::RetryCount = -1;
    Publish("1.0.0.1", OfferBundle("a.ab", "content"));
    server.Serve(kOnMain, {.body = "corrupt", .stallAfter = 3});
    StartFlow();
    AwaitRequestFor(kOnMain);
    // The change to the carrier opens its question while the transfer is still held up, so the
    // failure that follows finds a dialog already on screen.
    Settings::Set("device.reachability", "carrier");
    AwaitDialog();

    server.Resume();
    // Waits until the corrupt file has arrived and been dropped, and then a little longer. The
    // first question must still be the one shown, and the retry dialog comes after it is answered.
    test::RunRealFramesUntil([&] { return Session().m_UpFileMgr->GetCurDownloadingCount() == 0; });
    assets.RunFor(1);
    EXPECT_EQ(AwaitDialog(), "10040 10001 10027 10025");
    Press("OK");
    EXPECT_EQ(AwaitDialog(), kRetryDialog);
    Press("OK");
    RunUntilFinished();
}

TEST_P(Download, OtherFilesComeWhileTheRetryDialogIsOpen) {
    UpdateFileMgr::RetryCount = -1;
    Publish("1.0.0.1", OfferBundle("a.ab", "new") + OfferBundle("b.ab", "next"));
    server.Serve(kOnMain, {"bad"});
    StartFlow();

    EXPECT_EQ(AwaitDialog(), kRetryDialog);
    // The record of the second file shows that its download went through while the question about
    // the first was still open.
    test::RunRealFramesUntil([&] { return AutoSaveDict::GetString("b.ab") == ShortMd5("next"); });
    EXPECT_EQ(DownloadedFile("b.ab"), "next");
    EXPECT_TRUE(IsDialogShown());
    Press("OK");
    RunUntilFinished();
    // The main server still answers with the bad body, so the right content has to have come from
    // the backup.
    EXPECT_EQ(DownloadedFile("a.ab"), "new");
}

class ListCheck : public test::UpdateScene {
protected:
    // Offers both files on the server and keeps their lines as the list, which the tests publish
    // whole and serve or store in part.
    ListCheck() : list(OfferBundle("a.ab", "new") + OfferBundle("b.ab", "next")) {}

    const std::string list;
};

// The version file names the list by its short md5: a list that came cut short is refused like one that did not come,
// and no version is recorded from it.
TEST_F(ListCheck, AListCutShortIsRefusedAndTheWholeOneFetchedAgain) {
    // The cuts are half of the list, exactly the first line, and everything but the last
    // character. A cut after the first line is the hardest to notice, as what remains is a
    // well-formed list of one file.
    for (const size_t length : {list.size() / 2, list.find('\n') + 1, list.size() - 1}) {
        SCOPED_TRACE(length);
        Manager().ClearData(false);
        Publish("1.0.0.1", list);
        // Has to follow Publish, which serves the whole list at this path.
        server.Serve("/android/md5list_compressed.txt", {list.substr(0, length)});
        StartFlow();

        EXPECT_EQ(AwaitDialog(), "10039 10018 10026 10004");
        EXPECT_EQ(Manager().GetError(), 10055);
        EXPECT_TRUE(log.Contains("that the version file names, but " + ShortMd5(list.substr(0, length))));
        // The version is unchanged and the list's record is empty, hence the space at the end.
        // Recording either would make the next start believe that the files are there.
        EXPECT_EQ(UserFile("version.txt") + " " + AutoSaveDict::GetString("Md5List"), "1.0.0.0 ");
        EXPECT_EQ(DownloadedFile("a.ab") + DownloadedFile("b.ab"), "(none)(none)");

        server.Serve("/android/md5list_compressed.txt", {list});
        Press("OK");
        RunUntilFinished();
        EXPECT_EQ(DownloadedFile("a.ab") + DownloadedFile("b.ab"), "newnext");
        EXPECT_EQ(UserFile("version.txt") + " " + AutoSaveDict::GetString("Md5List"), "1.0.0.1 " + ShortMd5(list));

        // Takes back what the successful run left behind: files, their records, the list's record
        // and the version. Otherwise the next cut would meet a client that is already up to date,
        // and no dialog would come.
        Files::Remove(Define::DownLoadPath() + "a.ab");
        Files::Remove(Define::DownLoadPath() + "b.ab");
        AutoSaveDict::Remove("a.ab");
        AutoSaveDict::Remove("b.ab");
        AutoSaveDict::Remove("Md5List");
        Manager().Records().UpdateCurVersion("1.0.0.0");
    }
}

// As an earlier client left a player whose list came cut short: the version and the list's name recorded, the files
// of the lost half never fetched, and the cut list kept.
TEST_F(ListCheck, APlayerLeftWithACutListIsRepairedByTheNextStart) {
    Publish("1.0.0.1", list);
    WriteDownloadedFile("a.ab", "new");
    AutoSaveDict::SetString("a.ab", ShortMd5("new"));
    AutoSaveDict::SetString("Md5List", ShortMd5(list));
    // Version and record both claim that the update is complete. The kept list, whose md5 does not
    // match the record, is the trace that gives the gap away.
    Files::Replace(Define::DataPath() + "md5list_compressed.txt", list.substr(0, list.size() / 2));
    Manager().Records().UpdateCurVersion("1.0.0.1");
    StartFlow();
    RunUntilFinished();

    EXPECT_EQ(DownloadedFile("b.ab"), "next");
    // Comparing again does not mean fetching again: the file already in place is left alone, and
    // the whole list replaces the cut one.
    EXPECT_THAT(server.Requests("/main/android/1.0.0.1/AllResources/a.ab"), testing::IsEmpty());
    EXPECT_EQ(Files::Read(Define::DataPath() + "md5list_compressed.txt"), list);
    EXPECT_TRUE(log.Contains(" is not the list " + ShortMd5(list) + " on record, so the files are compared again."));

    // Once the list kept is the one on record, the same version asks for nothing more.
    const size_t listRequests = server.Requests("/android/md5list_compressed.txt").size();
    Manager().ClearData(false);
    StartFlow();
    RunUntilFinished();
    EXPECT_EQ(server.Requests("/android/md5list_compressed.txt").size(), listRequests);
}

class ScriptDownload : public test::UpdateScene {
protected:
    /// Offers that many scripts and a bundle, over old single scripts, and returns the list.
    std::string Offer(int scriptCount) {
        // The returned text has to be exactly what was published, since tests compare its md5 with
        // the record.
        std::string list = Concat("StreamingAssets/lua=4:", ShortMd5("bundle"), ":6:0:1.0.0.1\n");
        server.Serve(kBundleUrl, {"bundle"});
        for (int script = 0; script < scriptCount; ++script) {
            // The md5 is that of the unpacked script, while 13 is the length of the block that is
            // transferred. Here the script happens to be just as long.
            list += Concat("Luas/s", script, "=6:", ShortMd5(kScript), ":13:1.0.0.1\n");
            server.Serve(ScriptUrl(script), {std::string(kBlock)});
        }
        // Scripts from before the update, spread over several folders, so that the sweep after a
        // bundle can be checked in each. The one under Pb has to survive it.
        for (const char* name :
             {"Luas/old", "Luas/UI/old", "Luas/Protocol/old", "Luas/Protocol/PbLua/old", "Luas/Protocol/Pb/kept"}) {
            WriteDownloadedFile(name, "old");
        }
        Publish("1.0.0.1", list);
        return list;
    }

    void Update(int scriptCount) {
        Offer(scriptCount);
        StartFlow();
        RunUntilFinished();
    }

    static std::string ScriptUrl(int script) {
        return Concat("/main/android/1.0.0.1_compressed/Scripts/Luas/s", script);
    }

    static inline const std::string kBundleUrl = "/main/android/1.0.0.1//StreamingAssets/lua";
    static constexpr std::string_view kScript = "abcabcabcabc!";
    // A block of level 1 that holds "abc" as literals, and then as a match of nine bytes.
    static constexpr std::string_view kBlock{
        "\x45\x0d\x0d\x08\0\0\x80"
        "abc"
        "\x77\x45"
        "!",
        13};
};

TEST_F(ScriptDownload, AFewScriptsComeSinglyAndOutliveAStaleBundle) {
    int announced = 0;
    // The hook refers to a local variable, so it is valid only while this test runs.
    UpdateHooks::AddUpdateLuaName = [&](const std::string&) { ++announced; };
    WriteDownloadedFile("StreamingAssets/lua", "left by an interrupted update");
    // Twenty scripts are still few enough to come singly; the next test shows that twenty-one
    // bring the bundle.
    Update(20);

    // The last of the twenty, s19, is unpacked in place, and the old script is still there, since
    // the sweep belongs to the bundle.
    EXPECT_EQ(DownloadedFile("Luas/s19") + DownloadedFile("Luas/old"), Concat(kScript, "old"));
    // The script bundle in use is the package's own, so the one left by the interrupted update was
    // not taken up.
    EXPECT_EQ(DownloadedFile("lua"), Files::Read(assets.Package().StreamingFile("lua")));
    EXPECT_EQ(announced, 20);
}

TEST_F(ScriptDownload, ManyScriptsComeAsTheBundleWhichSweepsSingleOnesAway) {
    Update(21);

    EXPECT_EQ(DownloadedFile("lua"), "bundle");
    EXPECT_THAT(Files::ListFiles(Define::DownLoadLuaPath(), Files::Depth::All), ElementsAre("Protocol/Pb/kept"));
    // The script's md5 is recorded although no single file of it exists: it came inside the
    // bundle, and a later comparison must not count it as missing.
    EXPECT_EQ(AutoSaveDict::GetString("Luas/s20"), ShortMd5(kScript));
}

// Put aside for want of enough scripts, the bundle is not in place: the version stays, so that a start whose rule
// lets the bundle come compares again.
TEST_F(ScriptDownload, ABundleSetAsideLeavesTheVersionForALaterStartToFetch) {
    // No scripts are offered, so the count stays under the threshold and the bundle is put aside.
    Update(0);

    EXPECT_NE(DownloadedFile("lua"), "bundle");
    EXPECT_EQ(UserFile("version.txt"), "1.0.0.0");
    EXPECT_EQ(AutoSaveDict::GetString("Md5List"), "");

    // The same version and list, with a threshold that any count of scripts exceeds.
    const std::string list = Concat("StreamingAssets/lua=4:", ShortMd5("bundle"), ":6:0:1.0.0.1\n");
    server.Serve("/android/ServerUpdate.txt",
                 {Concat(R"({"CurVersion":"1.0.0.1","CurPatchVer":"1.0.0.1","MaxLuaCount":"-1","Md5List":")",
                         ShortMd5(list), R"(","CDNAddress":")", server.Url("/main"), R"(","CDNAddressBack":")",
                         server.Url("/backup"), R"("})")});
    // The threshold is now -1, which even a count of zero exceeds, so this start has to fetch the
    // bundle.
    Manager().ClearData(false);
    StartFlow();
    RunUntilFinished();

    EXPECT_EQ(DownloadedFile("lua"), "bundle");
    EXPECT_EQ(UserFile("version.txt"), "1.0.0.1");
}

/// What came before the start that finds every script in place and the bundle set aside by the rule.
enum class Before { NoDownload, AKilledDownload, AKilledDownloadThenARepair };

class InterruptedScripts : public ScriptDownload, public testing::WithParamInterface<Before> {};

// The parameter has no readable form of its own, so the case names are spelled out here.
INSTANTIATE_TEST_SUITE_P(By, InterruptedScripts,
                         testing::Values(Before::NoDownload, Before::AKilledDownload,
                                         Before::AKilledDownloadThenARepair),
                         [](const auto& row) {
                             return std::string(row.param == Before::NoDownload        ? "NoDownload"
                                                : row.param == Before::AKilledDownload ? "AKilledDownload"
                                                                                       : "AKilledDownloadThenARepair");
                         });

// The killed download, killed after its first script came in, would have recorded the version had it lived. Without
// one, nothing of the version was fetched, and the bundle waits for a later start; a repair throws away what the
// killed one fetched, so the scripts found after it came by other means.
TEST_P(InterruptedScripts, AStartThatFindsAllButTheSetAsideBundleRecordsTheVersionOnlyAfterTheKilledDownload) {
    const std::string list = Offer(2);
    if (GetParam() != Before::NoDownload) {
        // The second script stalls. The first can therefore come in completely while the download
        // as a whole stays unfinished.
        server.Serve(ScriptUrl(1), {.body = std::string(kBlock), .stallAfter = 3});
        StartFlow();
        test::RunRealFramesUntil(
            [&] { return !server.Requests(ScriptUrl(1)).empty() && DownloadedFile("Luas/s0") == kScript; });
        Manager().StopAllRoutines();
        Manager().ClearData(false);
        // The stalled reply is released only after the routines have been stopped, so the old flow
        // cannot go on with it.
        server.Resume();
        ASSERT_EQ(UserFile("version.txt"), "1.0.0.0");
    }
    if (GetParam() == Before::AKilledDownloadThenARepair) {
        // Without the mark the check throws the downloaded files away, which the assertion on s0
        // confirms. The mark is set again before the next start.
        Manager().Records().RemoveFirstRunMark();
        Manager().CheckFirstEnterGame(false);
        Manager().Records().SetFirstLoadGame();
        Manager().ClearData(false);
        ASSERT_EQ(DownloadedFile("Luas/s0"), "(none)");
    }
    // Puts both scripts in place in all three cases, so the disk looks alike and what happened
    // earlier has to decide the outcome.
    for (const char* name : {"Luas/s0", "Luas/s1"}) {
        WriteDownloadedFile(name, kScript);
    }
    const size_t requestsBefore = server.Requests().size();
    StartFlow();
    RunUntilFinished();

    const bool isRecorded = GetParam() == Before::AKilledDownload;
    EXPECT_EQ(UserFile("version.txt"), isRecorded ? "1.0.0.1" : "1.0.0.0");
    EXPECT_EQ(AutoSaveDict::GetString("Md5List"), isRecorded ? ShortMd5(list) : "");
    // The note of the version being fetched has to be gone in each case, or a later start would
    // take it for a killed download.
    EXPECT_EQ(UserFile("FetchingVersion.txt"), "(none)");
    EXPECT_EQ(server.Requests().size(), requestsBefore + 2) << "the version file and the list, and no file";
    EXPECT_NE(DownloadedFile("lua"), "bundle");
    EXPECT_FALSE(Manager().curHasUpdate);
}

TEST_F(ScriptDownload, ABlockThatDoesNotDecompressIsRetried) {
    // Differs from the main server's reply only in the first byte, so the length is the same and
    // the fault shows when unpacking.
    const std::string stored = "\x44\x05\x02hi";
    server.Serve("/main/android/1.0.0.1_compressed/Scripts/p", {"\x45\x05\x02hi"});
    server.Serve("/backup/android/1.0.0.1_compressed/Scripts/p", {stored});
    // The list line gives the md5 of the unpacked "hi" and the block's length of 5. It ends
    // without a line break and still has to be read.
    Publish("1.0.0.1", Concat("p=2:", ShortMd5("hi"), ":5:1.0.0.1"));
    StartFlow();
    RunUntilFinished();

    // The content is checked after unpacking, so the block that failed on the main server leaves
    // nothing behind, and the backup's gives the two bytes.
    EXPECT_EQ(DownloadedFile("p"), "hi");
    EXPECT_TRUE(log.Contains("decompress failed:") && log.Contains("WriteFileException "));
}

}  // namespace
