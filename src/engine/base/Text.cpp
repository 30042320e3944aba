/*
 * Splits, joins, trims, replaces, pads and parses text, working on the UTF-8 bytes directly.
 * Splitting at given separators runs through one shared loop, and the callers differ in the search
 * they hand to it. Trimming white space decodes whole characters, since some white space takes
 * several bytes, while trimming given characters compares single bytes. Parsing goes through
 * `TryParse`, which trims and screens the text before a strict reader sees it; `Parse` turns its
 * empty result into an exception. No state is kept between calls.
 */
#include "engine/base/Text.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Error.h"

namespace engine::Text {
namespace {

constexpr size_t kNowhere = std::string_view::npos;

// `find` gets the text that is left and gives the byte index of the next separator, or `kNowhere`.
// A separator at the very end leaves an empty rest, which goes round once more as the last part:
// "a,b," gives "a", "b" and "".
template <class FindSeparator>
std::vector<std::string> SplitWith(std::string_view text, size_t separatorSize, EmptyParts empty, FindSeparator find) {
    std::vector<std::string> parts;
    while (true) {
        const size_t end = find(text);
        const std::string_view part = text.substr(0, end);
        if (!part.empty() || empty == EmptyParts::Keep) {
            parts.emplace_back(part);
        }
        if (end == kNowhere) {
            return parts;
        }
        text.remove_prefix(end + separatorSize);
    }
}

// Counts UTF-16 units, not bytes, so "é" padded to 3 gets two fill characters although it takes
// two bytes. A text that is long enough, or a negative length, gets none.
std::string Padding(std::string_view text, int length, char fill) {
    const int present = Length(text);
    return std::string(length > present ? length - present : 0, fill);
}

// `from_chars` stops quietly at the first character it cannot use, so the end is compared as well:
// "12x" stops after "12" and gives nothing. `base` is passed for integers only, and left out it
// means decimal.
template <class T, class... Base>
std::optional<T> ReadWhole(std::string_view text, Base... base) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

std::optional<bool> ReadBool(std::string_view text) {
    const bool isTrue = EqualsIgnoreCase(text, "true");
    return isTrue || EqualsIgnoreCase(text, "false") ? std::optional(isTrue) : std::nullopt;
}

// Only the spellings that the formatter writes; `from_chars` would also take "inf" and "nan(1)".
bool IsStrayWord(std::string_view text) {
    return text.find_first_of("nN") != kNowhere && text != "NaN" && text != "Infinity" && text != "-Infinity";
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty) {
    return Split(text, std::string_view(&separator, 1), empty);
}

// An empty separator would be found at index 0 for ever without moving on, so it counts as absent
// and the text stays whole.
std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty) {
    return SplitWith(text, separator.size(), empty, [separator](std::string_view rest) {
        return separator.empty() ? kNowhere : rest.find(separator);
    });
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, EmptyParts empty) {
    return SplitWith(text, 1, empty, [separators](std::string_view rest) { return rest.find_first_of(separators); });
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        // The stored line's own size tells how far to move, which leaves the text empty or at a
        // line end.
        text.remove_prefix(lines.emplace_back(text.substr(0, text.find_first_of("\r\n"))).size());
        // CR LF goes as one line end, so "a\r\n\nb" gives "a", "" and "b". The minimum keeps the
        // last line, which may have no line end, from moving past the text.
        text.remove_prefix(text.starts_with("\r\n") ? 2 : std::min<size_t>(1, text.size()));
    }
    return lines;
}

std::string Join(std::span<const std::string> parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        // The first part is known by its address, not by `text` being empty, so that an empty
        // first part still gets its separator: "" and "a" give ",a".
        text.append(&part == parts.data() ? "" : separator).append(part);
    }
    return text;
}

bool IsBlank(std::string_view text) {
    return TrimStart(text).empty();
}

std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

