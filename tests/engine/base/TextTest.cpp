/*
 * Checks text functions that take UTF-8 but count positions in UTF-16 units, along with conversion
 * between encodings, splitting, trimming, case and number parsing. Much of it is about the edges:
 * positions inside a character, invalid bytes, empty separators and numbers just out of range.
 * Lookups and the TryParse functions report failure through their result, while Substring and
 * Parse throw.
 */
#include "engine/base/Text.h"

#include <gmock/gmock.h>

#include "engine/base/Error.h"

namespace engine {
namespace {

using testing::ElementsAre;

// One unit for "a" and for the Chinese character, two for the emoji.
constexpr std::string_view kMixed = "a中😀b中";

TEST(Text, LengthsAndIndicesCountUtf16Units) {
    // 1 + 1 + 2 + 1 + 1 = 6, with the emoji at 2 and 3 and "b" at 4.
    EXPECT_EQ(Text::Length(kMixed), 6);
    EXPECT_EQ(Text::IndexOf(kMixed, "b"), 4);
    EXPECT_EQ(Text::IndexOf(kMixed, "中", 2), 5);
    // A start past the end finds nothing, whereas Substring throws for one.
    EXPECT_EQ(Text::IndexOf(kMixed, "a", 99), -1);
    EXPECT_EQ(Text::LastIndexOf(kMixed, "中"), 5);
    EXPECT_EQ(Text::Substring(kMixed, 1, 3), "中😀");
    // Position 3 is the second half of the emoji, which can't stand alone in UTF-8 and becomes a
    // replacement character.
    EXPECT_EQ(Text::Substring(kMixed, 3), "\uFFFDb中");
    // A start equal to the length is allowed and gives empty text; 7 is not.
    EXPECT_EQ(Text::Substring(kMixed, 6), "");
    EXPECT_EQ(Text::PadLeft("中", 3, '0'), "00中");
    EXPECT_THROW(Text::Substring(kMixed, 7), Error);
    EXPECT_THROW(Text::Substring(kMixed, -1), Error);
    // 1 + INT32_MAX overflows an int, so the range can't be checked by simply adding.
    EXPECT_THROW(Text::Substring(kMixed, 1, INT32_MAX), Error);
}

TEST(Text, ConvertsBetweenEncodings) {
    EXPECT_EQ(Text::ToUtf16(kMixed), u"a中😀b中");
    EXPECT_EQ(Text::ToUtf32(kMixed), U"a中😀b中");
    EXPECT_EQ(Text::FromUtf16(u"aé中😀"), "aé中😀");
    EXPECT_EQ(Text::FromUtf32(U"aé中😀"), "aé中😀");
}

TEST(Text, EachInvalidByteReadsAsOneReplacement) {
    const std::string_view overlong = "\xC0\xAF", surrogate = "\xED\xA0\x80", tooHigh = "\xF4\x90\x80\x80";
    const std::string_view cutOff = "\xE4\xB8", stray = "\x80";
    for (const std::string_view bytes : {overlong, surrogate, tooHigh, cutOff, stray}) {
        EXPECT_FALSE(Text::IsValidUtf8(bytes));
        // Replacement goes by byte, not by sequence: the three bytes of a surrogate give three
        // characters.
        EXPECT_EQ(Text::ToUtf32(bytes), std::u32string(bytes.size(), U'\uFFFD'));
    }
    // A replacement character may be genuine text, so finding one doesn't prove that the bytes
    // were invalid.
    EXPECT_TRUE(Text::IsValidUtf8("\uFFFD"));
    const struct {
        std::string_view bytes;
        std::string_view sanitized;
    } cases[] = {
        {"\xE4!", "\uFFFD!"},
        {kMixed, kMixed},
        {"a\uFFFD中", "a\uFFFD中"},                        // A replacement character that was there stays one.
        {"中\xE4!\xC0\xAF中", "中\uFFFD!\uFFFD\uFFFD中"},  // Valid text before, between and after.
        {"😀\xE4\xB8", "😀\uFFFD\uFFFD"},
        {"", ""},
    };
    for (const auto& [bytes, sanitized] : cases) {
        EXPECT_EQ(Text::Sanitize(bytes), sanitized) << bytes;
    }
}

// The room is kept, as a text generator converts one text after another; three-byte characters take a short way.
TEST(Text, ConvertsToUtf16IntoKeptRoom) {
    const struct {
        std::string_view bytes;
        std::u16string_view units;
    } cases[] = {
        {kMixed, u"a中😀b中"},
        {"\xE0\xA0\x80\xEF\xBF\xBF", u"\u0800\uFFFF"},
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},    // Overlong.
        {"\xED\xA0\x80!", u"\uFFFD\uFFFD\uFFFD!"},  // A surrogate.
        {"\xE4\xB8", u"\uFFFD\uFFFD"},              // Cut off at the end.
        {"\xE4!\xB8\xAD", u"\uFFFD!\uFFFD\uFFFD"},  // Cut off by another character.
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"", u""},
    };
    // Longer than any of the results, so each conversion must shorten the string, and none should
    // need new room.
    std::u16string units = u"left over from a longer text before";
    const size_t room = units.capacity();
    for (const auto& [bytes, expected] : cases) {
        Text::ToUtf16(bytes, units);
        EXPECT_EQ(units, expected);
        EXPECT_EQ(Text::ToUtf16(bytes), expected);
    }
    EXPECT_EQ(units.capacity(), room);
}

