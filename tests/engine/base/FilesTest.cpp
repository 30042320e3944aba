/*
 * Exercises reading, writing, moving, listing and replacing files, and taking paths apart, against
 * real folders on disk. Each test that needs files makes its own TempFolder, so none depends on
 * what another left behind. Device and proc paths stand in for cases that a temporary folder can't
 * produce: a write that fails and a file that reports no size. Whole-file reads are checked both
 * as strings through Files and as held bytes through FileBytes.
 */
#include "engine/base/Files.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/FileBytes.h"
#include "engine/base/FileReplacement.h"
#include "tests/support/Folders.h"

namespace engine {
namespace {

using namespace std::string_literals;
using namespace testing;

TEST(Files, WritesMovesListsAndRemoves) {
    const test::TempFolder folder;
    // Neither "b" nor "b/c" exists yet, so Write has to make them. The byte order mark must be
    // gone from ReadText below, while the zero byte must not end the text.
    Files::Write(folder / "b/c/one", "\xEF\xBB\xBFx\0"s);
    Files::Append(folder / "b/c/one", "y");
    Files::Copy(folder / "b/c/one", folder / "z");
    Files::Write(folder / "a/two", "old");
    // The target already holds "old", so Move must overwrite it.
    Files::Move(folder / "z", folder / "a/two");
    EXPECT_EQ(Files::ReadText(folder / "a/two"), "x\0y"s);
    // The trailing slash on the folder must not change the names, which come back relative to it
    // and in sorted order.
    EXPECT_THAT(Files::ListFiles(folder.Path() + "/", Files::Depth::All), ElementsAre("a/two", "b/c/one"));
    EXPECT_THAT(Files::ListFolders(folder.Path()), ElementsAre("a", "b"));
    EXPECT_TRUE(Files::RemoveFolder(folder / "b"));
    // The file went with its folder: removing what is absent returns false and listing it gives
    // nothing, and neither throws.
    EXPECT_FALSE(Files::Remove(folder / "b/c/one"));
    EXPECT_THAT(Files::ListFiles(folder / "b"), IsEmpty());
}

TEST(Files, FailuresNameThePath) {
    const test::TempFolder folder;
    EXPECT_THAT([&] { Files::Read(folder / "absent"); }, ThrowsMessage<Error>(HasSubstr("absent")));
    EXPECT_THROW(Files::Read(folder.Path()), Error);
    // Opening /dev/full succeeds and writing to it fails for lack of space, so the failure of the
    // write itself must be reported.
    EXPECT_THROW(Files::Write("/dev/full", "x"), Error);
    EXPECT_FALSE(Files::TryRead(folder / "absent"));
}

TEST(Files, ReadsFilesThatReportNoSize) {
    // Files under /proc give their size as zero, so a read that trusted the size would return
    // nothing.
    EXPECT_THAT(Files::Read("/proc/meminfo"), HasSubstr("SwapTotal"));
}

TEST(FileBytes, HoldAWholeFileSmallOrLargeAlignedAtItsStart) {
    const test::TempFolder folder;
    const auto patterned = [](size_t size) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < bytes.size(); ++i) {
            // The pattern repeats every 251 bytes, which doesn't divide any power of two, so a
            // block read to the wrong place shows as a difference.
            bytes[i] = static_cast<char>(i * 7 % 251);
        }
        return bytes;
    };
    const std::string large = patterned(300 << 10);
    // Past the size that is held in large pages, and not a whole number of them.
    const std::string larger = patterned((5 << 20) + 12345);
    for (const std::string& bytes : {"small"s, large, larger, ""s}) {
        Files::Write(folder / "f", bytes);
        const auto held = FileBytes::Read(folder / "f");
        EXPECT_EQ(held->View(), bytes) << bytes.size() << " bytes";
        EXPECT_EQ(reinterpret_cast<uintptr_t>(held->View().data()) % alignof(double), 0u);

        std::vector<double> shares;
        const auto heard = FileBytes::Read(folder / "f", [&](double share) { shares.push_back(share); });
        EXPECT_EQ(heard->View(), bytes) << bytes.size() << " bytes, with progress";
        ASSERT_FALSE(shares.empty());
        EXPECT_TRUE(std::ranges::is_sorted(shares));
        EXPECT_EQ(shares.back(), 1.0) << bytes.size() << " bytes";
        // One report for each whole MiB read, and one at the end.
        EXPECT_EQ(shares.size(), bytes.size() < (300 << 10) ? 1 : bytes.size() / (1 << 20) + 1) << bytes.size();
    }
    Files::Write(folder / "f", large);
    const auto kept = FileBytes::Read(folder / "f");
    // The file shrinks to three bytes here, so a view still backed by it would change or fault.
    Files::Write(folder / "f", "cut");
    EXPECT_EQ(kept->View(), large) << "what was read stays as it was when the file is rewritten in place";
    EXPECT_THAT([&] { FileBytes::Read(folder / "absent"); }, ThrowsMessage<Error>(HasSubstr("absent")));
    EXPECT_THROW(FileBytes::Read(folder.Path()), Error);
    EXPECT_FALSE(FileBytes::TryRead(folder / "absent"));
    EXPECT_THAT(FileBytes::Read("/proc/meminfo")->View(), HasSubstr("SwapTotal")) << "a file that reports no size";
}

