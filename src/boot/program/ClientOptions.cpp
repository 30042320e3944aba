#include "boot/program/ClientOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/base/Files.h"
#include "engine/base/Text.h"

using namespace engine;

namespace BraskClient {
namespace {

constexpr int kLargestSide = 16384;
constexpr double kShortestStep = 1e-4;
constexpr double kLongestStep = 60;

const std::map<std::string, RuntimePlatform> kPlatforms = {{"android", RuntimePlatform::Android},
                                                           {"ios", RuntimePlatform::IPhonePlayer},
                                                           {"windows", RuntimePlatform::WindowsPlayer}};

std::string DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        return Files::Join(data, "brask");
    }
    const char* home = std::getenv("HOME");
    return Files::Join(home ? home : ".", ".local/share/brask");
}

void ParseSize(const std::string& text, ClientOptions& options) {
    const std::vector<std::string> sides = Text::Split(text, 'x');
    const auto side = [&sides](size_t index) {
        const int pixels = sides.size() == 2 ? Text::TryParse<int>(sides[index]).value_or(0) : 0;
        if (pixels < 1 || pixels > kLargestSide) {
            throw CLI::ValidationError("--size", "give the width and the height in pixels, such as 1280x720");
        }
        return pixels;
    };
    options.width = side(0);
    options.height = side(1);
}

/// A check that passes when `accepts` holds for the text, and otherwise says `advice`.
template <class Test>
CLI::Validator Expecting(Test accepts, std::string advice) {
    return CLI::Validator([accepts, advice](const std::string& text) { return accepts(text) ? std::string() : advice; },
                          "");
}

bool IsFrameCount(const std::string& text) {
    return Text::TryParse<int>(text).value_or(0) > 0;
}

bool IsStep(const std::string& text) {
    const double seconds = Text::TryParse<double>(text).value_or(0);
    return seconds >= kShortestStep && seconds <= kLongestStep;
}

bool IsAssignment(const std::string& text) {
    const size_t equals = text.find('=');
    return equals != 0 && equals != std::string::npos;
}

void Declare(CLI::App& app, ClientOptions& options) {
    ApplicationSetup& setup = options.application;
    app.add_option("--package", setup.packageFolder, "The installed package")->type_name("DIR")->required();
    app.add_option("--data", setup.persistentFolder, "The persistent folder")->type_name("DIR")->capture_default_str();
    app.add_option_function<std::string>(
           "--platform", [&setup](const std::string& name) { setup.platform = kPlatforms.at(name); },
           "Whose branches run (default: android)")
        ->check(CLI::IsMember(kPlatforms));
    app.add_flag("--headless", options.headless, "Draw without a window");
    app.add_option_function<std::string>(
           "--size", [&options](const std::string& text) { ParseSize(text, options); },
           "The size of the display (default: 1280x720)")
        ->type_name("WxH");
    app.add_option("--fixed-step", options.fixedStep, "Advance the clock by this much each frame")
        ->type_name("SECONDS")
        ->check(Expecting(IsStep, "give the seconds of one frame, from 0.0001 to 60, such as 0.02"));
    app.add_option("--frames", options.frames, "Stop after this many frames")
        ->type_name("N")
        ->check(Expecting(IsFrameCount, "give a whole number of frames above 0, such as 600"));
    app.add_option("--screenshot", options.screenshot, "Save the last frame as PNG")->type_name("FILE");
    app.add_option("--set", options.settings, "Override one of the package's settings")
        ->type_name("KEY=VALUE")
        ->check(Expecting(IsAssignment, "give a setting as KEY=VALUE, such as log.terminal=true"))
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
    app.add_option("--scenario", options.scenario, "Play a Lua scenario, and exit with its result")
        ->check(CLI::ExistingFile);
    app.footer("The game sees the program's path, followed by whatever stands after \"--\".");
}

}  // namespace

std::variant<ClientOptions, int> ClientOptions::Parse(int argc, const char* const* argv) {
    const char* const* end = argv + argc;
    const char* const* divider = std::find(argv, end, std::string_view("--"));

    ClientOptions options;
    options.application.persistentFolder = DefaultDataFolder();
    options.application.arguments.assign(divider, end);
    options.application.arguments.resize(std::max<size_t>(options.application.arguments.size(), 1));
    options.application.arguments.front() = argv[0];

    CLI::App app("The Brask game client.");
    // The last of a repeated option holds, so that a launcher's defaults can be overridden.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    Declare(app, options);
    try {
        app.parse(static_cast<int>(divider - argv), argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    return options;
}

}  // namespace BraskClient
