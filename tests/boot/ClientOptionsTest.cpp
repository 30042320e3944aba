#include "boot/program/ClientOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using BraskClient::ClientOptions;
using testing::HasSubstr;

std::variant<ClientOptions, int> Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), {"brask", "--package", "installed"});
    return ClientOptions::Parse(static_cast<int>(arguments.size()), arguments.data());
}

TEST(ClientOptions, AWrongValueIsRefusedWithAnExampleOfARightOne) {
    const struct {
        std::vector<const char*> arguments;
        std::string message;
    } rows[] = {
        {{"--frames", "0"}, "--frames: give a whole number of frames above 0, such as 600"},
        {{"--frames", "many"}, "--frames: give a whole number of frames above 0, such as 600"},
        {{"--fixed-step", "0"}, "--fixed-step: give the seconds of one frame, from 0.0001 to 60, such as 0.02"},
        {{"--fixed-step", "61"}, "--fixed-step: give the seconds of one frame, from 0.0001 to 60, such as 0.02"},
        {{"--set", "log.terminal"}, "--set: give a setting as KEY=VALUE, such as log.terminal=true"},
        {{"--set", "=true"}, "--set: give a setting as KEY=VALUE, such as log.terminal=true"},
        {{"--size", "1280"}, "--size: give the width and the height in pixels, such as 1280x720"},
        {{"--platform", "linux"}, "--platform: linux not in {android,ios,windows}"},
        {{"--fast"}, "The following argument was not expected: --fast"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments.front());
        testing::internal::CaptureStderr();
        const auto parsed = Parse(row.arguments);
        const std::string printed = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(std::holds_alternative<int>(parsed));
        EXPECT_NE(std::get<int>(parsed), 0);
        EXPECT_THAT(printed, HasSubstr(row.message));
    }
}

TEST(ClientOptions, RightValuesArrive) {
    const auto parsed = Parse({"--frames", "600", "--fixed-step", "0.02", "--set", "a.b=c=d", "--size", "64x32"});
    ASSERT_TRUE(std::holds_alternative<ClientOptions>(parsed));
    const ClientOptions& options = std::get<ClientOptions>(parsed);
    EXPECT_EQ(options.frames, 600);
    EXPECT_EQ(options.fixedStep, 0.02);
    EXPECT_EQ(options.settings, std::vector<std::string>{"a.b=c=d"});
    EXPECT_EQ(options.width, 64);
    EXPECT_EQ(options.height, 32);
}

}  // namespace
