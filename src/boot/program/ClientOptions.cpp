/*
 * Turns the command line into a ClientOptions, or into an exit code when CLI11 stops the parse.
 * Parse cuts the arguments at the first "--": CLI11 reads what stands before it, and the game gets
 * the rest. Declare ties each option to its field, and Listed adds the help, shape and advice from
 * the embedded list. Declarations and list have to agree in both directions, and a difference
 * throws while the options are being declared, before any argument is read.
 */
#include "boot/program/ClientOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

#include "boot/program/OptionLists.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/text/Regex.h"

using namespace engine;

namespace BraskClient {
namespace {

constexpr int kLargestSide = 16384;
constexpr double kShortestStep = 1e-4;
constexpr double kLongestStep = 60;

const std::map<std::string, RuntimePlatform> kPlatforms = {{"android", RuntimePlatform::Android},
                                                           {"ios", RuntimePlatform::IPhonePlayer},
                                                           {"windows", RuntimePlatform::WindowsPlayer}};

// An empty XDG_DATA_HOME counts as unset. Without HOME too, the folder is relative to the working
// directory.
std::string DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        return Files::Join(data, "brask");
    }
    const char* home = std::getenv("HOME");
    return Files::Join(home ? home : ".", ".local/share/brask");
}

bool IsPlatform(const std::string& name) {
    return kPlatforms.contains(name);
}

// "1280x720" passes. "1280" has one side, "0x720" falls below 1 and "20000x720" exceeds 16384. A
// side that is no number becomes 0 and so fails the lower bound.
bool IsSize(const std::string& text) {
    const std::vector<std::string> sides = Text::Split(text, 'x');
    return sides.size() == 2 && std::ranges::all_of(sides, [](const std::string& side) {
               const int pixels = Text::TryParse<int>(side).value_or(0);
               return pixels >= 1 && pixels <= kLargestSide;
           });
}

// Relies on IsSize having accepted the text: CLI11 runs an option's checks before its callback, so
// both sides exist and are numbers here.
void ParseSize(const std::string& text, ClientOptions& options) {
    const std::vector<std::string> sides = Text::Split(text, 'x');
    options.width = Text::Parse<int>(sides.at(0));
    options.height = Text::Parse<int>(sides.at(1));
}

bool IsFrameCount(const std::string& text) {
    return Text::TryParse<int>(text).value_or(0) > 0;
}

// Text that is no number becomes 0, which lies below the shortest step. A NaN fails both
// comparisons and is refused as well.
bool IsStep(const std::string& text) {
    const double seconds = Text::TryParse<double>(text).value_or(0);
    return seconds >= kShortestStep && seconds <= kLongestStep;
}

bool AcceptsAny(const std::string&) {
    return true;
}

// Follows CLI11's convention for checks: an empty result accepts the value, any other is the error
// shown. The key ends at the first "=", so "a.b=1=2" is looked up as "a.b"; without "=" the whole
// text is the key.
std::string RefusedSetting(const std::string& assignment) {
    const std::string key = assignment.substr(0, assignment.find('='));
    if (OptionLists::IsKnownSetting(key)) {
        return {};
    }
    return fmt::format("there is no setting \"{}\": {}; docs/settings.md says what each means", key,
                       OptionLists::KnownSettingsLike(key));
}

