/*
 * Feeds hand-made blocks to QuickLZ::Decompress, checking each form of match and the refusal of
 * blocks whose sizes or distances do not fit.
 */
#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "update/files/QuickLZ.h"

using namespace std::string_literals;

namespace {

/// A block of level 3 with the literals "ab", one match, and the literal "!".
std::string WithMatch(const std::string& match, int resultSize) {
    // The control word is read from its lowest bit: 0, 0, 1, 0 stand for two literals, the match
    // and a literal.
    const std::string body = "\x04\0\0\x80"s + "ab" + match + "!";
    return "\x4d"s + static_cast<char>(3 + body.size()) + static_cast<char>(resultSize) + body;
}

TEST(QuickLZBlocks, EachFormOfMatchCopiesItsLength) {
    const test::FreshScene fresh;
    // All have the distance 2.
    const struct {
        std::string match, result;
    } rows[] = {{"\x08", "ababa!"},
                {"\x09\0"s, "ababa!"},
                {"\x86\0"s, "ababab!"},
                {"\x0f\x01\0"s, "abababa!"},
                {"\x83\x01\x01\0"s, "abababab!"}};
    for (const auto& row : rows) {
        EXPECT_EQ(QuickLZ::Decompress(WithMatch(row.match, static_cast<int>(row.result.size()))), row.result);
    }
}

TEST(QuickLZBlocks, RefusesWhatReachesOutside) {
    const test::FreshScene fresh;
    // In turn: no header, no block, distance 3 after two bytes, distance 0, six bytes where 4 or 9
    // are declared, and a huge result size.
    for (const std::string& block : {""s, "<html>"s, WithMatch("\x0c", 6), WithMatch("\0"s, 6), WithMatch("\x08", 4),
                                     WithMatch("\x08", 9), "\x4f\x0a\0\0\0\xff\xff\xff\xff."s}) {
        EXPECT_THROW(QuickLZ::Decompress(block), engine::Error) << testing::PrintToString(block);
    }
}

}  // namespace
