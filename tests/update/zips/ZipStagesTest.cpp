/*
 * Runs the stages that bring whole zips ahead of the ordinary update: the patch, the package and
 * the sources that come with a first run, and also the way to a store page for a new package. A
 * test sets the version file and the zips on the local server, clears the record that marks a
 * stage as done, and starts the flow. It then compares the files in the download folder, the
 * stored checksums, the done flags and the requests that the server saw. Failures are followed
 * through their dialog, where "OK" starts another attempt.
 */
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Zip.h"
#include "engine/content/TextAsset.h"
#include "engine/device/Application.h"
#include "platform/NexoraManager.h"
#include "tests/assets/support/PackedPackage.h"
#include "tests/engine/web/support/RealTime.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/update/support/UpdateScene.h"
#include "update/files/AutoSaveDict.h"
#include "update/flow/UserFiles.h"
#include "update/screens/DlgTipsBoot.h"

using namespace BraskClient;
using namespace engine;
using testing::ElementsAre;

namespace {

const std::string kPatchZip = "/main/android/patch_1.0.0.0.zip";
const std::string kPackageZip = "/main/android/pkg_1.0.0.0.zip";

// Entries keep their order, and names are taken as given. The tests rely on this for a nameless
// entry, for "Folder/" and for names that climb out with "../".
std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    ZipWriter zip;
    for (const auto& [name, bytes] : entries) {
        zip.Add(name, bytes);
    }
    return zip.ToBytes();
}

class ZipStage : public test::UpdateScene {
protected:
    /// Offers version 1.0.0.0 again, with nothing to download but what `extra` adds to the version file.
    void Offer(Json::Object extra = {}) {
        Json::Object offer{{"CurVersion", "1.0.0.0"},
                           {"CurPatchVer", "5"},
                           {"CDNAddress", server.Url("/main")},
                           {"CDNAddressBack", server.Url("/backup")}};
        // Assignment lets `extra` replace a default of the same name as well as add to them.
        for (auto& [name, value] : extra) {
            offer[name] = value;
        }
        server.Serve("/android/ServerUpdate.txt", {Json(offer).Dump()});
    }

    // Two things make the patch due: the version file lists the installed version in "PackageDic",
    // and the flag file is absent. The scene's constructor marked the patch as finished, so that
    // flag has to go.
    void MakePatchDue() {
        Offer({{"PackageDic", Json::Object{{"1.0.0.0", 1}}}});
        RemoveUserFile(UpdateManager::PatchUpdatedFile);
    }

    // Downloads are kept here until they are unpacked; the patch is unpacked into "TmpDir/"
    // instead.
    static std::string TempFile(std::string_view name) { return Concat(Define::DataPath(), "Tmp/", name); }
};

