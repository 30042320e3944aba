/*
 * Checks the byte-level helpers against exact bytes and published digests. Values are written and
 * read back in a chosen byte order, and damaged input has to end in an `Error` rather than a wrong
 * result. The digest and Base64 tests compare with known answers.
 */
#include <gmock/gmock.h>

#include "engine/base/Base64.h"
#include "engine/base/ByteReader.h"
#include "engine/base/ByteWriter.h"
#include "engine/base/Crc32.h"
#include "engine/base/Error.h"
#include "engine/base/Md5.h"
#include "engine/base/Text.h"
#include "tests/support/Folders.h"

namespace engine {
namespace {

TEST(Bytes, AreWrittenAndReadInTheChosenOrder) {
    ByteWriter writer(ByteOrder::Big);
    writer.Write<uint16_t>(0);
    writer.Write(1.0f);
    writer.WriteVarUInt(300);
    writer.WriteString("hi");
    writer.WriteArray(std::vector<uint8_t>{7, 8});
    // Fills in the two bytes reserved at the start, as for a size known only later, without moving
    // the end. In the result, 300 is ac 02: its low seven bits, 0x2c, with the continuation bit,
    // then 2.
    writer.WriteAt<int16_t>(0, -2);
    EXPECT_EQ(Text::ToHex(writer.Bytes()), "fffe3f800000ac02026869020708");

    ByteReader reader(writer.Bytes(), ByteOrder::Big);
    EXPECT_EQ(reader.Read<int16_t>(), -2);
    EXPECT_EQ(reader.Read<float>(), 1);
    EXPECT_EQ(reader.ReadVarUInt(), 300);
    EXPECT_EQ(reader.ReadString(), "hi");
    EXPECT_THAT(reader.ReadArray<uint8_t>(), testing::ElementsAre(7, 8));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(ByteReader("\1\2").Read<uint16_t>(), 0x0201);
}

TEST(Bytes, NothingIsReadOrSizedBeyondTheEnd) {
    EXPECT_THROW(ByteReader("abc").Read<uint32_t>(), Error);
    EXPECT_THROW(ByteReader("abc").Seek(4), Error);
    // The count reads as 2^62. Times 4 bytes that is 2^64, which wraps to 0 in 64 bits, so a check
    // on the product alone would let it through.
    EXPECT_THROW(ByteReader("\x80\x80\x80\x80\x80\x80\x80\x80\x40").ReadArray<uint32_t>(), Error);
    // Nine bytes carry 63 bits, which leaves one for the tenth. There 2 overflows, while 1
    // completes the largest value.
    EXPECT_THROW(ByteReader("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x02").ReadVarUInt(), Error);
    EXPECT_EQ(ByteReader("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01").ReadVarUInt(), UINT64_MAX);
}

TEST(Digests, MatchThePublishedValues) {
    const test::TempFolder folder;
    EXPECT_EQ(Md5::Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5::HexOfFile(folder.Write("f", std::string(1'000'000, 'a'))), "7707d6ae4e027c70eea2a935c2296f21");
    // The sum can be carried from piece to piece, and an empty piece leaves it unchanged.
    EXPECT_EQ(Crc32("6789", Crc32({}, Crc32("12345"))), 0xCBF43926);
}

TEST(Base64, PadsAndRefusesWhatDoesNotBelong) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\xFB\xFF\xFE", "+//+"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes);
    }
    EXPECT_EQ(Base64::Decode(" Zm\r\n9v\n"), "foo");
    // Refused are missing padding, too much of it, data after it and characters outside the
    // alphabet. Only white space is skipped.
    for (const char* text : {"Zg", "Z===", "Zg==Zg==", "Zm9*", "Zm9v----"}) {
        EXPECT_THROW(Base64::Decode(text), Error) << text;
    }
}

}  // namespace
}  // namespace engine
