/*
 * Wraps the PCRE2 library behind a pattern that is compiled once, in the constructor. Find runs a
 * single search, FindAll repeats it from where the last match ended, and Replace copies the text
 * between those matches. Error codes of the library become exceptions, but finding no match is an
 * empty result.
 */
#include "engine/text/Regex.h"

// pcre2.h picks its 8-bit functions by this, so it has to be defined before the include.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/base/Error.h"
#include "engine/base/Text.h"

namespace engine {

namespace {

PCRE2_SPTR BytesOf(std::string_view text) {
    // An empty view may hold a null pointer, so the library gets an empty literal instead.
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

std::string ReasonOf(int error) {
    char reason[256] = {};
    pcre2_get_error_message(error, reinterpret_cast<PCRE2_UCHAR*>(reason), sizeof(reason));
    return reason;
}

}  // namespace

struct Regex::Code {
    ~Code() { pcre2_code_free(compiled); }

    pcre2_code* compiled = nullptr;
};

Regex::Regex(std::string_view pattern) : m_code(std::make_unique<Code>()) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    m_code->compiled = pcre2_compile(BytesOf(pattern), pattern.size(), PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF,
                                     &error, &offset, nullptr);
    if (!m_code->compiled) {
        throw Error("The pattern \"{}\" is wrong at byte {}: {}.", pattern, offset, ReasonOf(error));
    }
}

Regex::~Regex() = default;

std::optional<Regex::Match> Regex::Find(std::string_view text, size_t from) const {
    // Every search has its own match data, so threads can share the compiled pattern.
    const std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data*)> found(
        pcre2_match_data_create_from_pattern(m_code->compiled, nullptr), pcre2_match_data_free);
    const int result = pcre2_match(m_code->compiled, BytesOf(text), text.size(), from, 0, found.get(), nullptr);
    if (result == PCRE2_ERROR_NOMATCH) {
        return std::nullopt;
    }
    if (result < 0) {
        throw Error("A pattern could not be searched for: {}.", ReasonOf(result));
    }

    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(found.get());
    Match match{bounds[0], std::vector<std::string_view>(pcre2_get_ovector_count(found.get()))};
    // `result` is one more than the highest group that took part, while `groups` has room for all.
    // For (a)|(b) on "a" it is 2 out of 3, and the last group stays empty.
    for (int group = 0; group < result; ++group, bounds += 2) {
        if (bounds[0] != PCRE2_UNSET) {
            match.groups[group] = text.substr(bounds[0], bounds[1] - bounds[0]);
        }
    }
    return match;
}

std::vector<Regex::Match> Regex::FindAll(std::string_view text) const {
    std::vector<Match> matches;
    size_t from = 0;
    while (std::optional<Match> match = Find(text, from)) {
        from = match->End();
        const bool isEmpty = match->groups[0].empty();
        matches.push_back(std::move(*match));
        if (isEmpty) {
            if (from == text.size()) {
                break;
            }
            // An empty match would be found again at the same byte, so the search steps over one
            // character. On "ab", x* matches at 0, 1 and 2.
            Text::NextCodePoint(text, from);
        }
    }
    return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    std::string result;
    size_t copied = 0;
    for (const Match& match : FindAll(text)) {
        result.append(text.substr(copied, match.start - copied)).append(replacement);
        copied = match.End();
    }
    return result.append(text.substr(copied));
}

}  // namespace engine
