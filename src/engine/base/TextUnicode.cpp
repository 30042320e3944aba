/*
 * Converts between UTF-8, UTF-16 and UTF-32, and measures, cuts, searches and compares UTF-8 text.
 * Nearly everything rests on two functions: `NextCodePoint` decodes one character and moves an
 * offset, and `AppendCodePoint` encodes one. Both turn what is not a character into U+FFFD, so
 * their callers need no error path. Callers' indices count UTF-16 units while the text is stored
 * as bytes, so the index functions walk the text to translate. Case mapping works on one code
 * point at a time and is shared by comparison and hashing.
 */
#include <algorithm>
#include <clocale>
#include <cwctype>
#include <functional>

#include "engine/base/Error.h"
#include "engine/base/Text.h"

namespace engine::Text {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstPaired = 0x10000;
constexpr char16_t kHighSurrogates = 0xD800;
constexpr char16_t kLowSurrogates = 0xDC00;

// Each half of the surrogates is a block of 0x400 values, so clearing the low ten bits leaves its
// first value: 0xDBFF gives 0xD800. Higher bits stay, so 0x1D800 does not match.
bool IsIn(char32_t unit, char16_t surrogates) {
    return (unit & ~0x3FFu) == surrogates;
}

bool IsCharacter(char32_t codePoint) {
    return codePoint <= kLastCodePoint && !IsIn(codePoint, kHighSurrogates) && !IsIn(codePoint, kLowSurrogates);
}

// In such text bytes, characters and UTF-16 units all have the same index, which `Substring` makes
// use of.
bool IsAscii(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; });
}

// Only its case tables are used, and they are the same on every machine.
locale_t UnicodeLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

// ASCII is mapped by arithmetic and does not touch the locale.
char32_t Lower(char32_t codePoint) {
    if (codePoint < 0x80) {
        return codePoint >= 'A' && codePoint <= 'Z' ? codePoint + ('a' - 'A') : codePoint;
    }
    return towlower_l(codePoint, UnicodeLocale());
}

char32_t Upper(char32_t codePoint) {
    if (codePoint < 0x80) {
        return codePoint >= 'a' && codePoint <= 'z' ? codePoint - ('a' - 'A') : codePoint;
    }
    return towupper_l(codePoint, UnicodeLocale());
}

// The size reserved is only a first guess: a stray byte grows to the three bytes of U+FFFD, and a
// mapped letter may take another number of bytes than the original.
template <class Mapping>
std::string MapCodePoints(std::string_view text, Mapping mapping) {
    std::string result;
    result.reserve(text.size());
    for (size_t offset = 0; offset < text.size();) {
        AppendCodePoint(result, mapping(NextCodePoint(text, offset)));
    }
    return result;
}

}  // namespace

// Moves the offset by one byte at first, and by the rest only once the whole sequence has proved
// valid. So a bad sequence costs one byte, and the next call starts at the byte right after it.
char32_t NextCodePoint(std::string_view text, size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset++]);
    if (lead < 0x80) {
        return lead;
    }
    const size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Refuses a continuation byte without a lead, a lead for more than four bytes, and a sequence
    // that the end of the text cuts off. This must come before the bytes that follow are read.
    if (lead < 0xC0 || lead >= 0xF8 || following > text.size() - offset) {
        return kReplacementCharacter;
    }
    // The mask keeps the lead byte's payload: five bits with one byte following, four with two,
    // three with three. For C3 A9 that is 3, and 3 << 6 | 0x29 gives 0xE9, "é".
    char32_t codePoint = lead & (0x3F >> following);
    for (const unsigned char byte : text.substr(offset, following)) {
        if ((byte & 0xC0) != 0x80) {
            return kReplacementCharacter;
        }
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    // Indexed by the number of following bytes, the least value that needs so many. A smaller one
    // is an overlong form: C0 80 would decode to 0 and is refused, so a character has just one
    // spelling.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, kFirstPaired};
    if (codePoint < kSmallest[following] || !IsCharacter(codePoint)) {
        return kReplacementCharacter;
    }
    offset += following;
    return codePoint;
}

