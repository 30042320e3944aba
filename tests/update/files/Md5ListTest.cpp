/*
 * Tests how a list of downloadable files is read and how the files that are due are picked from
 * it. Md5Data turns the lines into entries with a local path and a URL. Md5Check then weighs an
 * entry against the records in AutoSaveDict, the file on disk and the package's record in
 * Md5ABData, and saves a match as a new record. The later tests drive AutoSaveDict alone through
 * its JSON file. That file is read at the first use of the store, so a test that needs given
 * contents writes them before it touches the store.
 */
#include <gmock/gmock.h>

#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Md5.h"
#include "engine/base/Text.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/web/support/RealTime.h"
#include "update/files/AutoSaveDict.h"
#include "update/files/Md5ABData.h"
#include "update/files/Md5Check.h"

using namespace BraskClient;
using namespace engine;

namespace {

class Md5List : public test::FreshSceneTest {
protected:
    // Runs before the members and the base are destroyed, so a record still waiting to be written
    // goes out while the scene and the log exist.
    ~Md5List() override { AutoSaveDict::Flush(); }

    static std::string StorePath() { return Define::DataPath() + "compareMd5.json"; }

    test::TestApplication application;
    test::GameLog log;
};

TEST_F(Md5List, EachKindHasItsFieldsPlaceAndUrl) {
    // The version is the last field of every kind and names the folder in the URL: 1.0.5 gives
    // root/1.0.5. The kind 3 row has two flags, and with the second at 0 it is not forced. Of the
    // three lines in the u.lua row only one becomes an entry, and the unknown kind "odd" falls
    // back to AllResources.
    const struct {
        std::string line, saveName, url;
        bool isForced;
    } rows[] = {
        {"a/b.ab=1:0a1b2c3d:1024:1:1.0.5", "a/b.ab", "root/1.0.5/AllResources/a/b.ab", true},
        {"p.pb=2:0a1b2c3d: +1024 :1.0\n", "p.pb", "root/1.0_compressed/Scripts/p.pb", false},
        {"x.bnk=3:0a1b2c3d:1024:1:0:2.0.0\r\n", "Audio/x.bnk", "root/2.0.0_compressed/Audio/x.bnk", false},
        {"StreamingAssets/lua=4:0a1b2c3d:1024:0:3.0", "StreamingAssets/lua", "root/3.0//StreamingAssets/lua", false},
        {"u.lua=6:0a1b2c3d:1024:1\nu_32.lua=5:m:1:1\nS/lua32=4:m:1:0:1", "u.lua", "root/1_compressed/Scripts/u.lua",
         false},
        {"t=7:0a1b2c3d:1024:1", "TableCfgs/t", "root/1_compressed/StreamingAssets/TableCfgs/t", false},
        {"o=odd:0a1b2c3d:1024:1\r\n \n", "o", "root/1/AllResources/o", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const auto list = Md5Data::Create(row.line, "root", "back", false);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->mDic.size(), 1);
        Md5Data::FileVerInfo& file = *list->mDic.front().second;
        file.InitDownloadConf();
        EXPECT_EQ(Concat(file.md5, " ", file.size), "0a1b2c3d 1024");
        EXPECT_EQ(file.filePath, Define::DownLoadPath() + row.saveName);
        EXPECT_EQ(file.curUseFileUrl, row.url);
        EXPECT_EQ(file.bForceDownload, row.isForced);
    }
}

TEST_F(Md5List, AttemptsAlternateBetweenTheServers) {
    // With the last argument true, a kind 7 entry gets a pkg_ folder and no
    // StreamingAssets/TableCfgs part.
    const auto file = Md5Data::Create("t=7:m:1:3.1", "root", "back", true)->mDic.at("t");
    for (const char* root : {"root", "back", "root"}) {
        // Every call moves on to the other server, so it belongs once before each attempt.
        file->InitDownloadConf();
        EXPECT_EQ(file->curUseFileUrl, Concat(root, "/pkg_3.1_compressed/t"));
    }
}

TEST_F(Md5List, OneBadLineRejectsTheList) {
    // A good line for "a" goes first, so the refusal comes from what follows it. 2147483648 is one
    // more than a signed 32-bit int holds, b=1:m:1:1 is one field short for kind 1, and a=2:m:1:1
    // repeats a name.
    for (const char* line : {"b=1:m:12a:0:1", "b=1:m:2147483648:0:1", "b=1:m:1:1", "a=2:m:1:1", "../b=2:m:1:1",
                             "/etc/b=3:m:1:0:0:1", "x\\..\\..\\b=2:m:1:1", "._32./b=5:m:1:1", "b=1:m:1:0:1\nc/d.a",
                             "b=1:m:1:0:1\nc", "b=1:m:1:0:", "b=2:m:1: \r\n"}) {
        EXPECT_FALSE(Md5Data::Create(Concat("a=2:m:1:1\n", line), "", "", false)) << line;
    }
    // An empty text is a valid list without entries, not a failure.
    EXPECT_TRUE(Md5Data::Create("", "", "", false)->mDic.empty());
}

TEST_F(Md5List, DecidesWhatIsDue) {
    const std::string md5 = Md5::Shorten(Md5::Hex("listed"));
    // The value of "forced" ends at its second equals sign; with "=x" left on, it would not match
    // and the row could not expect a record.
    Md5ABData::OnLoad(Text::SplitLines(Format("packaged={0}\nforced={0}=x\nscript={0}\nchanged=00000000", md5)));
    AutoSaveDict::SetString("stored", md5);
    Files::Write(Define::DownLoadPath() + "fetched", "listed");
    Files::Write(Define::DownLoadPath() + "stale", "other");
    const struct {
        std::string name;
        // A record does not settle the question: "forced" and "script" match the package and are
        // recorded, yet stay due.
        bool isDueWhenNewer, isRecorded;
    } rows[] = {{"stored", false, true},   {"fetched", false, true}, {"stale", true, false},
                {"packaged", false, true}, {"forced", true, true},   {"script", true, true},
                {"changed", true, false},  {"unknown", true, false}, {"a.LOW", false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Md5Data::FileVerInfo file;
        file.name = file.saveName = row.name;
        file.md5 = md5;
        file.ver = "1.0.0.5";
        file.isLua = row.name == "script";
        file.bForceDownload = row.name == "forced";
        EXPECT_EQ(Md5Check::NeedDownload(file, "1.0.0.4", {".low"}), row.isDueWhenNewer);
        // With equal versions nothing is due, not even the forced file or the stale one.
        EXPECT_FALSE(Md5Check::NeedDownload(file, "1.0.0.5", {".low"}));
        EXPECT_EQ(AutoSaveDict::GetString(row.name) == md5, row.isRecorded);
    }
    Md5Data::FileVerInfo unlisted;
    unlisted.name = unlisted.saveName = "no md5";
    unlisted.ver = "1.0.0.5";
    // The missing record and the empty md5 must not be taken for a match.
    EXPECT_TRUE(Md5Check::NeedDownload(unlisted, "1.0.0.4", {})) << "an empty md5 is no record of its own";
    EXPECT_EQ(log.Count("not found in userFolder and md5ab.conf versionError"), 2);
}

TEST_F(Md5List, ThePackageRecordLoadsOnceEvenWithoutAnActivity) {
    application.WriteStreamingAsset("md5ab.conf", ";a=comment\nbroken\nb=1\nb=2\n");
    EXPECT_EQ(Md5ABData::GetMd5ById("b"), "No Load Conf");
    for (int load = 0; load < 2; ++load) {
        const RoutineHandle loading = StartDetachedRoutine(Md5ABData::LoadABMd5Conf());
        test::RunRealFramesUntil([&] { return !loading; });
    }
    // The last of two equal names wins here, while AutoSaveDict keeps the first.
    EXPECT_EQ(Md5ABData::GetMd5ById("b"), "2");
    EXPECT_EQ(Md5ABData::GetMd5ById(";a"), "No File");
    // The second load must not read the file again, or the line would be logged twice.
    EXPECT_EQ(log.Count("int md5ab.conf line = 2\n"), 1);
}

TEST_F(Md5List, TheStoreWritesInTheBackgroundAndAtQuit) {
    Files::Write(StorePath(), R"({"KVS":[{"K":"a","V":"1"},{"K":"a","V":"2"}]})");
    EXPECT_EQ(AutoSaveDict::GetInt("a"), 1);

    AutoSaveDict::SetString("b\"", "x");
    const std::string written = R"({"KVS":[{"K":"a","V":"1"},{"K":"b\"","V":"x"}]})";
    // No flush is called here, so the wait ends only if the store writes by itself.
    test::RunRealFramesUntil([&] { return Files::Read(StorePath()) == written; });

    AutoSaveDict::SetInt("a", -3);
    Application::Quitting();
    // The text holds a single "1", the value of "a", so the replacement changes nothing else.
    EXPECT_EQ(Files::Read(StorePath()), Text::Replace(written, "1", "-3"));
    // "x" is no number, so the default is returned although the key exists.
    EXPECT_EQ(AutoSaveDict::GetInt("b\"", 7), 7);
}