TEST_F(ZipStage, APatchMovesOnlyWhatItsListVouchesForAndRecordsIt) {
    const std::string bundle = "return 'patched'";
    Json::Object entries;
    for (const auto& [name, type, content] : {std::tuple("a.ab", 1, "new a"),
                                              {"bad.ab", 1, "what the list expects"},
                                              {"t.db", 7, "table"},
                                              {"v.wem", 3, "voice"},
                                              {"StreamingAssets/lua", 4, bundle.c_str()},
                                              {"Luas/Main.lua", 6, "inside the bundle"},
                                              {"Luas/Main_32.lua", 5, "for 32 bits"}}) {
        // A list entry reads as the type, a colon and the short md5. For "bad.ab" the sum is that
        // of another text than the zip holds, so this file must be refused.
        entries[name] = Json(Concat(type, ":", ShortMd5(content)));
    }
    const Json list = Json::Object{{"list", Json(entries)}};
    MakePatchDue();
    // The folders in the zip decide where a file ends up: "AllResources/a.ab" becomes "a.ab",
    // "StreamingAssets/TableCfgs/t.db" becomes "TableCfgs/t.db", and "Audio/v.wem" keeps its path.
    server.Serve(kPatchZip, {ZipOf({{"AllResources/a.ab", "new a"},
                                    {"AllResources/bad.ab", "damaged"},
                                    {"StreamingAssets/TableCfgs/t.db", "table"},
                                    {"Audio/v.wem", "voice"},
                                    {"StreamingAssets/lua", bundle},
                                    {"md5list.json", list.Dump()}})});
    // One file that the patch replaces, and a single script that has to disappear when the script
    // bundle arrives.
    WriteDownloadedFile("a.ab", "old a");
    WriteDownloadedFile("Luas/Old.lua", "stale single script");
    StartFlow();
    RunUntilFinished();

    // The query carries the "CurPatchVer" of the version file.
    EXPECT_EQ(server.Requests(kPatchZip).at(0).query, "v=5");
    EXPECT_EQ(DownloadedFile("a.ab"), "new a");
    // A refused file is neither moved nor recorded. It stays in "TmpDir/", and the log names it
    // there.
    EXPECT_EQ(DownloadedFile("bad.ab"), "(none)");
    EXPECT_EQ(DownloadedFile("TableCfgs/t.db"), "table");
    EXPECT_EQ(DownloadedFile("Audio/v.wem"), "voice");
    EXPECT_EQ(DownloadedFile("lua"), bundle);
    EXPECT_EQ(DownloadedFile("Luas/Old.lua"), "(none)");
    EXPECT_EQ(AutoSaveDict::GetString("a.ab"), ShortMd5("new a"));
    EXPECT_EQ(AutoSaveDict::GetString("bad.ab"), "");
    EXPECT_EQ(AutoSaveDict::GetString("TableCfgs/t.db"), ShortMd5("table"));
    EXPECT_EQ(AutoSaveDict::GetString("Audio/v.wem"), ShortMd5("voice"));
    // The bundle is stored as "lua" but recorded under its full name from the list.
    EXPECT_EQ(AutoSaveDict::GetString("StreamingAssets/lua"), ShortMd5(bundle));
    // The zip has no such entry. The script is inside the bundle, and its sum is recorded from the
    // list alone.
    EXPECT_EQ(AutoSaveDict::GetString("Luas/Main.lua"), ShortMd5("inside the bundle"));
    EXPECT_EQ(UserFile(UpdateManager::PatchUpdatedFile), "1");
    // The unpacked list stays behind, while the zip itself is removed once it has been used.
    EXPECT_TRUE(Files::IsFile(Define::DataPath() + "TmpDir/md5list.json"));
    EXPECT_FALSE(Files::IsFile(TempFile("patch_1.0.0.0.zip")));
    EXPECT_TRUE(log.Contains("MovePatchFile error:" + Define::DataPath() + "TmpDir/AllResources/bad.ab"));
}

TEST_F(ZipStage, WhatThePatchBringsIsInUseThoughNothingIsLeftToDownload) {
    // A second package with one changed and one added resource, from which the patch is made.
    test::PackedPackage next({{"Notes.txt", "patched"}, {"Added.txt", "only in the patch"}});
    next.Pack();
    std::vector<std::pair<std::string, std::string>> entries;
    Json::Object vouched;
    // A resource's bundle is named in lower case with "___" for the dot, so "Notes.txt" is in
    // "notes___txt.ab". The first two bundles must come along, or the new name "Added" could not
    // be found.
    for (const char* name : {"AllResources.ab", "namemap.ab", "notes___txt.ab", "added___txt.ab"}) {
        const std::string bytes = Files::Read(next.BundleFile(name));
        entries.emplace_back(Concat("AllResources/", name), bytes);
        vouched[name] = Json(Concat("1:", ShortMd5(bytes)));
    }
    entries.emplace_back("md5list.json", Json(Json::Object{{"list", Json(vouched)}}).Dump());
    MakePatchDue();
    server.Serve(kPatchZip, {ZipOf(entries)});
    StartFlow();
    RunUntilFinished();

    // The version file offers nothing to download, so this can only come from the patch.
    EXPECT_TRUE(Manager().curHasUpdate);
    const auto added = assets.Load<TextAsset>("Added");
    ASSERT_TRUE(added) << "the name map of before the patch is still in use";
    EXPECT_EQ(added->Bytes(), "only in the patch");
    EXPECT_EQ(assets.Load<TextAsset>("Notes")->Bytes(), "patched");
}

