/*
 * Packs archives and reads them back, from files and from memory, then feeds the reader damaged or
 * hostile ones. Bad input has to end in an Error that leaves the target folder as it was.
 */
#include "engine/base/Zip.h"

#include <gmock/gmock.h>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "tests/support/Folders.h"

namespace engine {
namespace {

// Storing keeps the content readable in the archive's bytes, which lets a test alter it there.
std::string StoredZip(std::string name, std::string content) {
    ZipWriter writer;
    writer.Add(std::move(name), std::move(content), ZipWriter::Method::Store);
    return writer.ToBytes();
}

TEST(Zip, UnpacksWhatWasPacked) {
    const test::TempFolder folder;
    const std::string large(300'000, 'x');
    ZipWriter writer;
    writer.Add("数据/large", large);
    writer.Add("empty", "");
    writer.Add("folder/", "");
    writer.Save(folder / "a.zip");
    // 300,000 equal bytes fit in under 2000 only if Add compresses by default.
    EXPECT_LT(Files::Size(folder / "a.zip"), 2000);

    ZipReader reader = ZipReader::FromFile(folder / "a.zip");
    reader.ExtractAll(folder / "out");
    EXPECT_EQ(reader.Entries()[0].size, 300'000);
    EXPECT_EQ(folder.Read("out/数据/large"), large);
    EXPECT_TRUE(Files::IsFile(folder / "out/empty"));
    EXPECT_TRUE(Files::IsFolder(folder / "out/folder"));
    EXPECT_THROW(reader.Read("absent"), Error);
    EXPECT_TRUE(ZipReader::FromBytes(ZipWriter().ToBytes()).Entries().empty());
}

TEST(Zip, GivesTheSameBytesInEveryTimeZone) {
    setenv("TZ", "UTC", 1);
    const std::string first = StoredZip("a", "b");
    // In POSIX notation this zone is eight hours ahead of UTC, so a local time written into the
    // archive would change its bytes.
    setenv("TZ", "CST-8", 1);
    EXPECT_EQ(StoredZip("a", "b"), first);
}

TEST(Zip, NeedsThePassword) {
    ZipWriter writer("sesame");
    writer.Add("a", "hidden");
    EXPECT_EQ(ZipReader::FromBytes(writer.ToBytes(), "sesame").Read("a"), "hidden");
    EXPECT_THROW(ZipReader::FromBytes(writer.ToBytes()).Read("a"), Error);
}

TEST(Zip, DamageAndEscapingNamesChangeNoFile) {
    const test::TempFolder folder;
    folder.Write("out/a", "old");
    const std::string good = StoredZip("a", "content");
    // The record that closes a zip takes at least 22 bytes, so cutting 9 breaks it, and FromBytes
    // already throws.
    EXPECT_THROW(ZipReader::FromBytes(good.substr(0, good.size() - 9)), Error);
    EXPECT_THROW(ZipReader::FromFile(folder / "absent.zip"), Error);
    // The length stays the same and the stored checksum no longer fits, so extraction has to
    // notice the damage before it replaces out/a.
    EXPECT_THROW(ZipReader::FromBytes(Text::Replace(good, "content", "CONTENT")).ExtractAll(folder / "out"), Error);
    EXPECT_THROW(ZipReader::FromBytes(StoredZip("../evil", "x")).ExtractAll(folder / "out"), Error);
    EXPECT_EQ(folder.Read("out/a"), "old");
    // Lists the whole temporary folder, since "../evil" would have landed beside out and not in
    // it.
    EXPECT_THAT(Files::ListFiles(folder.Path(), Files::Depth::All), testing::ElementsAre("out/a"));
}

}  // namespace
}  // namespace engine