// Each store is read once a process, so each layout has a test of its own.
TEST_F(Md5List, TheStoreReadsTheLayoutItWrites) {
    Files::Write(StorePath(), R"({"KVS":[{"K":"中/a.ab","V":"0a1b"},{"K":"e","V":""},{"K":"中/a.ab","V":"2"}]})");
    EXPECT_EQ(AutoSaveDict::GetString("中/a.ab"), "0a1b");
    // An empty value counts as present, unlike the missing key below.
    EXPECT_EQ(AutoSaveDict::Find("e"), "");
    EXPECT_EQ(AutoSaveDict::Find("f"), std::nullopt);
}

TEST_F(Md5List, TheStoreReadsEscapesAndOtherLayoutsAsJson) {
    Files::Write(StorePath(), R"({ "KVS": [{"K":"a","V":"1"}, {"V":"\u0032", "K":"b\"\\"}] })");
    EXPECT_EQ(AutoSaveDict::GetString("a"), "1");
    EXPECT_EQ(AutoSaveDict::GetString("b\"\\"), "2");
}

TEST_F(Md5List, AStoreCutShortIsReportedAndHoldsNothing) {
    Files::Write(StorePath(), R"({"KVS":[{"K":"a","V":"1"},{"K":"b")");
    // The pair for "a" is complete, but a file that breaks off later is dropped as a whole.
    EXPECT_EQ(AutoSaveDict::Find("a"), std::nullopt);
    EXPECT_TRUE(log.Contains("AutoSaveDict.Init")) << log.Text();
}