void AppendCodePoint(std::string& text, char32_t codePoint) {
    if (!IsCharacter(codePoint)) {
        codePoint = kReplacementCharacter;
    }
    constexpr unsigned kLeadBits[] = {0, 0xC0, 0xE0, 0xF0};
    // Each comparison that holds adds one following byte. 0xE9 has one: the lead is 0xC0 | 3, and
    // the loop then adds 0x80 | 0x29, giving C3 A9.
    int following = (codePoint >= 0x80) + (codePoint >= 0x800) + (codePoint >= kFirstPaired);
    text += static_cast<char>(kLeadBits[following] | codePoint >> (6 * following));
    while (following-- > 0) {
        text += static_cast<char>(0x80 | (codePoint >> (6 * following) & 0x3F));
    }
}

namespace {

/// The length of the longest start that is valid.
size_t ValidStart(std::string_view bytes) {
    for (size_t offset = 0; offset < bytes.size();) {
        if (static_cast<unsigned char>(bytes[offset]) < 0x80) {
            ++offset;
            continue;
        }
        // What is not a character takes one byte, and a replacement character written as such takes three.
        const size_t start = offset;
        if (NextCodePoint(bytes, offset) == kReplacementCharacter && offset == start + 1) {
            return start;
        }
    }
    return bytes.size();
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    return ValidStart(bytes) == bytes.size();
}

std::string Sanitize(std::string_view bytes) {
    // Most text is valid, and its valid start is taken as it stands, as its characters would be written out the same.
    const size_t valid = ValidStart(bytes);
    std::string result(bytes.substr(0, valid));
    // The valid start ends between two characters, so decoding the rest on its own gives the same
    // result as decoding the whole.
    if (valid < bytes.size()) {
        result += MapCodePoints(bytes.substr(valid), std::identity());
    }
    return result;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    ToUtf16(text, units);
    return units;
}

void ToUtf16(std::string_view text, std::u16string& units) {
    // No character takes fewer bytes than units.
    units.resize(text.size());
    char16_t* out = units.data();
    for (size_t offset = 0; offset < text.size();) {
        const auto byte = static_cast<unsigned char>(text[offset]);
        if (byte < 0x80) {
            *out++ = byte;
            ++offset;
            continue;
        }
        // Chinese takes three bytes, which give one unit unless they are not a character.
        if ((byte & 0xF0) == 0xE0 && offset + 2 < text.size()) {
            const auto second = static_cast<unsigned char>(text[offset + 1]);
            const auto third = static_cast<unsigned char>(text[offset + 2]);
            const char32_t codePoint = (byte & 0x0F) << 12 | (second & 0x3F) << 6 | (third & 0x3F);
            if ((second & 0xC0) == 0x80 && (third & 0xC0) == 0x80 && codePoint >= 0x800 && IsCharacter(codePoint)) {
                *out++ = static_cast<char16_t>(codePoint);
                offset += 3;
                continue;
            }
        }
        const char32_t codePoint = NextCodePoint(text, offset);
        // A character from 0x10000 on becomes two units. 0x1F600 less 0x10000 is 0xF600, whose
        // upper bits give 0xD83D; the low ten bits, 0x200, give 0xDE00. The subtraction does not
        // change the low ten, so the second unit skips it.
        if (codePoint < kFirstPaired) {
            *out++ = static_cast<char16_t>(codePoint);
        } else {
            *out++ = static_cast<char16_t>(kHighSurrogates + ((codePoint - kFirstPaired) >> 10));
            *out++ = static_cast<char16_t>(kLowSurrogates + (codePoint & 0x3FF));
        }
    }
    units.resize(static_cast<size_t>(out - units.data()));
}

std::string FromUtf16(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t codePoint = units[i];
        // A high half counts only with a low half right behind it, which `++i` then consumes. Half
        // a pair stays a surrogate, and `AppendCodePoint` writes U+FFFD for it.
        if (IsIn(codePoint, kHighSurrogates) && i + 1 < units.size() && IsIn(units[i + 1], kLowSurrogates)) {
            codePoint = kFirstPaired + ((codePoint & 0x3FF) << 10 | (units[++i] & 0x3FF));
        }
        AppendCodePoint(text, codePoint);
    }
    return text;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string codePoints;
    codePoints.reserve(text.size());
    for (size_t offset = 0; offset < text.size();) {
        codePoints += NextCodePoint(text, offset);
    }
    return codePoints;
}