TEST_F(ZipStage, ThePatchStageEndsByItsOutcome) {
    const std::string good = ZipOf(
        {{"AllResources/a.ab", "new a"}, {"md5list.json", R"({"list":{"a.ab":"1:)" + ShortMd5("new a") + "\"}}"}});
    // An empty `dialog` means that the flow ends by itself; only then are `flag` and `a` compared.
    // In the row with a dialog the retry changes both, so fixed values are expected there.
    const struct {
        std::string name;
        bool isListed;
        test::Reply reply;
        std::string kept;  ///< Already in "Tmp/" from an earlier run.
        std::string dialog, flag, a;
    } rows[] = {
        {"not listed", false, {good}, "", "", "1", "(none)"},
        {"download fails", true, {.status = 404}, "", "", "1", "(none)"},
        {"a damaged zip", true, {"not a zip"}, "", "10039 10006 10026 10025", "(none)", "(none)"},
        {"complete already", true, {good}, good, "", "1", "new a"},
        {"half there", true, {good}, good.substr(0, 40), "", "1", "new a"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both arms must be of type void, hence the cast. The row that is not listed also loses
        // its flag, so what keeps the patch from being fetched is the version file and not an
        // earlier run.
        row.isListed ? MakePatchDue() : (Offer(), void(RemoveUserFile(UpdateManager::PatchUpdatedFile)));
        // The rows share one scene, so the traces of the row before have to go.
        Files::Remove(Define::DownLoadPath() + "a.ab");
        Files::Remove(TempFile("patch_1.0.0.0.zip"));
        if (!row.kept.empty()) {
            Files::Write(TempFile("patch_1.0.0.0.zip"), row.kept);
        }
        server.Serve(kPatchZip, row.reply);
        // The server remembers the requests of the earlier rows, so only the difference counts.
        const size_t before = server.Requests(kPatchZip).size();
        // Enters at the patch stage directly, without the version check that StartFlow begins
        // with.
        Manager().Session().mIsPatchUpdate = true;
        Manager().StartRoutine(Manager().ShowEnterUI(false));
        if (row.dialog.empty()) {
            RunUntilFinished();
        } else {
            EXPECT_EQ(AwaitDialog(), row.dialog);
            // The damaged zip is gone before the dialog is answered, so the retry cannot continue
            // from it.
            EXPECT_FALSE(Files::IsFile(TempFile("patch_1.0.0.0.zip")));
            server.Serve(kPatchZip, {good});
            Press("OK");
            RunUntilFinished();
            EXPECT_EQ(DownloadedFile("a.ab"), "new a");
        }
        // The bool adds one for the retry: 2 requests for the damaged zip, 1 for the other listed
        // rows, 0 when not listed. A zip that is complete already still costs one request.
        EXPECT_EQ(server.Requests(kPatchZip).size() - before, row.isListed ? 1 + !row.dialog.empty() : 0);
        EXPECT_EQ(UserFile(UpdateManager::PatchUpdatedFile), row.dialog.empty() ? row.flag : "1");
        if (row.dialog.empty()) {
            EXPECT_EQ(DownloadedFile("a.ab"), row.a);
        }
    }
}

