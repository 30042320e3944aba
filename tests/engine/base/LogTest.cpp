#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/support/LogCapture.h"

namespace engine {
namespace {

TEST(Log, ListenersHearLinesUntilRemovedAndOnlyExceptionsPassWhileOff) {
    const test::LogCapture capture;
    std::string heard;
    const int id = Log::AddListener([&](LogType type, std::string_view message, std::string_view trace) {
        heard.append(std::to_string(static_cast<int>(type))).append(message).append(trace).append(" ");
        // A listener's own lines go to the terminal only, or this would never end.
        Log::Warning("echo");
    });
    Log::Info("a");
    Log::Write(LogType::Assert, "b", "where");
    Log::SetEnabled(false);
    Log::Info("hidden");
    Log::Exception(std::runtime_error("c"), "step");
    Log::SetEnabled(true);
    Log::RemoveListener(id);
    Log::Info("late");
    EXPECT_EQ(heard, "3a 1bwhere 4cstep ");
}

TEST(Log, AFailingListenerDoesNotSilenceTheOthers) {
    int calls = 0;
    const int failing = Log::AddListener([](LogType, std::string_view, std::string_view) { throw 42; });
    const int counting = Log::AddListener([&](LogType, std::string_view, std::string_view) { ++calls; });
    Log::Info("first");
    Log::Info("second");
    Log::RemoveListener(failing);
    Log::RemoveListener(counting);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine
