#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Operations on UTF-8 text. All are ordinal and free of locale. Lengths and indices count UTF-16 units, as scripts and
/// files see them. A byte that is not valid UTF-8 reads as one U+FFFD. Returned views point into the argument.
namespace engine::Text {

constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Reads the character at the byte `offset`, which must lie inside the text, and moves the offset past it.
char32_t NextCodePoint(std::string_view text, size_t& offset);
void AppendCodePoint(std::string& text, char32_t codePoint);
bool IsValidUtf8(std::string_view bytes);
/// Replaces what is not valid UTF-8.
std::string Sanitize(std::string_view bytes);
std::string_view WithoutByteOrderMark(std::string_view text);

std::u16string ToUtf16(std::string_view text);
/// The same into `units`, whose room is kept for the next text.
void ToUtf16(std::string_view text, std::u16string& units);
std::string FromUtf16(std::u16string_view units);
std::u32string ToUtf32(std::string_view text);
std::string FromUtf32(std::u32string_view codePoints);

int Length(std::string_view text);
/// These throw when the range leaves the text. Half of a surrogate pair becomes U+FFFD.
std::string Substring(std::string_view text, int start);
std::string Substring(std::string_view text, int start, int length);
/// These give -1 when there is no match.
int IndexOf(std::string_view text, std::string_view part, int start = 0);
int LastIndexOf(std::string_view text, std::string_view part);

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

enum class EmptyParts { Keep, Drop };

/// With `Keep`, n separators give n + 1 parts, so an empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty = EmptyParts::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty = EmptyParts::Keep);
/// Splits at each of the ASCII characters in `separators`.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators,
                                  EmptyParts empty = EmptyParts::Keep);
/// Lines end in LF, CR LF or CR. A line end at the very end starts no further line.
std::vector<std::string> SplitLines(std::string_view text);
std::string Join(std::span<const std::string> parts, std::string_view separator);

/// Unicode's white space.
bool IsWhiteSpace(char32_t codePoint);
/// Empty, or white space only.
bool IsBlank(std::string_view text);
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
/// These strip the given ASCII characters instead of white space.
std::string_view Trim(std::string_view text, std::string_view characters);
std::string_view TrimStart(std::string_view text, std::string_view characters);
std::string_view TrimEnd(std::string_view text, std::string_view characters);

/// Replaces every match, from left to right. An empty `from` matches nowhere.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::string PadLeft(std::string_view text, int length, char fill = ' ');
std::string PadRight(std::string_view text, int length, char fill = ' ');

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// Hash and equality for containers whose keys ignore case.
struct IgnoreCaseHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const;
};
struct IgnoreCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoreCase(a, b); }
};

/// Two lower-case digits for each byte.
std::string ToHex(std::string_view bytes);

/// Reads a whole text as a decimal integer of any width, a float, a double or a bool ("true" or "false" in any case).
/// White space around it and a sign are allowed. Anything else, and a value out of range, gives nothing.
template <class T>
std::optional<T> TryParse(std::string_view text);

/// As `TryParse`, but throws.
template <class T>
T Parse(std::string_view text);

/// Hexadecimal digits only, without a prefix.
std::optional<uint64_t> TryParseHex(std::string_view text);

}  // namespace engine::Text