TEST_F(ZipStage, WithoutServerDataAStageSaysTheServerDoesNotAnswerAndStartsOverOnOK) {
    for (const bool isPackage : {false, true}) {
        SCOPED_TRACE(isPackage ? "package" : "patch");
        server.Serve("/android/ServerUpdate.txt", {.status = 404});
        // The version data has to vanish from three places: the server, the fetcher's memory of
        // the file and the session. If one were left, the stage would find its data and show no
        // dialog.
        Manager().Fetcher().Forget(FileIndex::SeverUpdateFile);
        Manager().Session()._serverUpdateData.reset();
        (isPackage ? Session().mIsPackageUpdate : Session().mIsPatchUpdate) = true;
        Manager().StartRoutine(Manager().ShowEnterUI(false));
        EXPECT_EQ(AwaitDialog(), "10039 10018 10026 10004");
        // CheckPackageServerUpdate logs this line when it is run outside the flow; a stage shows
        // the dialog instead.
        EXPECT_FALSE(log.Contains("获取更新服务器失败!!! "));

        Offer();
        // Needed only by the package pass. The patch pass has no "PackageDic" entry and finishes
        // without a zip.
        server.Serve(kPackageZip, {ZipOf({{"b.ab", "from the zip"}})});
        Press("OK");
        RunUntilFinished();
        EXPECT_EQ(UserFile(isPackage ? UpdateManager::PUpdatedFile : UpdateManager::PatchUpdatedFile), "1");
    }
}

TEST_F(ZipStage, ThePackageStageBringsItsZipAndAsksAgainWhenItFails) {
    // With this file in the package, the package stage is due.
    Files::Write(assets.Package().StreamingFile("PackageUpdate.txt"), "1");
    Offer();
    // An existing file wins over the one in the package zip, unlike in a patch, which replaces it.
    WriteDownloadedFile("kept.ab", "mine");
    server.Serve(kPackageZip, {"Not Found", 404});
    StartFlow();

    EXPECT_EQ(AwaitDialog(), "10039 10006 10026 10025");
    // An error reply leaves no zip behind, whereas the broken and the damaged downloads below do.
    EXPECT_FALSE(Files::IsFile(TempFile("pkg_1.0.0.0.zip")));
    EXPECT_EQ(UserFile(UpdateManager::PUpdatedFile), "(none)");

    // What a broken download brought, and a zip that cannot be unpacked, stay until the next attempt replaces them.
    for (const auto& [reply, kept] : {std::pair(test::Reply{.body = "0123456789", .cutAfter = 4}, "0123"),
                                      {test::Reply{"not a zip"}, "not a zip"}}) {
        SCOPED_TRACE(kept);
        // The new reply must be in place before "OK", which starts the next attempt.
        server.Serve(kPackageZip, reply);
        Press("OK");
        EXPECT_EQ(AwaitDialog(), "10039 10006 10026 10025");
        // Of "0123456789" only the first four bytes arrive, and "0123" is what remains.
        EXPECT_EQ(Files::Read(TempFile("pkg_1.0.0.0.zip")), kept);
        EXPECT_EQ(UserFile(UpdateManager::PUpdatedFile), "(none)");
    }
    EXPECT_TRUE(log.Contains("UpdateManager DownloadZip UnZip fail"));

    // Three cases in one zip: a new file, one that the device has already, and a name ending in a
    // slash, which becomes an empty folder.
    server.Serve(kPackageZip, {ZipOf({{"b.ab", "from the zip"}, {"kept.ab", "theirs"}, {"Folder/", ""}})});
    Press("OK");
    RunUntilFinished();
    EXPECT_EQ(DownloadedFile("b.ab"), "from the zip");
    EXPECT_EQ(DownloadedFile("kept.ab"), "mine");
    EXPECT_TRUE(Files::IsFolder(Define::DownLoadPath() + "Folder"));
    EXPECT_EQ(UserFile(UpdateManager::PUpdatedFile), "1");
    EXPECT_EQ(Manager().Records().GetCurVersion(), "1.0.0.0");
    EXPECT_FALSE(Files::IsFile(TempFile("pkg_1.0.0.0.zip")));
    // The size is asked for before the zip itself is fetched.
    EXPECT_EQ(server.Requests(kPackageZip).at(0).method, "HEAD");
}

