/*
 * Handles text for scripts: encoding, HTTP queries, checks of player names, dates, random ids and
 * command-line values. For a query, GetHttpQueryStr splits, sorts and checks the names, then
 * HttpBuildQuery merges them and takes each value through QueryValue. CheckName builds on
 * IsOnlyNumber and ContainSymbol. Text is held as UTF-8, so the checks for ranges of Chinese
 * characters convert it to UTF-32 first, while the ASCII checks and UrlEncode go byte by byte.
 */
#include <unicode/coll.h>

#include <algorithm>
#include <random>

#include "boot/util/BKUtil.h"
#include "boot/util/ChineseDateTime.h"
#include "engine/base/Base64.h"
#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Md5.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "engine/web/Url.h"
#include "platform/ReportEvent.h"

using namespace engine;

namespace BraskClient {
namespace {

// CheckName returns these numbers to scripts as they are.
enum NameVerdict { kGoodName = 0, kTooLong = 20003, kOnlyDigits = 20004, kHasSymbol = 20005, kTooShort = 20006 };

bool IsDigit(char32_t character) {
    return character >= '0' && character <= '9';
}

bool IsAsciiLetterOrDigit(char32_t character) {
    return IsDigit(character) || (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

// A missing value is an error, so a query is never built with a gap in it. Numbers are read as
// double, whole ones included.
std::string QueryValue(const LuaTable& values, const std::string& key) {
    const LuaValue value = values.Get(key);
    switch (value.Kind()) {
        case LuaKind::Nil:
            throw Error("The query has no value for \"{}\".", key);
        case LuaKind::Boolean:
            return ToText(value.As<bool>());
        case LuaKind::Number:
            return ToText(value.As<double>());
        default:
            return value.ToString();
    }
}

// Uses the root locale, so the order does not depend on the device's language. Byte order would
// put "B" before "a", whereas this collation puts "a" first.
void SortForReaders(std::vector<std::string>& texts) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        throw Error("Texts cannot be ordered: {}.", u_errorName(status));
    }
    std::ranges::stable_sort(texts, [&](const std::string& left, const std::string& right) {
        return collator->compareUTF8(left, right, status) == UCOL_LESS;
    });
}

}  // namespace

// Changes the bytes in place, and a second call with the same key and length restores them: 0x41
// with the key byte 0x0F gives 0x4E, and then 0x41 again.
void BKUtil::Xor(std::string& bytes, int length, std::string_view key) {
    // An empty key would make the remainder below a division by zero.
    if (key.empty()) {
        throw Error("Xor needs a key.");
    }
    // A length beyond the end stops at the last byte, and a negative one changes nothing. The key
    // repeats: with two key bytes, index 5 uses the second.
    for (int index = 0; index < length && index < std::ssize(bytes); ++index) {
        bytes[index] ^= key[index % key.size()];
    }
}

// Byte by byte, so that a character beyond the 16-bit units keeps its own bytes rather than turning into two
// replacement characters that the server could not read back.
std::string BKUtil::UrlEncode(std::string_view text) {
    // The space is in the list, so "a b&" becomes "a b%26".
    constexpr std::string_view kKept = "!()*-._ ";
    std::string encoded;
    // The bytes are taken as unsigned, since a signed char above 0x7F would be negative and would
    // not format as two hex digits. "é" is two bytes and gives "%C3%A9".
    for (const unsigned char byte : text) {
        if (IsAsciiLetterOrDigit(byte) || kKept.find(static_cast<char>(byte)) != kKept.npos) {
            encoded += static_cast<char>(byte);
        } else {
            encoded += "%" + ToText(unsigned{byte}, "X2");
        }
    }
    return encoded;
}

std::string BKUtil::HttpBuildQuery(const std::vector<std::string>& keys, const LuaTable& values) {
    // Keys that differ only in case are one entry, with the first one's spelling and the last one's value.
    OrderedMap<std::string, std::pair<std::string, std::string>> entries;
    for (const std::string& key : keys) {
        // With the keys "Id" and "ID" and the values 1 and 2, both reach the entry "id". It keeps
        // the spelling "Id" and ends with the value 2, so the query has "Id=2".
        auto& [spelling, value] = entries[Text::ToLower(key)];
        spelling = spelling.empty() ? key : spelling;
        value = QueryValue(values, key);
    }
    std::vector<std::string> pairs;
    for (const auto& [folded, entry] : entries) {
        // Only the name is unescaped, so "a%20b" appears as "a b".
        pairs.push_back(Url::Unescape(entry.first) + "=" + entry.second);
    }
    return Text::Join(pairs, "&");
}

std::string BKUtil::GetHttpQueryStr(std::string_view names, const LuaTable& values) {
    std::vector<std::string> keys = Text::Split(names, '|');
    SortForReaders(keys);
    // The search compares neighbours only, which works because sorting has put equal names side by
    // side: "b|a|b" becomes a, b, b and fails on "b". Names that differ in case pass here and are
    // merged by HttpBuildQuery.
    if (const auto twice = std::ranges::adjacent_find(keys); twice != keys.end()) {
        throw Error("The query names \"{}\" twice.", *twice);
    }
    return HttpBuildQuery(keys, values);
}

// The first complaint wins, with length tested before content. Both limits are allowed lengths.
// With 2 and 6, "a" gives 20006, "12" gives 20004, "a!" gives 20005 and "ab" gives 0.
int BKUtil::CheckName(std::string_view text, int min, int max) {
    if (Text::Length(text) > max) {
        return kTooLong;
    }
    if (Text::Length(text) < min) {
        return kTooShort;
    }
    if (IsOnlyNumber(text)) {
        return kOnlyDigits;
    }
    return ContainSymbol(text) ? kHasSymbol : kGoodName;
}

bool BKUtil::IsOnlyNumber(std::string_view text) {
    // One newline at the end is forgiven: "12\n" counts as a number, "12\n\n" does not, and "\n"
    // alone is left empty and gives false.
    text.remove_suffix(text.ends_with('\n') ? 1 : 0);
    return !text.empty() && std::ranges::all_of(text, IsDigit);
}

// Whatever is not an ASCII letter, a digit or in the given Chinese range counts as a symbol, a
// space included. Empty text has none.
bool BKUtil::ContainSymbol(std::string_view text) {
    const auto isLetter = [](char32_t each) {
        return IsAsciiLetterOrDigit(each) || (each >= U'\u4e00' && each <= U'\u9fa5');
    };
    return !std::ranges::all_of(Text::ToUtf32(text), isLetter);
}

// The range ends a little later than in ContainSymbol, so U+9FB0 is Chinese here and a symbol
// there.
bool BKUtil::ContainChinese(std::string_view text) {
    return std::ranges::any_of(Text::ToUtf32(text),
                               [](char32_t each) { return each >= U'\u4e00' && each <= U'\u9fbb'; });
}

// True for any character outside ASCII, so "é" is enough.
bool BKUtil::IsChina(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char byte) { return byte >= 0x80; });
}