/// Gives an option the help, value name and shape that the option list has for it. A value that has the shape must
/// also pass `accepts`, which checks what a shape cannot, and is otherwise told the list's advice.
template <class Test = decltype(&AcceptsAny)>
CLI::Option* Listed(CLI::Option* option, Test accepts = &AcceptsAny) {
    // Throws for an option that the list lacks, which is one half of the agreement between list
    // and declarations.
    const OptionLists::Option& listed = OptionLists::Find(option->get_name());
    option->description(listed.help);
    if (!listed.value.empty()) {
        option->type_name(listed.value);
    }
    // The group keeps a shape's alternatives between the anchors: "a|b" without it would become
    // "^a|b$" and find a match in "ax". The pattern is shared because CLI11 stores the check in a
    // copyable std::function.
    const auto shape = listed.shape.empty() ? nullptr : std::make_shared<const Regex>("(?s)^(?:" + listed.shape + ")$");
    const auto check = [shape, accepts, advice = listed.advice](const std::string& text) {
        const auto match = shape ? shape->Find(text) : std::nullopt;
        // In many regex dialects "$" also matches before a final newline. Comparing the lengths
        // refuses such a value.
        const bool hasShape = !shape || (match && match->groups[0].size() == text.size());
        // `accepts` runs only on text that has the shape, so it needn't repeat what the shape
        // rules out.
        return hasShape && accepts(text) ? std::string() : advice;
    };
    return option->check(CLI::Validator(check, ""));
}

// CLI11 keeps references into `options` and writes through them while parsing, so `options` must
// stay in place until the parse is over.
void Declare(CLI::App& app, ClientOptions& options) {
    ApplicationSetup& setup = options.application;
    Listed(app.add_option("--package", setup.packageFolder))->required();
    Listed(app.add_option("--data", setup.persistentFolder));
    Listed(app.add_option_function<std::string>(
               "--platform", [&setup](const std::string& name) { setup.platform = kPlatforms.at(name); }),
           IsPlatform);
    Listed(app.add_flag("--headless", options.headless));
    Listed(app.add_option_function<std::string>("--size",
                                                [&options](const std::string& text) { ParseSize(text, options); }),
           IsSize);
    Listed(app.add_option("--fixed-step", options.fixedStep), IsStep);
    Listed(app.add_option("--frames", options.frames), IsFrameCount);
    Listed(app.add_option("--screenshot", options.screenshot));
    // TakeAll replaces the app's TakeLast here, so that repeated settings add up. Without extra
    // arguments each --set takes exactly one value: in "--set a=1 b=2" the second word is not read
    // as a setting.
    Listed(app.add_option("--set", options.settings))
        ->check(CLI::Validator(RefusedSetting, ""))
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
    // Without its own description, which the help would print after the value's name.
    Listed(app.add_option("--scenario", options.scenario))->check(CLI::Validator(CLI::ExistingFile).description(""));
    // The other half of the agreement: a listed option without a declaration would be advertised
    // but not understood.
    for (const OptionLists::Option& listed : OptionLists::Options()) {
        if (!app.get_option_no_throw(listed.name)) {
            throw Error("options/Options.txt names {}, which the client does not declare.", listed.name);
        }
    }
    app.footer("The game sees the program's path, followed by whatever stands after \"--\".");
}

}  // namespace

std::variant<ClientOptions, int> ClientOptions::Parse(int argc, const char* const* argv) {
    const char* const* end = argv + argc;
    // The string_view makes the search compare text, not pointers. Without a "--" the divider is
    // `end`, so CLI11 gets everything and the game only the program's path.
    const char* const* divider = std::find(argv, end, std::string_view("--"));

    ClientOptions options;
    // Set before the parse, so that --data replaces it.
    options.application.persistentFolder = DefaultDataFolder();
    options.application.arguments.assign(divider, end);
    // The first place is either the "--" itself or, without one, added by the resize; the
    // program's path then overwrites it. "brask --headless -- a b" thus gives the game "brask",
    // "a", "b".
    options.application.arguments.resize(std::max<size_t>(options.application.arguments.size(), 1));
    options.application.arguments.front() = argv[0];

    CLI::App app("The Brask game client.");
    // The last of a repeated option holds, so that a launcher's defaults can be overridden.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    Declare(app, options);
    try {
        app.parse(static_cast<int>(divider - argv), argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports a request for help as a ParseError too; `exit` prints the help or the
        // error and returns the matching code, 0 for help.
        return app.exit(error);
    }
    return options;
}

}  // namespace BraskClient