TEST_F(ZipStage, DueStagesRunOneAfterAnotherBeforeTheOrdinaryUpdateAndOnlyOnce) {
    Files::Write(assets.Package().StreamingFile("PackageUpdate.txt"), "1");
    MakePatchDue();
    server.Serve(kPackageZip, {ZipOf({{"b.ab", "from the package zip"}})});
    // An empty list vouches for nothing, yet the stage still counts as done.
    server.Serve(kPatchZip, {ZipOf({{"md5list.json", R"({"list":{}})"}})});
    // Counts only GET, because the package stage also sends a HEAD for the same path and would be
    // listed twice.
    const auto zipsAsked = [this] {
        std::vector<std::string> paths;
        for (const auto& request : server.Requests()) {
            if (request.method == "GET" && request.path.ends_with(".zip")) {
                paths.push_back(request.path);
            }
        }
        return paths;
    };
    StartFlow();
    RunUntilFinished();

    EXPECT_THAT(zipsAsked(), ElementsAre(kPackageZip, kPatchZip));
    EXPECT_EQ(server.Requests().back().path, "/android/ServerUpdate.txt") << "the ordinary update comes last";
    // Each flag file reads "1", so the two together give "11".
    EXPECT_EQ(UserFile(UpdateManager::PUpdatedFile) + UserFile(UpdateManager::PatchUpdatedFile), "11");

    // The second flow has to find the stages done from the flag files. The list of zips covers
    // both flows, so it must be the same as before.
    Manager().ClearData(false);
    StartFlow();
    RunUntilFinished();
    EXPECT_THAT(zipsAsked(), ElementsAre(kPackageZip, kPatchZip)) << "a stage that is done is not run again";
}

TEST_F(ZipStage, ThePackageZipIsNamedForTheResourcesAndNeedsNoLength) {
    Offer();
    // The address of the zip is made from the version data, which must be fetched first.
    Run(Manager().Server().RequestVersion());
    EXPECT_EQ(Manager().Zips().GetPackageZipUrl(), server.Url(kPackageZip));
    Session().m_useInternal = true;
    EXPECT_EQ(Manager().Zips().GetPackageZipUrl(),
              Manager().Config().GetDownloadInternalPath() + "/android/pkg_1.0.0.0.zip");
    Session().m_useInternal = false;

    // A value that no answer would give, so that the 0 below shows it was overwritten when the
    // server sent no length.
    Session().mTotleBytes = 99;
    Session().mIsPackageUpdate = true;
    server.Serve(kPackageZip, {.body = ZipOf({{"b.ab", "from the zip"}}), .sendsLength = false});
    // The request for the size leads on to the download and the unpacking, so the file is there
    // when it returns.
    Run(Manager().Zips().RequestZipSize());
    EXPECT_EQ(Session().mTotleBytes, 0);
    EXPECT_EQ(DownloadedFile("b.ab"), "from the zip");
    EXPECT_EQ(UserFile(UpdateManager::PUpdatedFile), "1");
    // The rest of the flow is still running and has to end before the scene is taken down.
    RunUntilFinished();
}

