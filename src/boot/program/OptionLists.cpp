/*
 * Parses the two embedded lists and answers lookups in them. Entries fetches a list and drops its
 * blank and comment lines; ReadOptions builds options from one list, while the settings stay plain
 * lines. Each list is read on first use and then kept in a static, so the references given out
 * stay valid and a faulty list throws at the first lookup that needs it.
 */
#include "boot/program/OptionLists.h"

#include <algorithm>
#include <span>

#include "engine/base/EmbeddedFile.h"
#include "engine/base/Error.h"
#include "engine/base/Text.h"

using namespace engine;

namespace brask::boot {
std::span<const EmbeddedFile> EmbeddedFiles();
}

namespace BraskClient::OptionLists {
namespace {

constexpr std::string_view kOptionsFile = "Options.txt";
constexpr std::string_view kSettingsFile = "Settings.txt";
constexpr std::string_view kAnyName = ".*";
constexpr std::string_view kShape = "shape:";
constexpr std::string_view kAdvice = "advice:";
constexpr std::string_view kFlag = "-";

/// The lines that are neither blank nor comments, as they stand.
std::vector<std::string> Entries(std::string_view file) {
    const auto& files = brask::boot::EmbeddedFiles();
    const auto found = std::ranges::find(files, file, &EmbeddedFile::name);
    if (found == files.end()) {
        throw Error("The client was built without options/{}.", file);
    }
    std::vector<std::string> entries = Text::SplitLines(found->content);
    // Trimmed only for the test. The entries keep their leading spaces, by which ReadOptions tells
    // a detail from an option.
    std::erase_if(entries, [](const std::string& line) {
        const std::string_view text = Text::Trim(line);
        return text.empty() || text.starts_with('#');
    });
    return entries;
}

/// Takes the first word off `rest`.
std::string_view NextWord(std::string_view& rest) {
    rest = Text::TrimStart(rest);
    // Without a space `find` gives npos, which `min` brings down to the length: the last word is
    // taken whole and `rest` ends up empty.
    const size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest = Text::TrimStart(rest.substr(end));
    return word;
}

// Expects `detail` trimmed, since the keyword must stand at its very start. A second shape or
// advice under the same option replaces the first.
void AddDetail(Option& option, std::string_view detail) {
    if (detail.starts_with(kShape)) {
        option.shape = Text::Trim(detail.substr(kShape.size()));
    } else if (detail.starts_with(kAdvice)) {
        option.advice = Text::Trim(detail.substr(kAdvice.size()));
    } else {
        throw Error("options/{}: \"{}\" under {} is neither a shape nor an advice.", kOptionsFile, detail, option.name);
    }
}

// A line that starts with a space belongs to the option above it. Any other line opens a new
// option: "--size WxH The size" gives the name "--size", the value "WxH" and the help "The size".
std::vector<Option> ReadOptions() {
    std::vector<Option> options;
    for (const std::string& line : Entries(kOptionsFile)) {
        std::string_view rest = line;
        if (rest.starts_with(' ')) {
            if (options.empty()) {
                throw Error("options/{}: \"{}\" stands under no option.", kOptionsFile, Text::Trim(rest));
            }
            AddDetail(options.back(), Text::Trim(rest));
            continue;
        }
        Option& option = options.emplace_back();
        option.name = NextWord(rest);
        option.value = NextWord(rest);
        option.help = rest;
        // The "-" holds the value's place in a flag's line. Without it the first word of the help
        // would be read as the value's name.
        if (option.value == kFlag) {
            option.value.clear();
        }
    }
    return options;
}

std::string_view FirstPart(std::string_view key) {
    return key.substr(0, key.find('.'));
}

// If reading throws, the static stays uninitialised and the next call tries again.
const std::vector<std::string>& Settings() {
    static const std::vector<std::string> keys = Entries(kSettingsFile);
    return keys;
}

// A known key ending in ".*" stands for all keys below it; others must match exactly.
bool Covers(std::string_view known, std::string_view key) {
    if (!known.ends_with(kAnyName)) {
        return known == key;
    }
    // Only the star is cut and the dot stays: "a.b.*" covers "a.b.c", but not "a.bc", nor "a.b."
    // with nothing after the dot.
    const std::string_view prefix = known.substr(0, known.size() - 1);
    return key.size() > prefix.size() && key.starts_with(prefix);
}

}  // namespace

const std::vector<Option>& Options() {
    static const std::vector<Option> options = ReadOptions();
    return options;
}

const Option& Find(std::string_view name) {
    const auto found = std::ranges::find(Options(), name, &Option::name);
    if (found == Options().end()) {
        throw Error("options/{} lacks the client's option {}.", kOptionsFile, name);
    }
    return *found;
}

bool IsKnownSetting(std::string_view key) {
    return std::ranges::any_of(Settings(), [key](const std::string& known) { return Covers(known, key); });
}

std::string KnownSettingsLike(std::string_view key) {
    std::vector<std::string> alike;
    // Alike means the same text before the first dot, so a mistyped "a.x" brings up all known
    // settings under "a".
    std::ranges::copy_if(Settings(), std::back_inserter(alike),
                         [key](const std::string& known) { return FirstPart(known) == FirstPart(key); });
    if (!alike.empty()) {
        return fmt::format("the {} settings are {}", FirstPart(key), Text::Join(alike, ", "));
    }
    std::vector<std::string> beginnings;
    for (const std::string& known : Settings()) {
        std::string beginning(FirstPart(known));
        // The dot shows that more must follow: "a.b" is offered as "a.", while a setting without a
        // dot is offered whole. Each beginning is listed once, in the list's order.
        beginning += known.size() > beginning.size() ? "." : "";
        if (std::ranges::find(beginnings, beginning) == beginnings.end()) {
            beginnings.push_back(std::move(beginning));
        }
    }
    return fmt::format("settings begin with {}", Text::Join(beginnings, ", "));
}

}  // namespace BraskClient::OptionLists