TEST(Text, SplitsAndJoins) {
    // Each separator adds a part, empty or not: four commas give five parts.
    EXPECT_THAT(Text::Split(",a,,b,", ','), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(Text::Split("", ','), ElementsAre(""));
    EXPECT_THAT(Text::Split("a--b----c", "--", Text::EmptyParts::Drop), ElementsAre("a", "b", "c"));
    // An empty separator splits nothing.
    EXPECT_THAT(Text::Split("ab", ""), ElementsAre("ab"));
    EXPECT_THAT(Text::SplitAny("a b;c", "; "), ElementsAre("a", "b", "c"));
    // All three kinds of line break count, "\r\n" as one, and a break at the very end adds no
    // empty line.
    EXPECT_THAT(Text::SplitLines("a\r\n\nb\rc\n"), ElementsAre("a", "", "b", "c"));
    EXPECT_EQ(Text::Join(std::vector<std::string>{"", "a", ""}, "+"), "+a+");
}

TEST(Text, TrimsReplacesAndChangesCase) {
    EXPECT_EQ(Text::Trim("\u3000\t a b\r\n\u00A0"), "a b");
    // The letter is C3 A0 and the no-break space C2 A0, so trimming byte by byte would cut the
    // letter in half.
    EXPECT_EQ(Text::Trim("à"), "à") << "Its last byte is also that of a no-break space.";
    EXPECT_EQ(Text::Trim("//a/b/", "/"), "a/b");
    EXPECT_EQ(Text::Trim("///", "/"), "");
    // The first two letters become one and the search goes on behind them, so the result isn't
    // searched again.
    EXPECT_EQ(Text::Replace("aaa", "aa", "a"), "aa");
    EXPECT_EQ(Text::Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Text::ToUpper("éaя中"), "ÉAЯ中");
    EXPECT_EQ(Text::ToLower("ÉAЯ中"), "éaя中");
    EXPECT_TRUE(Text::EqualsIgnoreCase("Éa", "éA"));
    EXPECT_FALSE(Text::EqualsIgnoreCase("a", "ab"));
}

TEST(Text, ParsesOnlyWholeNumbersInRange) {
    EXPECT_EQ(Text::TryParse<int>(" +12\r\n"), 12);
    EXPECT_EQ(Text::TryParse<int>("-2147483648"), INT32_MIN);
    EXPECT_EQ(Text::TryParse<uint64_t>("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(Text::TryParse<float>("-.5e1"), -5);
    EXPECT_EQ(Text::TryParse<bool>(" TRUE"), true);
    EXPECT_EQ(Text::TryParseHex("fF"), 255);
    // The last number is one more than INT32_MAX, and "0x10" shows that a prefix isn't understood.
    for (const char* text : {"", "+", "+-1", "1.0", "1 2", "0x10", "12a", "2147483648"}) {
        EXPECT_FALSE(Text::TryParse<int>(text)) << text;
    }
    for (const char* text : {"1,5", "inf", "1e99", "1f"}) {
        // 1e99 is far beyond the largest float and must fail rather than become infinity.
        EXPECT_FALSE(Text::TryParse<float>(text)) << text;
    }
    // A minus sign must not wrap round to 4294967295.
    EXPECT_FALSE(Text::TryParse<uint32_t>("-1"));
    EXPECT_THROW(Text::Parse<bool>("1"), Error);
}

}  // namespace
}  // namespace engine
