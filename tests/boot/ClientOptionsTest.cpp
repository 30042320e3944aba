/*
 * Checks how the command line becomes ClientOptions, and that the list of known settings matches
 * the source code. Parse returns either the options or an int for a refusal, whose explanation
 * goes to stderr, so the tests look at both. The last test reads the client's own sources with
 * regular expressions through ScanSources and compares what it finds with IsKnownSetting in one
 * direction and with Settings.txt in the other. A new setting therefore needs its line in that
 * list, or this test fails.
 */
#include "boot/program/ClientOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "boot/program/OptionLists.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/text/Regex.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/Folders.h"

namespace {

using BraskClient::ClientOptions;
using namespace BraskClient::OptionLists;
using engine::Regex;
using engine::Files::Depth;
using testing::HasSubstr;

// Puts the program name and a package folder in front, so that a test names just the arguments it
// is about. The vector is taken by value because it is changed here.
std::variant<ClientOptions, int> Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), {"brask", "--package", "installed"});
    return ClientOptions::Parse(static_cast<int>(arguments.size()), arguments.data());
}

TEST(ClientOptions, AWrongValueIsRefusedWithAnExampleOfARightOne) {
    const test::FreshScene fresh;
    // Several rows sit just past a limit: 61 seconds where 60 is the most, or a width of 16385.
    // 99999999999 is more than 32 bits can hold, and "android\n" shows that a newline at the end
    // is not overlooked. The misspelt "log.termnal" is answered with the settings of its own
    // section, while "render.scale", whose section is unknown, is answered with the list of
    // sections.
    const struct {
        std::vector<const char*> arguments;
        std::string message;
    } rows[] = {
        {{"--frames", "0"}, "--frames: give a whole number of frames above 0, such as 600"},
        {{"--frames", "many"}, "--frames: give a whole number of frames above 0, such as 600"},
        {{"--frames", "99999999999"}, "--frames: give a whole number of frames above 0, such as 600"},
        {{"--fixed-step", "0"}, "--fixed-step: give the seconds of one frame, from 0.0001 to 60, such as 0.02"},
        {{"--fixed-step", "61"}, "--fixed-step: give the seconds of one frame, from 0.0001 to 60, such as 0.02"},
        {{"--fixed-step", "-1"}, "--fixed-step: give the seconds of one frame, from 0.0001 to 60, such as 0.02"},
        {{"--set", "log.terminal"}, "--set: give a setting as KEY=VALUE, such as log.terminal=true"},
        {{"--set", "=true"}, "--set: give a setting as KEY=VALUE, such as log.terminal=true"},
        {{"--set", "log.termnal=true"},
         "--set: there is no setting \"log.termnal\": the log settings are log.terminal; docs/settings.md says"},
        {{"--set", "render.scale=2"},
         "--set: there is no setting \"render.scale\": settings begin with application., "
         "device., devtools., firstScene, gameEvent., "},
        {{"--set", "host.answers.=1"},
         "--set: there is no setting \"host.answers.\": the host settings are "
         "host.albumFolder, host.answers.*, "},
        {{"--size", "1280"}, "--size: give the width and the height in pixels, such as 1280x720"},
        {{"--size", "0x720"}, "--size: give the width and the height in pixels, such as 1280x720"},
        {{"--size", "16385x720"}, "--size: give the width and the height in pixels, such as 1280x720"},
        {{"--size", "12x12x12"}, "--size: give the width and the height in pixels, such as 1280x720"},
        {{"--platform", "linux"}, "--platform: name android, ios or windows"},
        {{"--platform", "android\n"}, "--platform: name android, ios or windows"},
        {{"--fast"}, "The following argument was not expected: --fast"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments.front());
        testing::internal::CaptureStderr();
        const auto parsed = Parse(row.arguments);
        const std::string printed = testing::internal::GetCapturedStderr();
        // Stops the test here on the wrong alternative, since std::get would throw on it.
        ASSERT_TRUE(std::holds_alternative<int>(parsed));
        EXPECT_NE(std::get<int>(parsed), 0);
        EXPECT_THAT(printed, HasSubstr(row.message));
    }
}

