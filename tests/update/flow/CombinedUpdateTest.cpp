/*
 * Plays one whole update from the server's offer to the last background download. The fixture
 * publishes a patch zip, bundles, a script and a list of files on a main and a backup host, and
 * puts a third list into the package. The test runs the flow to its end, then starts Lua on the
 * result, and finally lets a load compete with the background download. The stages build on each
 * other, so their order matters: the bundles are packed before they are published, and the update
 * ends before Lua starts.
 */
#include "assets/AssetDepot.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Md5.h"
#include "engine/base/Zip.h"
#include "engine/content/TextAsset.h"
#include "tests/engine/web/support/RealTime.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/update/support/UpdateScene.h"
#include "update/flow/UserFiles.h"
#include "update/playing/ContentList.h"
#include "update/playing/DWPRuntime.h"

using namespace BraskClient;
using namespace BraskEngine;
using namespace engine;
using testing::ElementsAre;

namespace {

const std::string kPatchZip = "/main/android/patch_1.0.0.0.zip";
const std::string kNotesPath = "/android/1.0.0.1/AllResources/notes___txt.ab";
const std::string kScript = "NewScriptRan = true\nreturn 'the new script'\n";

/// A block that holds `bytes` as they are, with a long header.
std::string StoredBlock(std::string_view bytes) {
    std::string block = "\x46";
    // The total size comes first, then the size of the content, each as four bytes with the lowest
    // first. The 9 is the header itself: 1 + 4 + 4. The 44 bytes of kScript thus give 53 and 44.
    for (const uint32_t value : {static_cast<uint32_t>(bytes.size() + 9), static_cast<uint32_t>(bytes.size())}) {
        for (int shift = 0; shift < 32; shift += 8) {
            block += static_cast<char>((value >> shift) & 0xFF);
        }
    }
    return block + std::string(bytes);
}

class CombinedUpdate : public test::UpdateScene {
protected:
    // Ends the background download while the server and the scene of the base class still exist.
    ~CombinedUpdate() override { DWPRuntime::OnQuit(); }

    /// The update's files, with a patch zip for this installation; the main host spoils the notes' bundle.
    void PublishAll(const test::PackedPackage& next) {
        const std::string patched = "patched";
        // The patch carries its own list, with the md5 of the content as it is after unpacking.
        const Json patchList = Json::Object{{"list", Json::Object{{"p.ab", Concat("1:", ShortMd5(patched))}}}};
        ZipWriter zip;
        zip.Add("AllResources/p.ab", patched);
        zip.Add("md5list.json", patchList.Dump());
        server.Serve(kPatchZip, {zip.ToBytes()});
        RemoveUserFile(UpdateManager::PatchUpdatedFile);

        std::string list;
        for (const char* name : {"AllResources.ab", "namemap.ab", "notes___txt.ab"}) {
            list += OfferBundle(name, Files::Read(next.BundleFile(name)));
        }
        std::string spoiled = Files::Read(next.BundleFile("notes___txt.ab"));
        // One changed byte in the middle keeps the size right, so only the md5 can show the
        // damage.
        spoiled[spoiled.size() / 2] ^= '\xFF';
        server.Serve("/main" + kNotesPath, {spoiled});
        server.Serve("/main/android/1.0.0.1_compressed/Scripts/Luas/New.lua", {StoredBlock(kScript)});
        // The md5 is that of the plain script, but the size is that of the block sent, which is 9
        // bytes longer.
        list += Concat("Luas/New.lua=6:", ShortMd5(kScript), ":", kScript.size() + 9, ":1.0.0.1\n");

        Publish("1.0.0.1", list);
        // Holds the md5 of the list, so the list must be complete by now; a line added later would
        // no longer match.
        const Json offer = Json::Object{{"CurVersion", "1.0.0.1"},
                                        {"CurPatchVer", "1.0.0.1"},
                                        {"Md5List", ShortMd5(list)},
                                        {"CDNAddress", server.Url("/main")},
                                        {"CDNAddressBack", server.Url("/backup")},
                                        {"PackageDic", Json::Object{{"1.0.0.0", 1}}}};
        server.Serve("/android/ServerUpdate.txt", {offer.Dump()});
    }

    /// Moves the bundles of these texts to the server, in this order, as the third list.
    void ListOnServer(const test::PackedPackage& next, std::initializer_list<const char*> names) {
        // The lines keep the order of the names, and the background download is expected to follow
        // it.
        std::string third;
        for (const char* name : names) {
            const std::string content = Files::Read(next.BundleFile(name));
            server.Serve(Concat("/main/android/dwp_1.0.0.0/", name), {content});
            third += FileListItem{name, std::ssize(content), Md5::Hex(content)}.ToLine() + "\n";
            // Kept so that the requests for these files can be told from all others the server
            // sees.
            onServer.emplace_back(Concat("/main/android/dwp_1.0.0.0/", name));
        }
        Files::Write(assets.Package().StreamingFile("P1.txt"), "AllResources.ab\t1\tx\n");
        Files::Write(assets.Package().StreamingFile("P3.txt"), third);
    }

