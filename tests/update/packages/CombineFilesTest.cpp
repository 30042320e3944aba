/*
 * Packs two small files into one archive, compares it byte for byte with a hand-written one, and
 * unpacks it again on the calling thread and on a worker. The same archive, cut or spoiled, serves
 * as the bad input. Paths lie in a temporary folder, so a listing of it shows what a failed split
 * left behind.
 */
#include "tests/engine/scene/support/FreshScene.h"
#include "update/packages/CombineFiles.h"

#include <gmock/gmock.h>

#include "core/Define.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "tests/engine/device/support/TestApplication.h"
#include "update/files/AutoSaveDict.h"

namespace {

using namespace BraskClient;
using namespace engine;
using namespace std::string_literals;

// A little-endian count, then for each file its name and its content, each after a four-byte
// length: 4 + 7 + 7 + 5 + 4 = 27 bytes. The s suffix keeps the zero bytes, at which a plain
// literal would end.
const std::string kArchive =
    "\2\0\0\0"
    "\3\0\0\0a/b"
    "\3\0\0\0xyz"
    "\1\0\0\0e"
    "\0\0\0\0"s;

class CombineFilesTest : public test::FreshSceneTest {
protected:
    CombineFilesTest() { AutoSaveDict::Init(); }

    test::TestApplication application;
    test::TempFolder folder;
};

TEST_F(CombineFilesTest, FilesMakeTheRoundTripAndAreRecorded) {
    folder.Write("in/a/b", "xyz");
    folder.Write("in/e", "");
    CombineFiles::Combine(folder / "in", {"a/b", "e"}, folder / "archive");
    EXPECT_EQ(folder.Read("archive"), kArchive);

    CombineFiles::Split(folder / "archive", folder / "out");
    EXPECT_EQ(folder.Read("out/a/b"), "xyz");
    EXPECT_EQ(AutoSaveDict::GetString("e"), "d41d427e");
    EXPECT_EQ(CombineFiles::GetCompressCount(), 1);
}

TEST_F(CombineFilesTest, DamagedArchivesFailAndLeaveNothing) {
    // In turn: no count, content one byte short, a count of -1, a name length of 2^31 - 1, a
    // content length of -1, and a name that leads out of the target folder.
    for (const std::string& archive : {""s, kArchive.substr(0, 17), "\377\377\377\377"s, "\1\0\0\0\377\377\377\177"s,
                                       "\1\0\0\0\1\0\0\0x\377\377\377\377"s, "\1\0\0\0\4\0\0\0../x\0\0\0\0"s}) {
        EXPECT_THROW(CombineFiles::Split(folder.Write("archive", archive), folder / "out"), Error);
        EXPECT_THAT(Files::ListFiles(folder.Path(), Files::Depth::All), testing::ElementsAre("archive"));
    }
}

TEST_F(CombineFilesTest, TheThreadFollowsAGrowingArchiveAndCanBeAborted) {
    CombineFiles::SplitThread thread(folder / "archive", folder / "out", std::ssize(kArchive));
    EXPECT_FALSE(thread.Join(0));
    thread.Begin();
    thread.Abort();
    EXPECT_TRUE(thread.Exception());
    EXPECT_FALSE(thread.Join(0)) << "an aborted worker is forgotten";

    thread.Begin();
    // These 16 bytes end after the x of "xyz", so the worker has to wait in the middle of a file.
    folder.Write("archive", kArchive.substr(0, 16));
    EXPECT_FALSE(thread.Join(50));
    Files::Append(folder / "archive", kArchive.substr(16));
    EXPECT_TRUE(thread.Join(60'000));
    EXPECT_FALSE(thread.Exception());
    EXPECT_EQ(folder.Read("out/a/b"), "xyz");
}

}  // namespace