// Takes the local time of the epoch and adds the seconds, so the zone's offset at the epoch
// applies to every date. At UTC+8, 0 gives 08:00 on 1 January 1970.
std::string BKUtil::GetChineseDateTimeStr(int64_t unixSeconds) {
    const DateTime localEpoch = DateTime::FromUnixSeconds(0).ToLocal();
    return ChineseDateTime::GetChineseDateTime(localEpoch.AddSeconds(static_cast<double>(unixSeconds)));
}

uint64_t BKUtil::GetGUID() {
    constexpr uint64_t kVersion4 = uint64_t{4} << 60;
    std::random_device source;
    // The shift binds tighter than the "or": it clears the top four bits, which then take the 4.
    // The id's 16 hex digits therefore start with 4, and the other 60 bits are random.
    return kVersion4 | std::uniform_int_distribution<uint64_t>()(source) >> 4;
}

std::string BKUtil::FindCommandLineArgValue(std::string_view name) {
    const std::vector<std::string>& arguments = Application::Arguments();
    const auto found = std::ranges::find(arguments, name);
    // The value is the argument after the first match. In "game -uid 7" the match lies 2 before
    // the end, so "7" is returned; a name that comes last or is absent leaves 1 or 0 and gives
    // empty text.
    return arguments.end() - found > 1 ? found[1] : "";
}

std::string BKUtil::GetDescription(ReportEvent event) {
    if (const std::optional<std::string_view> description = ReportEvents::DescriptionOf(event)) {
        return std::string(*description);
    }
    throw Error("The report event {} has no description.", static_cast<int>(event));
}

// NumberToUInt64 returns what it is given: the conversion happens when the binding turns the
// script's number into the parameter's type. IsOnlyNumber, ContainSymbol, ContainChinese and
// GetDescription are not registered here.
void BKUtil::DescribeText(ClassBuilder<BKUtil>& type) {
    type.Method("MD5", &Md5::Hex, Scripted)
        .Method("Base64Encode", &Base64::Encode, Scripted)
        .Method(
            "GetNonBreakingSpaceText", +[](std::string_view text) { return Text::Replace(text, " ", "\u00a0"); },
            Scripted)
        .Method("Xor", &Xor, Scripted)
        .Method("UrlEncode", &UrlEncode, Scripted)
        .Method("HttpBuildQuery", &HttpBuildQuery, Scripted)
        .Method("GetHttpQueryStr", &GetHttpQueryStr, Scripted)
        .Method("CheckName", &CheckName, Scripted)
        .Method("IsChina", &IsChina, Scripted)
        .Method("GetChineseDateTimeStr", &GetChineseDateTimeStr, Scripted)
        .Method("GetGUID", &GetGUID, Scripted)
        .Method("FindCommandLineArgValue", &FindCommandLineArgValue, Scripted)
        .Method("NumberToUInt64", +[](uint64_t number) { return number; }, Scripted);
}

}  // namespace BraskClient