std::string FromUtf32(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t codePoint : codePoints) {
        AppendCodePoint(text, codePoint);
    }
    return text;
}

// Decodes the whole text on each call, so the cost grows with its length. A character beyond
// 0xFFFF counts as two.
int Length(std::string_view text) {
    int length = 0;
    for (size_t offset = 0; offset < text.size();) {
        length += NextCodePoint(text, offset) < kFirstPaired ? 1 : 2;
    }
    return length;
}

std::string Substring(std::string_view text, int start) {
    // A start past the end makes the length negative and a negative start passes through, so the
    // other overload throws for both. The maximum keeps a very negative start from overflowing the
    // subtraction.
    return Substring(text, start, Length(text) - std::max(start, 0));
}

std::string Substring(std::string_view text, int start, int length) {
    const int whole = Length(text);
    // Written as a subtraction, since `start + length` could overflow.
    if (start < 0 || length < 0 || start > whole - length) {
        throw Error("A substring of length {} at index {} does not fit a text of length {}.", length, start, whole);
    }
    if (IsAscii(text)) {
        return std::string(text.substr(start, length));
    }
    // The UTF-16 copy lives until the end of this statement, which is as long as the view into it
    // is needed.
    return FromUtf16(std::u16string_view(ToUtf16(text)).substr(start, length));
}

int IndexOf(std::string_view text, std::string_view part, int start) {
    size_t offset = 0;
    // Walks from UTF-16 units to a byte offset. A start between the two halves of a pair goes on
    // behind that character, a start beyond the text gives -1, and a negative one counts as 0.
    for (int index = 0; index < start;) {
        if (offset == text.size()) {
            return -1;
        }
        index += NextCodePoint(text, offset) < kFirstPaired ? 1 : 2;
    }
    // The search is by bytes, and the result is turned back into units: in "é=x" the "=" is at
    // byte 2 and at index 1.
    const size_t found = text.find(part, offset);
    return found == std::string_view::npos ? -1 : Length(text.substr(0, found));
}

int LastIndexOf(std::string_view text, std::string_view part) {
    const size_t found = text.rfind(part);
    return found == std::string_view::npos ? -1 : Length(text.substr(0, found));
}

bool IsWhiteSpace(char32_t codePoint) {
    // What lies outside the two ranges tested below. The zero-width space, U+200B, is just past
    // the second range and does not count.
    constexpr std::u32string_view kScattered = U" \x85\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    return (codePoint >= '\t' && codePoint <= '\r') || (codePoint >= 0x2000 && codePoint <= 0x200A) ||
           kScattered.find(codePoint) != std::u32string_view::npos;
}

std::string ToLower(std::string_view text) {
    return MapCodePoints(text, Lower);
}

// One code point gives one code point, so a letter whose capital form needs two, such as "ß", is
// not expanded.
std::string ToUpper(std::string_view text) {
    return MapCodePoints(text, Upper);
}

// The byte sizes cannot be compared first, as the two cases of a letter may differ in size: U+2C65
// takes three bytes, its capital U+023A two. Bytes that are not valid UTF-8 all compare as U+FFFD.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    size_t inA = 0;
    size_t inB = 0;
    while (inA < a.size() && inB < b.size()) {
        if (Upper(NextCodePoint(a, inA)) != Upper(NextCodePoint(b, inB))) {
            return false;
        }
    }
    return inA == a.size() && inB == b.size();
}

// Must fold case with `Upper`, just as `EqualsIgnoreCase` does. Keys that are equal there would
// otherwise hash apart, and lookups would miss them.
size_t IgnoreCaseHash::operator()(std::string_view text) const {
    constexpr size_t kMultiplier = 0x100000001B3;
    size_t hash = 0;
    for (size_t offset = 0; offset < text.size();) {
        hash = (hash ^ Upper(NextCodePoint(text, offset))) * kMultiplier;
    }
    return hash;
}

}  // namespace engine::Text
