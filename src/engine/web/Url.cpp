/*
 * Escapes and unescapes URL text byte by byte; the public functions differ in which bytes may
 * stand and how they treat spaces.
 */
#include "engine/web/Url.h"

#include <fmt/core.h>

#include <cctype>

#include "engine/base/Files.h"
#include "engine/base/Text.h"

namespace engine::Url {
namespace {

template <class Predicate>
std::string PercentEncode(std::string_view text, Predicate mayStand) {
    std::string encoded;
    for (const unsigned char byte : text) {
        encoded += mayStand(byte) ? std::string(1, static_cast<char>(byte)) : fmt::format("%{:02X}", byte);
    }
    return encoded;
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        const auto byte = text[0] == '%' && text.size() >= 3 ? Text::TryParseHex(text.substr(1, 2)) : std::nullopt;
        decoded += byte ? static_cast<char>(*byte) : text[0];
        // When the digits do not parse, only the "%" is consumed, and the text after it is still
        // examined.
        text.remove_prefix(byte ? 3 : 1);
    }
    return decoded;
}

bool IsVisibleAscii(unsigned char byte) {
    return byte > ' ' && byte <= '~';
}

bool IsUnreserved(unsigned char byte) {
    // The ASCII test comes first, because isalnum can accept higher bytes in some locales.
    return IsVisibleAscii(byte) && (std::isalnum(byte) || byte == '-' || byte == '_' || byte == '.' || byte == '~');
}

}  // namespace

std::string Escape(std::string_view text) {
    // A "%" in the text has become "%25" by now, so each "%20" stands for a space.
    return Text::Replace(PercentEncode(text, IsUnreserved), "%20", "+");
}

std::string Unescape(std::string_view text) {
    // The plus signs go first; after decoding, a "%2B" would turn into a space too.
    return PercentDecode(Text::Replace(text, "+", " "));
}

std::string Normalize(std::string_view url) {
    // "%" may stand, so "a b%20c" becomes "a%20b%20c" without a double escape.
    return PercentEncode(Text::Trim(url), IsVisibleAscii);
}

std::optional<std::string> ToLocalPath(std::string_view url) {
    constexpr std::string_view kScheme = "file://";
    if (Text::EqualsIgnoreCase(url.substr(0, kScheme.size()), kScheme)) {
        url.remove_prefix(kScheme.size());
    } else if (!url.starts_with('/')) {
        return std::nullopt;
    }
    // Callers put "file:///" before an absolute path without escaping it, so a name that exists is taken as it stands.
    const std::string path = fmt::format("/{}", Text::TrimStart(url.substr(0, url.find('?')), "/"));
    return Files::Exists(path) ? path : PercentDecode(path);
}

}  // namespace engine::Url
