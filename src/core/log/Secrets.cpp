#include "core/log/Secrets.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/base/Format.h"
#include "engine/base/Text.h"

using namespace engine;

namespace BraskClient {
namespace {

/// Names that hold a secret wherever they appear in a name: "qpak_ticket", "accessToken", "Set-Cookie".
constexpr std::string_view kSecretWords[] = {"ticket",  "token",  "password",  "secret", "session",      "accesskey",
                                             "openkey", "appkey", "signature", "cookie", "authorization"};
/// Names that hold a secret only as the whole name, so that "author" and "monkey" stay readable. Underscores and
/// dashes are not counted: "api_key" is "apikey"; nor is the "X-" of a header: "X-Api-Key" is "apikey".
constexpr std::string_view kSecretNames[] = {"sign",   "pwd",    "auth",       "key",
                                             "passwd", "apikey", "privatekey", "credential"};
/// The schemes that stand before the secret of an "Authorization" header.
constexpr std::string_view kAuthSchemes[] = {"bearer", "basic", "digest", "token", "negotiate"};
constexpr size_t kNone = std::string_view::npos;
/// What ends a value behind "name=": the next pair, a quote, a blank, or the end of the JSON around it.
constexpr std::string_view kFormValueEnd = "&\"'\\ \t\r\n,;#)}]<>";
/// What ends a bare word behind "name: ".
constexpr std::string_view kWordEnd = " \t\r\n,;)}]\"'";
constexpr std::string_view kBlanks = " \t";

struct Range {
    size_t begin;
    size_t end;
};

bool IsSecretName(std::string_view name) {
    std::string lower = Text::ToLower(name);
    if (std::ranges::any_of(kSecretWords, [&](auto word) { return Text::Contains(lower, word); })) {
        return true;
    }
    if (lower.starts_with("x-")) {
        lower.erase(0, 2);
    }
    std::erase_if(lower, [](char c) { return c == '_' || c == '-'; });
    return std::ranges::find(kSecretNames, lower) != std::end(kSecretNames);
}

bool IsFormNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

size_t BackslashesBefore(std::string_view text, size_t position) {
    return position - Text::TrimEnd(text.substr(0, position), "\\").size();
}

/// A string's own quotes stand behind 0, 1, 3, 7... backslashes, by how often it has been wrapped in another string.
size_t ClosingQuote(std::string_view text, size_t from, size_t escapes, char quote = '"') {
    for (size_t found = text.find(quote, from); found != kNone; found = text.find(quote, found + 1)) {
        if (BackslashesBefore(text, found) % (2 * (escapes + 1)) == escapes) {
            return found - escapes;
        }
    }
    return text.size();
}

/// The end of the object or array that opens at `open`, past its closing bracket; the text's end when it is cut.
size_t ClosingBracket(std::string_view text, size_t open) {
    int depth = 0;
    for (size_t at = open; at < text.size(); ++at) {
        const char c = text[at];
        if (IsQuote(c)) {
            at = ClosingQuote(text, at + 1, BackslashesBefore(text, at), c);
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return at + 1;
        }
    }
    return text.size();
}

/// The string's content behind its quote at `start`, or the whole of an object or array.
std::optional<Range> QuotedOrNested(std::string_view text, size_t start) {
    if (start >= text.size()) {
        return std::nullopt;
    }
    if (IsQuote(text[start])) {
        return Range{start + 1, ClosingQuote(text, start + 1, BackslashesBefore(text, start), text[start])};
    }
    if (text[start] == '{' || text[start] == '[') {
        return Range{start, ClosingBracket(text, start)};
    }
    return std::nullopt;
}

/// The string's content, the number, or the whole object or array behind a colon.
std::optional<Range> ValueBehind(std::string_view text, size_t colon) {
    const size_t start = text.find_first_not_of(" \t\r\n\\", colon + 1);
    if (start == kNone) {
        return std::nullopt;
    }
    if (const std::optional<Range> value = QuotedOrNested(text, start)) {
        return value;
    }
    return Range{start, std::min(text.find_first_of(",}]", start), text.size())};
}

std::optional<char> HexCharacter(std::string_view digits, size_t count) {
    if (digits.size() < count || digits.substr(0, count).find_first_not_of("0123456789abcdefABCDEF") != kNone) {
        return std::nullopt;
    }
    const uint64_t code = Text::TryParseHex(digits.substr(0, count)).value_or(0);
    return code > 0 && code < 0x80 ? std::optional(static_cast<char>(code)) : std::nullopt;
}

/// A name as JSON escapes it, "\u0074oken" or "to\ken", read back.
std::string Unescaped(std::string_view name) {
    std::string plain;
    for (size_t at = 0; at < name.size(); ++at) {
        if (name[at] != '\\') {
            plain += name[at];
            continue;
        }
        at = name.find_first_not_of('\\', at);
        if (at == kNone) {
            break;
        }
        const std::optional<char> code = name[at] == 'u' ? HexCharacter(name.substr(at + 1), 4) : std::nullopt;
        plain += code.value_or(name[at]);
        at += code ? 4 : 0;
    }
    return plain;
}

/// The quoted name, in double or single quotes, that ends the text; empty when there is none.
std::string TrailingName(std::string_view text) {
    text = Text::TrimEnd(text, " \t\r\n");
    if (text.empty() || !IsQuote(text.back())) {
        return {};
    }
    const char quote = text.back();
    text = Text::TrimEnd(text.substr(0, text.size() - 1), "\\");
    return Unescaped(text.substr(text.rfind(quote) + 1));
}

/// The bare name that ends at `end`, if a blank, a bracket or a separator stands before it.
std::string_view BareNameBefore(std::string_view text, size_t end, size_t from) {
    size_t start = end;
    while (start > from && IsFormNameCharacter(text[start - 1])) {
        --start;
    }
    if (start == end || (start > 0 && std::string_view(" \t\r\n{(,;[").find(text[start - 1]) == kNone)) {
        return {};
    }
    return text.substr(start, end - start);
}

/// Whether only blanks stand between the line's start and `position`.
bool StartsLine(std::string_view text, size_t position) {
    const size_t lineStart = text.rfind('\n', position == 0 ? 0 : position - 1);
    const size_t from = lineStart == kNone || position == 0 ? 0 : lineStart + 1;
    return text.substr(from, position - from).find_first_not_of(kBlanks) == kNone;
}

/// Hides the values of "name=value" pairs of query strings and form posts, and of Lua's table fields, `pwd="x"` and
/// `auth = {...}`. "a == b" and "a <= b" are no pairs; a field with blanks around its "=" counts only with a string
/// or a table behind it, so that "key = a/b.ab" in a message stays.
std::string MaskFormValues(std::string_view text) {
    std::string masked;
    size_t copied = 0;
    for (size_t equals = text.find('='); equals != kNone; equals = text.find('=', equals + 1)) {
        if (equals + 1 < text.size() && text[equals + 1] == '=') {
            ++equals;
            continue;
        }
        if (equals > 0 && std::string_view("=!<>~").find(text[equals - 1]) != kNone) {
            continue;
        }
        const size_t nameEnd = Text::TrimEnd(text.substr(copied, equals - copied), kBlanks).size() + copied;
        size_t nameStart = nameEnd;
        while (nameStart > copied && IsFormNameCharacter(text[nameStart - 1])) {
            --nameStart;
        }
        if (nameStart == nameEnd || !IsSecretName(text.substr(nameStart, nameEnd - nameStart))) {
            continue;
        }
        const size_t valueStart = std::min(text.find_first_not_of(kBlanks, equals + 1), text.size());
        std::optional<Range> value = QuotedOrNested(text, valueStart);
        const bool isSpaced = nameEnd != equals || valueStart != equals + 1;
        if (!value && !isSpaced) {
            value = Range{equals + 1, std::min(text.find_first_of(kFormValueEnd, equals + 1), text.size())};
        }
        if (!value || value->end <= value->begin) {
            continue;
        }
        masked.append(text.substr(copied, value->begin - copied)).append(kMaskedSecret);
        copied = value->end;
        equals = std::max(value->end, equals + 1) - 1;
    }
    return masked.append(text.substr(copied));
}

/// Puts the mask in the place of each range, which stand in order.
std::string Hide(std::string_view text, const std::vector<Range>& secrets) {
    std::string masked;
    size_t copied = 0;
    for (const Range& secret : secrets) {
        masked.append(text.substr(copied, secret.begin - copied)).append(kMaskedSecret);
        copied = secret.end;
    }
    return masked.append(text.substr(copied));
}

/// The values behind secret JSON names, in double or single quotes.
std::vector<Range> JsonSecrets(std::string_view json) {
    std::vector<Range> secrets;
    size_t copied = 0;
    for (size_t colon = json.find(':'); colon != kNone; colon = json.find(':', std::max(colon + 1, copied))) {
        if (!IsSecretName(TrailingName(json.substr(copied, colon - copied)))) {
            continue;
        }
        if (const std::optional<Range> secret = ValueBehind(json, colon)) {
            secrets.push_back(*secret);
            copied = secret->end;
        }
    }
    return secrets;
}

/// The secret behind "name: " in text: a quoted string, an object or array, the rest of a header line
/// ("Authorization: Bearer x", "Cookie: a=1; b=2"), or else one word, and the word after an authorization scheme.
std::optional<Range> NamedValue(std::string_view text, size_t nameStart, size_t colon) {
    const size_t start = text.find_first_not_of(kBlanks, colon + 1);
    if (start == kNone || text[start] == '\r' || text[start] == '\n') {
        return std::nullopt;
    }
    if (const std::optional<Range> value = QuotedOrNested(text, start)) {
        return value;
    }
    if (StartsLine(text, nameStart)) {
        return Range{start,
                     Text::TrimEnd(text.substr(0, std::min(text.find('\n', start), text.size())), " \t\r").size()};
    }
    size_t end = std::min(text.find_first_of(kWordEnd, start), text.size());
    const std::string scheme = Text::ToLower(text.substr(start, end - start));
    if (std::ranges::find(kAuthSchemes, scheme) != std::end(kAuthSchemes)) {
        const size_t next = text.find_first_not_of(kBlanks, end);
        if (next != kNone) {
            end = std::min(text.find_first_of(kWordEnd, next), text.size());
        }
    }
    return Range{start, end};
}

/// Hides the values behind bare secret names followed by a colon and a blank, as header lines and plain text write
/// them. Addresses ("http://h") and times ("12:30") have no blank behind their colon; a header line needs none.
std::string MaskNamedValues(std::string_view text) {
    std::string masked;
    size_t copied = 0;
    for (size_t colon = text.find(':'); colon != kNone; colon = text.find(':', std::max(colon + 1, copied))) {
        const std::string_view name = BareNameBefore(text, colon, copied);
        if (name.empty() || !IsSecretName(name)) {
            continue;
        }
        const size_t nameStart = colon - name.size();
        const bool isSpaced = colon + 1 < text.size() && kBlanks.find(text[colon + 1]) != kNone;
        if (!isSpaced && !StartsLine(text, nameStart)) {
            continue;
        }
        if (const std::optional<Range> secret = NamedValue(text, nameStart, colon)) {
            masked.append(text.substr(copied, secret->begin - copied)).append(kMaskedSecret);
            copied = secret->end;
        }
    }
    return masked.append(text.substr(copied));
}

/// Hides the values behind secret names of JSON that a query or a form carries percent-encoded
/// ("%7B%22token%22%3A%22x%22%7D"), in the text as it stands.
std::string MaskPercentEncoded(std::string_view text) {
    if (text.find('%') == kNone) {
        return std::string(text);
    }
    std::string decoded;
    std::vector<size_t> origins;
    for (size_t at = 0; at < text.size(); ++at) {
        origins.push_back(at);
        const std::optional<char> code = text[at] == '%' ? HexCharacter(text.substr(at + 1), 2) : std::nullopt;
        decoded += code.value_or(text[at] == '+' ? ' ' : text[at]);
        at += code ? 2 : 0;
    }
    origins.push_back(text.size());
    if (decoded.size() == text.size()) {
        return std::string(text);
    }
    std::vector<Range> secrets = JsonSecrets(decoded);
    for (Range& secret : secrets) {
        secret = {origins[secret.begin], origins[secret.end]};
    }
    return Hide(text, secrets);
}

}  // namespace

std::string MaskSecrets(std::string_view text) {
    std::string masked;
    AppendMasked(masked, text);
    return masked;
}

void AppendMasked(std::string& line, std::string_view text) {
    // Most lines hold neither a name nor a pair, and cost only the search.
    if (text.find_first_of(":=%") == kNone) {
        line.append(text);
    } else {
        const std::string unencoded = MaskPercentEncoded(text);
        line.append(MaskFormValues(MaskNamedValues(Hide(unencoded, JsonSecrets(unencoded)))));
    }
}

std::string LoggedBody(std::string_view body) {
    if (body.size() <= kLoggedBodyBytes) {
        return std::string(body);
    }
    size_t cut = kLoggedBodyBytes;
    while (cut > 0 && (static_cast<unsigned char>(body[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return Concat(body.substr(0, cut), "... (", body.size(), " bytes)");
}

}  // namespace BraskClient