TEST(Files, ARangeIsCheckedBeforeItIsRead) {
    const test::TempFolder folder;
    const File file(folder.Write("f", "012345"), File::Mode::Read);
    EXPECT_EQ(file.ReadAt(4, 2), "45");
    // 4 + SIZE_MAX wraps round to 3, which lies within the six bytes, so adding offset and size
    // before comparing would let this through.
    EXPECT_THROW(file.ReadAt(4, SIZE_MAX), Error);
    EXPECT_THROW(file.ReadAt(-1, 1), Error);
}

TEST(Files, AnAbandonedReplacementLeavesTheOldFileAndNothingElse) {
    const test::TempFolder folder;
    Files::Replace(folder / "f", "old");
    // The temporary is destroyed at the end of this statement with nothing having completed it, so
    // "half" must never reach "f".
    FileReplacement(folder / "f").Write("half");
    EXPECT_EQ(folder.Read("f"), "old");
    Files::Replace(folder / "f", "new");
    EXPECT_EQ(folder.Read("f"), "new");
    EXPECT_THAT(Files::ListFiles(folder.Path()), ElementsAre("f"));
}

TEST(Files, OutsideNamesStayInsideTheirFolder) {
    // Backslashes separate folders too, and dots that are only part of a longer name are allowed.
    EXPECT_EQ(Files::JoinOutsideName("/data/", "a\\b..c/..d"), "/data/a/b..c/..d");
    // Absolute names, a drive letter and parts that are ".." are refused in either slash style,
    // even "a/..", which would name the folder itself. The s suffix keeps the zero byte and what
    // follows it in the last name.
    for (const std::string& name :
         {""s, "/etc"s, "\\etc"s, "C:\\x"s, ".."s, "a/../../x"s, "a\\..\\..\\x"s, "a/.."s, "..\0x"s}) {
        EXPECT_THROW(Files::JoinOutsideName("/data", name), Error) << name;
    }
}

TEST(Files, TakesPathsApart) {
    EXPECT_EQ(Files::FolderOf("a/b/c.tar.gz"), "a/b");
    EXPECT_EQ(Files::FolderOf("/a"), "/");
    EXPECT_EQ(Files::FolderOf("a"), "");
    EXPECT_EQ(Files::StemOf("a\\c.tar.gz"), "c.tar");
    // The dot belongs to the folder, not to the file's name.
    EXPECT_EQ(Files::ExtensionOf("a.b/c"), "");
    EXPECT_EQ(Files::FullPath("/a/./b/../c/"), "/a/c");
}

}  // namespace
}  // namespace engine