    std::vector<std::string> FetchedFromTheThirdList() const {
        // In the order of the requests, with repeats kept, so a file fetched twice would show up
        // twice.
        std::vector<std::string> fetched;
        for (const test::SeenRequest& request : server.Requests()) {
            if (std::ranges::find(onServer, request.path) != onServer.end()) {
                fetched.push_back(request.path.substr(request.path.rfind('/') + 1));
            }
        }
        return fetched;
    }

    std::vector<std::string> onServer;
};

TEST_F(CombinedUpdate, APatchABundleFromTheBackupAndANewScriptThenAnAssetOfTheThirdListComesFirst) {
    test::PackedPackage next({{"Notes.txt", "published"},
                              {"Early.txt", "early"},
                              {"Later.txt", "later"},
                              {"Wanted.txt", "only on the server"}});
    next.Pack();
    PublishAll(next);
    ListOnServer(next, {"early___txt.ab", "later___txt.ab", "wanted___txt.ab"});

    std::vector<float> progress;
    StartFlow();
    const auto count = [this] { return std::ranges::count(Messages(), "UpdateFinish"); };
    // Notes the progress only while files are downloading and only when it changes. A dialog also
    // ends the wait, so that a failed update shows its text in the next check instead of hanging.
    test::RunRealFramesUntil([&] {
        if (Session().mEUpdateState == EUpdateState::EUpdateState_DownLoadUpdateFile &&
            (progress.empty() || progress.back() != Manager().GetLoadProcess())) {
            progress.push_back(Manager().GetLoadProcess());
        }
        return count() > 0 || IsDialogShown();
    });
    ASSERT_FALSE(IsDialogShown()) << AwaitDialog();

    // The patch is in, and the spoiled bundle came from the backup.
    EXPECT_EQ(DownloadedFile("p.ab"), "patched");
    // One request to each host: the spoiled answer is not asked for again at the same place.
    EXPECT_THAT(server.Requests("/main" + kNotesPath), testing::SizeIs(1));
    EXPECT_THAT(server.Requests("/backup" + kNotesPath), testing::SizeIs(1));
    EXPECT_TRUE(log.Contains("ErrorMd5 "));
    EXPECT_EQ(assets.Load<TextAsset>("Notes")->Bytes(), "published");
    // The patch and then the files fill the bar from 0; the retry takes back what its failed attempt had counted.
    const std::string shown = testing::PrintToString(progress);
    // Finds the last 0, where the files' share begins. base() points one past the element found,
    // hence the - 1: in 0, 0.5, 0, 0.4, 1 it gives the second 0.
    const auto files = std::find(progress.rbegin(), progress.rend(), 0.0f).base() - 1;
    ASSERT_TRUE(files >= progress.begin()) << shown;
    EXPECT_TRUE(std::any_of(files, progress.end(), [](float value) { return value > 0 && value < 1; })) << shown;
    EXPECT_EQ(progress.back(), 1) << shown;
    // Counts each step down. Only the notes' bundle is retried, so a single fall is allowed: 0,
    // 0.6, 0.3, 1 passes, and a second drop would not.
    int falls = 0;
    for (auto at = files + 1; at < progress.end(); ++at) {
        falls += *at < *(at - 1) ? 1 : 0;
    }
    EXPECT_LE(falls, 1) << shown;

    // The scripts start with the new one among them.
    test::LuaHost lua;
    EXPECT_EQ(lua.Eval<std::string>("require('New')"), "the new script");
    // The global is set by the script's first line, so it proves that the script was run and not
    // just found.
    EXPECT_TRUE(lua.Eval<bool>("NewScriptRan"));

    // The background download begins, and a load of what only the server has overtakes it.
    test::RunRealFramesUntil([] { return true; });
    const RoutineHandle preparing = StartDetachedRoutine(DWPRuntime::InitBackDownload());
    test::RunRealFramesUntil([&] { return !preparing; });
    // This does not cancel the rest of the list: later___txt.ab is still expected after the wanted
    // file.
    lua.Run("BraskEngine.DWPManager.SetBackgroudEnable(false)");
    std::string wanted;
    // The load asks for the last file of the list while others are still waiting.
    AssetDepot::LoadAssetAsync("Wanted", RefSet::New(),
                               [&](const AssetLoaderPtr& loader) { wanted = loader->AssetAs<TextAsset>()->Bytes(); });
    test::RunRealFramesUntil([&] { return lua.Eval<bool>("BraskEngine.DWPManager.Instance.IsDone"); });

    EXPECT_EQ(wanted, "only on the server");
    // The list says early, later, wanted. The first was already under way, and the load moves the
    // wanted file ahead of the one still waiting.
    EXPECT_THAT(FetchedFromTheThirdList(), ElementsAre("early___txt.ab", "wanted___txt.ab", "later___txt.ab"));
}

}  // namespace
