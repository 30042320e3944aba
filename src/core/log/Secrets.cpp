#include "core/log/Secrets.h"

#include <algorithm>
#include <optional>

#include "engine/base/Format.h"
#include "engine/base/Text.h"

using namespace engine;

namespace BraskClient {
namespace {

/// Names that hold a secret wherever they appear in a name: "qpak_ticket", "accessToken".
constexpr std::string_view kSecretWords[] = {"ticket",    "token",   "password", "secret",   "session",
                                             "accesskey", "openkey", "appkey",   "signature"};
/// Names that hold a secret only as the whole name, so that "author" and "monkey" stay readable. Underscores and
/// dashes are not counted: "api_key" is "apikey".
constexpr std::string_view kSecretNames[] = {"sign",   "pwd",        "auth",       "key",    "passwd",
                                             "apikey", "privatekey", "credential", "cookie", "authorization"};
constexpr size_t kNone = std::string_view::npos;
/// What ends a value behind "name=": the next pair, a quote, a blank, or the end of the JSON around it.
constexpr std::string_view kFormValueEnd = "&\"'\\ \t\r\n,;#)}]<>";

struct Range {
    size_t begin;
    size_t end;
};

bool IsSecretName(std::string_view name) {
    std::string lower = Text::ToLower(name);
    if (std::ranges::any_of(kSecretWords, [&](auto word) { return Text::Contains(lower, word); })) {
        return true;
    }
    std::erase_if(lower, [](char c) { return c == '_' || c == '-'; });
    return std::ranges::find(kSecretNames, lower) != std::end(kSecretNames);
}

bool IsFormNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

size_t BackslashesBefore(std::string_view text, size_t position) {
    return position - Text::TrimEnd(text.substr(0, position), "\\").size();
}

/// A string's own quotes stand behind 0, 1, 3, 7... backslashes, by how often it has been wrapped in another string.
size_t ClosingQuote(std::string_view text, size_t from, size_t escapes) {
    for (size_t quote = text.find('"', from); quote != kNone; quote = text.find('"', quote + 1)) {
        if (BackslashesBefore(text, quote) % (2 * (escapes + 1)) == escapes) {
            return quote - escapes;
        }
    }
    return text.size();
}

/// The string's content or the number behind a colon; nothing for an object or an array.
std::optional<Range> ValueBehind(std::string_view text, size_t colon) {
    const size_t start = text.find_first_not_of(" \t\r\n\\", colon + 1);
    if (start == kNone || text[start] == '{' || text[start] == '[') {
        return std::nullopt;
    }
    if (text[start] == '"') {
        return Range{start + 1, ClosingQuote(text, start + 1, BackslashesBefore(text, start))};
    }
    return Range{start, std::min(text.find_first_of(",}]", start), text.size())};
}

/// The quoted name that ends the text; empty when there is none.
std::string_view TrailingName(std::string_view text) {
    text = Text::TrimEnd(text, " \t\r\n");
    if (!text.ends_with('"')) {
        return {};
    }
    text = Text::TrimEnd(text.substr(0, text.size() - 1), "\\");
    return text.substr(text.rfind('"') + 1);
}

/// Hides the values of "name=value" pairs of query strings and form posts. "a == b" and "a <= b" are no pairs.
std::string MaskFormValues(std::string_view text) {
    std::string masked;
    size_t copied = 0;
    for (size_t equals = text.find('='); equals != kNone; equals = text.find('=', equals + 1)) {
        const size_t valueEnd = std::min(text.find_first_of(kFormValueEnd, equals + 1), text.size());
        if (valueEnd == equals + 1 || text[equals + 1] == '=' ||
            (equals > 0 && std::string_view("=!<>~").find(text[equals - 1]) != kNone)) {
            continue;
        }
        size_t nameStart = equals;
        while (nameStart > copied && IsFormNameCharacter(text[nameStart - 1])) {
            --nameStart;
        }
        if (nameStart < equals && IsSecretName(text.substr(nameStart, equals - nameStart))) {
            masked.append(text.substr(copied, equals + 1 - copied)).append(kMaskedSecret);
            copied = valueEnd;
            equals = valueEnd - 1;
        }
    }
    return masked.append(text.substr(copied));
}

/// Hides the values behind secret JSON names.
std::string MaskJsonValues(std::string_view json) {
    std::string masked;
    size_t copied = 0;
    for (size_t colon = json.find(':'); colon != kNone; colon = json.find(':', std::max(colon + 1, copied))) {
        if (!IsSecretName(TrailingName(json.substr(0, colon)))) {
            continue;
        }
        if (const std::optional<Range> secret = ValueBehind(json, colon)) {
            masked.append(json.substr(copied, secret->begin - copied)).append(kMaskedSecret);
            copied = secret->end;
        }
    }
    return masked.append(json.substr(copied));
}

}  // namespace

std::string MaskSecrets(std::string_view text) {
    std::string masked;
    AppendMasked(masked, text);
    return masked;
}

void AppendMasked(std::string& line, std::string_view text) {
    // Most lines hold neither a name nor a pair, and cost only the search.
    if (text.find_first_of(":=") == kNone) {
        line.append(text);
    } else {
        line.append(MaskFormValues(MaskJsonValues(text)));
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