TEST(ClientOptions, RightValuesArrive) {
    const test::FreshScene fresh;
    const auto parsed =
        Parse({"--frames", "600", "--fixed-step", "0.02", "--set", "host.values.opid=c=d", "--size", "64x32"});
    ASSERT_TRUE(std::holds_alternative<ClientOptions>(parsed));
    const ClientOptions& options = std::get<ClientOptions>(parsed);
    EXPECT_EQ(options.frames, 600);
    EXPECT_EQ(options.fixedStep, 0.02);
    // The value holds an equals sign of its own. The key ends at the first one, giving "c=d" for
    // host.values.opid, and the option keeps the whole text unsplit.
    EXPECT_EQ(options.settings, std::vector<std::string>{"host.values.opid=c=d"});
    EXPECT_EQ(options.width, 64);
    EXPECT_EQ(options.height, 32);
}

TEST(ClientOptions, TheSettingsThatTestsAndScenariosSetAreTaken) {
    const test::FreshScene fresh;
    for (const char* assignment : {"log.terminal=true", "host.gameServer.port=1", "scenario.timeout=1200",
                                   "host.answers.platform.login={\"code\":-3}", "host.answers.channel.login={}",
                                   "host.values.opid=7", "update.minDownloadSeconds=30", "firstScene=Yard"}) {
        SCOPED_TRACE(assignment);
        testing::internal::CaptureStderr();
        const auto parsed = Parse({"--set", assignment});
        // Nothing may be printed either, so a setting that is taken with a complaint fails too.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(std::holds_alternative<ClientOptions>(parsed));
    }
}

/// The keys that the client's sources read as a whole literal, and every literal that could name a key, one a line.
struct SourceKeys {
    std::set<std::string> read;
    std::string literals;
};

SourceKeys ScanSources() {
    // Matches a key that is a whole literal, as in Settings::GetInt("a.b", 1) or
    // Settings::Has("a.b"). The comma or bracket after it is required, so a key put together as
    // "a.b." + name is left out here and shows up among the literals instead.
    const Regex reading(R"re(Settings::(?:Get\w*|Has)\(\s*"([^"]+)"\s*[,)])re");
    const Regex literal(R"re("[A-Za-z][A-Za-z0-9.]*")re");
    SourceKeys keys;
    const std::string folder = test::SourcePath("src");
    for (const std::string& file : engine::Files::ListFiles(folder, Depth::All)) {
        // This also keeps the list in Settings.txt, which lies under the same folder, from being
        // scanned as if it were code.
        if (!file.ends_with(".cpp") && !file.ends_with(".h")) {
            continue;
        }
        const std::string code = engine::Files::ReadText(engine::Files::Join(folder, file));
        for (const Regex::Match& match : reading.FindAll(code)) {
            keys.read.emplace(match.groups[1]);
        }
        for (const Regex::Match& match : literal.FindAll(code)) {
            // Group 0 is the whole match with its quotes, which lets a search tell a complete key
            // from a part of a longer one.
            keys.literals.append(match.groups[0]).append("\n");
        }
    }
    return keys;
}

// The list and the code must agree both ways, or --set refuses a key that the client reads, or takes one that nothing
// reads, which is the silence that the list is there to end.
TEST(ClientOptions, TheKnownSettingsAreThoseThatTheClientReads) {
    const test::FreshScene fresh;
    const SourceKeys sources = ScanSources();
    // Guards the loop below, which would pass without checking anything if the expression stopped
    // matching the way settings are read.
    ASSERT_GT(sources.read.size(), 50u);
    for (const std::string& key : sources.read) {
        EXPECT_TRUE(IsKnownSetting(key)) << key << " is read, but options/Settings.txt lacks it";
    }
    const std::string listed = engine::Files::ReadText(test::SourcePath("src/boot/program/options/Settings.txt"));
    for (const std::string& line : engine::Text::SplitLines(listed)) {
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        // A plain line such as log.terminal is searched with both quotes, so a longer key does not
        // count for it. A line such as host.answers.* loses its star and gets the opening quote
        // alone, so any literal that begins with host.answers. will do.
        const std::string quoted = "\"" + (line.ends_with(".*") ? line.substr(0, line.size() - 1) : line + "\"");
        EXPECT_TRUE(engine::Text::Contains(sources.literals, quoted)) << line << " is listed, but nothing reads it";
    }
}

}  // namespace