// `next` runs ahead by a whole character, and `start` follows only if that was white space, so it
// stops in front of the first other character.
std::string_view TrimStart(std::string_view text) {
    size_t start = 0;
    for (size_t next = 0; next < text.size() && IsWhiteSpace(NextCodePoint(text, next));) {
        start = next;
    }
    return text.substr(start);
}

// Steps back over continuation bytes to the lead byte, then decodes forwards. If the character
// ends before the text does, stray bytes follow it, and they are kept as they are not white space.
std::string_view TrimEnd(std::string_view text) {
    while (!text.empty()) {
        size_t last = text.size() - 1;
        while (last > 0 && (text[last] & 0xC0) == 0x80) {
            --last;
        }
        size_t end = last;
        if (!IsWhiteSpace(NextCodePoint(text, end)) || end != text.size()) {
            break;
        }
        text = text.substr(0, last);
    }
    return text;
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string_view TrimStart(std::string_view text, std::string_view characters) {
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimEnd(std::string_view text, std::string_view characters) {
    const size_t last = text.find_last_not_of(characters);
    return text.substr(0, last == kNowhere ? 0 : last + 1);
}

// Goes on behind each match, so what was put in is not searched again: "aaa" with "aa" to "b"
// gives "ba".
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (size_t match; !from.empty() && (match = text.find(from)) != kNowhere;) {
        result.append(text.substr(0, match)).append(to);
        text.remove_prefix(match + from.size());
    }
    result.append(text);
    return result;
}

std::string PadLeft(std::string_view text, int length, char fill) {
    return Padding(text, length, fill).append(text);
}

std::string PadRight(std::string_view text, int length, char fill) {
    return std::string(text).append(Padding(text, length, fill));
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    text.reserve(2 * bytes.size());
    // Unsigned, as a negative `char` would shift to a negative index into the digits.
    for (const unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

template <class T>
std::optional<T> TryParse(std::string_view text) {
    text = Trim(text);
    if constexpr (std::is_same_v<T, bool>) {
        return ReadBool(text);
    } else {
        // `from_chars` takes no plus sign, so one is removed here. "+-5" keeps its plus and is
        // refused, where it would otherwise read as -5.
        if (text.starts_with('+') && !text.starts_with("+-")) {
            text.remove_prefix(1);
        }
        return IsStrayWord(text) ? std::nullopt : ReadWhole<T>(text);
    }
}

template <class T>
T Parse(std::string_view text) {
    // Tests whether there is a value, not the value itself, so 0 and false are returned and do not
    // throw.
    if (const std::optional<T> value = TryParse<T>(text)) {
        return *value;
    }
    const char* expected = std::is_same_v<T, bool> ? "true or false"
                           : std::is_integral_v<T> ? "a whole number in range"
                                                   : "a number in range";
    throw Error("The text \"{}\" is not {}.", text, expected);
}

// Unlike `TryParse`, this trims nothing and takes no sign. "1f" gives 31, "0x1f" stops at the x
// and gives nothing, and so does a value beyond 64 bits.
std::optional<uint64_t> TryParseHex(std::string_view text) {
    return ReadWhole<uint64_t>(text, 16);
}

// The templates' bodies are in this source file, so a type that is not listed below compiles
// elsewhere but does not link.
#define BRASK_PARSE_AS(T)                                    \
    template std::optional<T> TryParse<T>(std::string_view); \
    template T Parse<T>(std::string_view);

BRASK_PARSE_AS(bool)
BRASK_PARSE_AS(int8_t)
BRASK_PARSE_AS(uint8_t)
BRASK_PARSE_AS(int16_t)
BRASK_PARSE_AS(uint16_t)
BRASK_PARSE_AS(int32_t)
BRASK_PARSE_AS(uint32_t)
BRASK_PARSE_AS(int64_t)
BRASK_PARSE_AS(uint64_t)
BRASK_PARSE_AS(float)
BRASK_PARSE_AS(double)

}  // namespace engine::Text
