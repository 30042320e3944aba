/*
 * Replaces the values of secret fields in JSON text before it is logged. It scans the text for
 * colons instead of parsing it, so it also handles broken JSON and JSON wrapped as a string inside
 * other JSON. For each colon, the name before it is judged, and the value behind it is located and
 * masked.
 */
#include "platform/common/Secrets.h"

#include <algorithm>
#include <optional>

#include "engine/base/Text.h"

using namespace engine;

namespace BraskClient {
namespace {

constexpr std::string_view kSecretWords[] = {"ticket",    "token",   "password", "secret",   "session",
                                             "accesskey", "openkey", "appkey",   "signature"};
constexpr size_t kNone = std::string_view::npos;

struct Range {
    size_t begin;
    size_t end;
};

bool IsSecretName(std::string_view name) {
    const std::string lower = Text::ToLower(name);
    // "sign" must match the whole name, since as a part it would also hit names like "design". The
    // other words match anywhere, so "accessToken" counts.
    return lower == "sign" || std::ranges::any_of(kSecretWords, [&](auto word) { return Text::Contains(lower, word); });
}

size_t BackslashesBefore(std::string_view text, size_t position) {
    return position - Text::TrimEnd(text.substr(0, position), "\\").size();
}

/// A string's own quotes stand behind 0, 1, 3, 7... backslashes, by how often it has been wrapped in another string.
size_t ClosingQuote(std::string_view text, size_t from, size_t escapes) {
    for (size_t quote = text.find('"', from); quote != kNone; quote = text.find('"', quote + 1)) {
        // With escapes at 1, a quote behind 1 or 5 backslashes closes the string, while one behind
        // 3 belongs to the content.
        if (BackslashesBefore(text, quote) % (2 * (escapes + 1)) == escapes) {
            return quote - escapes;
        }
    }
    return text.size();
}

/// The string's content or the number behind a colon; nothing for an object or an array.
std::optional<Range> ValueBehind(std::string_view text, size_t colon) {
    // Backslashes are skipped as well, so that the opening quote of a wrapped string is found;
    // they are counted afterwards to get its depth.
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
    // Without an opening quote, rfind gives npos, and adding 1 wraps to 0, so the whole text is
    // returned.
    return text.substr(text.rfind('"') + 1);
}

}  // namespace

std::string MaskSecrets(std::string_view json) {
    std::string masked;
    size_t copied = 0;
    // `copied` is the end of the input already dealt with. Continuing from there skips colons
    // inside a masked value, as in "token":"a:b". An object or array is not masked whole, but the
    // names inside it are still examined.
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

}  // namespace BraskClient