TEST_F(ZipStage, TheFirstSourcesZipIsUnpackedOnceAndOnlyWhenWhole) {
    const std::string zip = Define::InUserData(UpdateManager::FirstSourcesPackageZip);
    // With the entry that leads out, "c.ab" is already unpacked when the zip is rejected. The file
    // therefore exists, but the flag is not set and the zip stays. A nameless entry is merely
    // skipped and the zip counts as whole.
    const struct {
        std::string name, zip, c, flag;
        bool isKept;
    } rows[] = {
        {"whole", ZipOf({{"c.ab", "first"}}), "first", "1", false},
        {"with a nameless entry", ZipOf({{"", "x"}, {"c.ab", "first"}}), "first", "1", false},
        {"leading out", ZipOf({{"c.ab", "first"}, {"../../outside.ab", "x"}}), "first", "(none)", true},
        {"damaged", "PK not a zip", "(none)", "(none)", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // File, flag and zip are set anew for each row; with the flag left at "1" the stage would
        // not run again.
        Files::Remove(Define::DownLoadPath() + "c.ab");
        RemoveUserFile(UpdateManager::PUpdatedFile);
        Files::Write(zip, row.zip);
        Offer();
        StartFlow();
        RunUntilFinished();
        EXPECT_EQ(DownloadedFile("c.ab"), row.c);
        EXPECT_EQ(UserFile(UpdateManager::PUpdatedFile), row.flag);
        EXPECT_EQ(Files::IsFile(zip), row.isKept);
        EXPECT_FALSE(Files::IsFile(Files::FolderOf(Define::DownLoadPath()) + "/../outside.ab"));
    }
    Files::Remove(zip);
}

TEST_F(ZipStage, AFirstRunCopiesAndUnpacksWhatThePackageBrings) {
    // The climbing entry comes first, so the second file proves that unpacking went on after it.
    Files::Write(assets.Package().StreamingFile("Luas.zip"),
                 ZipOf({{"../../outside.lua", "x"}, {"Luas/Protocol/p.lua", "protocol"}}));
    Files::Write(assets.Package().StreamingFile("TableArchive.zip"), ZipOf({{"t.db", "table"}}));
    SaveContentToUserPath("md5ab.conf", "old");
    // Without "game.txt" the game counts as never started. The two calls below make the manager
    // forget its state and look again.
    RemoveUserFile("game.txt");
    Manager().ClearData(false);
    Manager().CheckFirstEnterGame(false);
    // The scene may have put a copy here, and the test wants to see the one that the first run
    // makes.
    Files::Remove(Define::DownLoadPath() + "lua");
    Offer();
    StartFlow();
    RunUntilFinished();

    EXPECT_EQ(DownloadedFile("Luas/Protocol/p.lua"), "protocol");
    EXPECT_EQ(DownloadedFile("TableCfgs/t.db"), "table");
    EXPECT_TRUE(log.Contains("UnZip entry Luas/Protocol/p.lua"));
    EXPECT_TRUE(log.Contains("UnZip entry ../../outside.lua")) << "an entry that would leave is passed over";
    EXPECT_FALSE(log.Contains("解压协议文件异常"));
    EXPECT_EQ(DownloadedFile("lua"), Files::Read(assets.Package().StreamingFile("lua")));
    // The archives are unpacked and do not remain among the downloads.
    EXPECT_EQ(DownloadedFile("Luas.zip"), "(none)");
    EXPECT_EQ(DownloadedFile("TableArchive.zip"), "(none)");
    EXPECT_EQ(UserFile("md5ab.conf"), "(none)");
    EXPECT_EQ(UserFile("game.txt"), "1.0.0.0");
    EXPECT_EQ(Manager().Records().GetCurVersion(), "1.0.0.0");
    EXPECT_THAT(Messages(), ElementsAre("UpdateFinish"));
}

TEST_F(ZipStage, ANewPackageOpensTheChannelsStorePageAndEnds) {
    // The first entry that fits wins, and an empty "opid" fits any channel; the order in the list
    // therefore decides the first two rows. An empty `opened` means that no page may be opened.
    const struct {
        std::string name, list, opened;
    } rows[] = {
        {"the channel first", R"([{"opid":"7","url":"market://mine"},{"opid":"","url":"https://all"}])",
         "market://mine"},
        {"the default first", R"([{"opid":"","url":"https://all"},{"opid":"7","url":"https://mine"}])", "https://all"},
        {"no entry", "[]", ""},
        {"not a store", R"([{"opid":"7","url":"file:///etc/passwd"}])", ""},
        {"a command", R"([{"opid":"7","url":"https://x\n; rm -rf ~"}])", ""},
        {"no list", "", ""},
    };
    NexoraManager::Instance().SetOpid("7");
    std::vector<std::string> opened;
    Application::UrlOpened += [&](const std::string& url) { opened.push_back(url); };
    Offer({{"CurNewPackageVer", "1.0.0.10"}});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        opened.clear();
        // The list of the row before would otherwise be used again.
        Manager().Fetcher().Forget(FileIndex::SeverUpdatePackageFile);
        // An empty `list` stands for a server without the file, which is not the same as the empty
        // array "[]".
        row.list.empty() ? server.Serve("/android/packageURL.json", {.status = 404})
                         : server.Serve("/android/packageURL.json", {row.list});
        // Taken before the attempt, because the log still holds the failures of earlier rows. The
        // wait below ends with an opened page or with one more failure.
        const int failures = log.Count("NewPackage Config File");
        // The rows are iterated by reference, so comparing addresses finds the first one.
        if (&row == &rows[0]) {
            // The first goes the whole way, from the version check.
            StartFlow();
            EXPECT_EQ(AwaitDialog(), "10050 10020 10003");
            EXPECT_FALSE(Application::IsQuitting());
            Press("Single");
        } else {
            Manager().DownloadNewPackage();
        }
        test::RunRealFramesUntil([&] { return !opened.empty() || log.Count("NewPackage Config File") > failures; });
        // Ends what the attempt left running, so that it cannot act during the next row.
        Manager().StopAllRoutines();
        EXPECT_EQ(opened.empty() ? "" : opened.at(0), row.opened);
        if (row.opened.empty()) {
            EXPECT_EQ(Manager().GetUpdateResponse(), 4);
        }
    }
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(ZipStage, ThePackageListQueuesWhatTheDeviceLacks) {
    WriteDownloadedFile("here.ab", "in place");
    // The four files differ in one point each: "here.ab" is on disk but not recorded, "known.ab"
    // is recorded but not on disk, "skin.low" belongs to an excluded variant, and "new.ab" is none
    // of these.
    AutoSaveDict::SetString("known.ab", ShortMd5("known"));
    const std::string list = Concat("here.ab=1:", ShortMd5("in place"), ":8:0:1.0.0.0\n",  //
                                    "known.ab=1:", ShortMd5("known"), ":5:0:1.0.0.0\n",    //
                                    "skin.low=1:", ShortMd5("low"), ":3:0:1.0.0.0\n",      //
                                    "new.ab=1:", ShortMd5("new"), ":3:0:1.0.0.0\n");
    Offer();
    // The list is served by the backup host alone, while the files it names are to come from the
    // main one.
    server.Serve("/backup/android/pkg_1.0.0.0/pkg_md5list.txt", {list});
    Run(Manager().Server().RequestVersion());
    Run(Manager().Zips().CheckPackageServerUpdate());

    EXPECT_EQ(Session().m_RequestWebStatus, WebResponseState::HAS_UPDATE);
    // Only the 3 bytes of "new.ab" count. With "skin.low" included it would be 6.
    EXPECT_EQ(Session().m_needAvailableSpace, 3);
    // A file found on disk with the right sum is recorded, so it counts as present from then on.
    EXPECT_EQ(AutoSaveDict::GetString("here.ab"), ShortMd5("in place"));
    // In capitals on purpose: the variant has to match "skin.low" regardless of case.
    const std::vector<std::string> variants = {".LOW"};
    const auto& files = Session()._md5Data->mDic;
    for (const auto& [name, due] :
         {std::pair("here.ab", false), {"known.ab", false}, {"skin.low", false}, {"new.ab", true}}) {
        EXPECT_EQ(BraskClient::ZipStages::PackageUpdateNeedDownload(*files.at(name), variants), due) << name;
    }
    EXPECT_EQ(files.at("new.ab")->fileUrl, server.Url("/main/android/pkg_1.0.0.0/new.ab"));

    // A name that climbs out of the folder makes the whole list invalid.
    server.Serve("/backup/android/pkg_1.0.0.0/pkg_md5list.txt", {"../b=1:m:1:0:1"});
    Run(Manager().Zips().CheckPackageServerUpdate());
    EXPECT_EQ(Manager().GetError(), 10056);
    EXPECT_EQ(Session().m_RequestWebStatus, WebResponseState::TIMEOUT);

    // Not a stage of the flow, it offers none of the flow's dialogs.
    server.Serve("/android/ServerUpdate.txt", {"not a version file"});
    Run(Manager().Server().RequestVersion());
    // Set to the opposite first, so that the TIMEOUT below cannot be left over from the check
    // before.
    Session().m_RequestWebStatus = WebResponseState::HAS_UPDATE;
    Run(Manager().Zips().CheckPackageServerUpdate());
    EXPECT_TRUE(log.Contains("获取更新服务器失败!!! "));
    EXPECT_EQ(Session().m_RequestWebStatus, WebResponseState::TIMEOUT);
    EXPECT_FALSE(log.Contains("ShowErrorTips"));
}

TEST_F(ZipStage, ScriptsAskAfterPackageAndPatchFiles) {
    test::LuaHost lua;
    AutoSaveDict::SetString("known.ab", ShortMd5("known"));
    // `UM` and `Due` are globals of the Lua state, so the later calls can use them.
    lua.Run(R"(
        UM = BraskClient.UpdateManager
        function Due(saveName, md5, variants)
            local info = Md5Data.FileVerInfo.New()
            info.saveName = saveName
            info.md5 = md5
            return UM.PackageUpdateNeedDownload(info, variants)
        end)");
    EXPECT_TRUE(lua.Eval<bool>("Due('nothing.ab', '', {})")) << "an empty md5 is not one that the store holds";
    EXPECT_FALSE(lua.Eval<bool>("Due('known.ab', '" + ShortMd5("known") + "', {})"));
    // The sum 'x' is not recorded, so it is the variant alone that says no.
    EXPECT_FALSE(lua.Eval<bool>("Due('skin.low', 'x', {'.LOW'})"));
    EXPECT_EQ(lua.Eval<std::string>("UM.GetPatchFilePath('')"), Define::DataPath());
    EXPECT_EQ(lua.Eval<std::string>("UM.GetPatchFilePath('Tmp/p.bin')"), Define::DataPath() + "Tmp/p.bin");
    // Empty until a version file has been fetched; the same call gives "5" after the request
    // below.
    EXPECT_EQ(lua.Eval<std::string>("UM.Instance:GetCurPatchVer()"), "");

    Offer();
    Run(Manager().Server().RequestVersion());
    EXPECT_EQ(lua.Eval<std::string>("UM.Instance:GetCurPatchVer()"), "5");
}

TEST_F(ZipStage, PatchFilesAreFoundByNameAndSize) {
    Files::Write(Define::DataPath() + "p.bin", "12345");
    EXPECT_TRUE(BraskClient::ZipStages::CheckPatchFileExistence("p.bin", 5));
    // The size has to match exactly: the file has 5 bytes, so 4 is refused.
    EXPECT_FALSE(BraskClient::ZipStages::CheckPatchFileExistence("p.bin", 4));
    // A missing file is not taken for an empty one, even when the expected size is 0.
    EXPECT_FALSE(BraskClient::ZipStages::CheckPatchFileExistence("q.bin", 0));
    EXPECT_FALSE(BraskClient::ZipStages::CheckPatchFileExistence("../p.bin", 5));
    EXPECT_EQ(BraskClient::ZipStages::GetPatchFilePath("p.bin"), Define::DataPath() + "p.bin");
}

}  // namespace