TEST_F(Md5List, AStoreThatFailedToWriteWritesAgainWhenFlushed) {
    AutoSaveDict::Init();
    // A folder now stands where the file should go, so the write must fail. Init comes first so
    // that loading does not meet the folder.
    Files::MakeFolders(StorePath() + "/taken");
    AutoSaveDict::SetString("a", "1");
    AutoSaveDict::Flush();
    EXPECT_TRUE(log.Contains("compareMd5.json"));

    Files::RemoveFolder(StorePath());
    // Nothing was set since the failure, so the store must have kept the change as unwritten.
    AutoSaveDict::Flush();
    EXPECT_EQ(Files::Read(StorePath()), R"({"KVS":[{"K":"a","V":"1"}]})");
}

TEST_F(Md5List, ADamagedOrDeletedStoreIsEmptyAndUsable) {
    Files::Write(StorePath(), R"({"KVS":[{"K":"a","V)");
    EXPECT_EQ(AutoSaveDict::GetString("a", "none"), "none");
    EXPECT_TRUE(log.Contains("AutoSaveDict.Init("));

    AutoSaveDict::SetString("a", "1");
    // Also drops the "a" that was just set; otherwise the flush would create the file again.
    AutoSaveDict::DeleteAll();
    AutoSaveDict::Flush();
    EXPECT_FALSE(Files::Exists(StorePath()));

    AutoSaveDict::SetString("b", "");
    AutoSaveDict::Flush();
    EXPECT_EQ(Files::Read(StorePath()), R"({"KVS":[{"K":"b","V":""}]})");
}

}  // namespace
