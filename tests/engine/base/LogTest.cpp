/*
 * Checks which lines reach the terminal and the listeners, in what order, and on which thread. Log
 * keeps its listeners, switches and filter for the whole process, so each test removes its
 * listeners and puts back what it switched. Most listeners write to local variables by reference,
 * which is one more reason to remove them before the test returns. The later tests log from
 * several threads to check for deadlocks, torn lines and calls that outlive a removal.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainThread.h"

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
    // Each entry is the type's number, the message and the trace: 3 for Info, 1 for Assert, 4 for
    // Exception. "hidden" was logged while off and "late" after the removal.
    EXPECT_EQ(heard, "3a 1bwhere 4cstep ");
}

TEST(Log, OffTheTerminalLinesReachOnlyTheListenersUnlessAlwaysOnIt) {
    std::string heard;
    const int id = Log::AddListener([&](LogType, std::string_view message, std::string_view) { heard += message; });
    const struct {
        bool onTerminal;
        bool always;
        const char* printed;
    } cases[] = {{true, false, "a\n"}, {false, false, ""}, {false, true, "a\n"}};
    for (const auto& [onTerminal, always, printed] : cases) {
        Log::SetOnTerminal(onTerminal);
        Log::SetAlwaysOnTerminal(always);
        // Only one capture of stderr can be open at a time, so each case opens its own and
        // GetCapturedStderr closes it.
        testing::internal::CaptureStderr();
        Log::Info("a");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), printed) << onTerminal << always;
    }
    Log::SetOnTerminal(true);
    Log::SetAlwaysOnTerminal(false);
    Log::RemoveListener(id);
    // One "a" from each of the three cases, including the one that printed nothing.
    EXPECT_EQ(heard, "aaa");
}

TEST(Log, TheFilterRewritesWhatTheTerminalAndTheListenersGet) {
    std::string heard;
    const int id = Log::AddListener([&](LogType, std::string_view message, std::string_view trace) {
        heard.append(message).append(trace).append(" ");
    });
    // The plus turns the lambda into a plain function pointer.
    Log::SetFilter(+[](std::string_view message) { return "<" + std::string(message) + ">"; });
    testing::internal::CaptureStderr();
    Log::Info("a");
    Log::Write(LogType::Warning, "b", "where");
    Log::SetFilter(nullptr);
    Log::Info("c");
    // The filter sees the message alone: the "warning: " in front and the trace below are left as
    // they were.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "<a>\nwarning: <b>\n  in where\nc\n");
    Log::RemoveListener(id);
    EXPECT_EQ(heard, "<a> <b>where c ");
}

TEST(Log, AFailingListenerDoesNotSilenceTheOthers) {
    int calls = 0;
    // An int is thrown, not a std::exception, so catching only standard exceptions wouldn't be
    // enough. The second line shows that the counter is still called after the first failure.
    const int failing = Log::AddListener([](LogType, std::string_view, std::string_view) { throw 42; });
    const int counting = Log::AddListener([&](LogType, std::string_view, std::string_view) { ++calls; });
    Log::Info("first");
    Log::Info("second");
    Log::RemoveListener(failing);
    Log::RemoveListener(counting);
    EXPECT_EQ(calls, 2);
}

/// Lines as one listener heard them, from any thread.
class Heard {
public:
    explicit Heard(bool mainThreadOnly = false) {
        const auto note = [this](LogType, std::string_view message, std::string_view) {
            const std::lock_guard lock(m_mutex);
            m_lines.emplace_back(message);
        };
        // Registering comes last, once the mutex and the list exist, because another thread may
        // log at once. The callback keeps a pointer to this object.
        m_id = mainThreadOnly ? Log::AddMainThreadListener(note) : Log::AddListener(note);
    }
    // RemoveListener waits for a call running on another thread, so no callback touches the
    // members once they are being destroyed.
    ~Heard() { Log::RemoveListener(m_id); }

    std::vector<std::string> Lines() const {
        // The copy is made under the lock, as other threads may still be adding lines.
        const std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    int m_id;
};

TEST(Log, AListenerMayWaitForAThreadThatLogs) {
    std::vector<std::string> first;
    std::thread worker;
    std::promise<void> logged;
    bool workerWasHeard = false;
    const int waiting = Log::AddListener([&](LogType, std::string_view message, std::string_view) {
        first.emplace_back(message);
        // The worker's own line arrives here too. Going on would assign to a std::thread that is
        // still joinable, which ends the program.
        if (message != "start") {
            return;
        }
        worker = std::thread([&logged] {
            Log::Info("from the worker");
            logged.set_value();
        });
        // The time limit turns a deadlock into a failed check instead of a test that hangs.
        workerWasHeard = logged.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    });
    const Heard second;
    Log::Info("start");
    worker.join();
    Log::RemoveListener(waiting);

    EXPECT_TRUE(workerWasHeard) << "the worker's line waited for the listener, which waited for the worker";
    // The worker's line waits for the listener that is busy, and reaches the other at once.
    EXPECT_EQ(first, (std::vector<std::string>{"start", "from the worker"}));
    EXPECT_EQ(second.Lines(), (std::vector<std::string>{"start", "from the worker"}));
}

TEST(Log, LinesFromManyThreadsReachEveryListenerWholeAndInOneOrder) {
    constexpr int kThreads = 4;
    constexpr int kLines = 300;
    const Heard first;
    const Heard second;
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kThreads; ++writer) {
        writers.emplace_back([writer] {
            for (int line = 0; line < kLines; ++line) {
                // Forty equal letters and a number make it visible when two threads' lines get
                // mixed or cut.
                Log::Info(std::string(40, static_cast<char>('a' + writer)) + std::to_string(line));
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }

    const std::vector<std::string> lines = first.Lines();
    EXPECT_EQ(second.Lines(), lines);
    ASSERT_EQ(lines.size(), size_t{kThreads * kLines});
    // Writers may interleave freely, but the lines of each one must arrive numbered 0, 1, 2 and so
    // on, so the next number is kept per writer.
    int next[kThreads] = {};
    for (const std::string& line : lines) {
        const int writer = line[0] - 'a';
        ASSERT_EQ(line, std::string(40, line[0]) + std::to_string(next[writer]++));
    }
}

TEST(Log, ARemovedListenerHasFinishedAndIsGoneAndMayRemoveItself) {
    std::latch entered(1);
    std::atomic<bool> finished = false;
    const auto held = std::make_shared<int>(0);
    const int slow = Log::AddListener([&, held](LogType, std::string_view message, std::string_view) {
        if (message == "slow") {
            entered.count_down();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            finished = true;
        }
    });
    std::thread worker([] { Log::Info("slow"); });
    // Removal has to start while the listener is running. Without this wait it could come before
    // the worker's line, and the listener would never set finished.
    entered.wait();
    Log::RemoveListener(slow);
    EXPECT_TRUE(finished);
    // The listener's copy of the pointer was the other owner, so a count of 1 shows that the
    // callback itself has been destroyed.
    EXPECT_EQ(held.use_count(), 1);
    worker.join();

    std::vector<std::string> heard;
    // Declared ahead of the listener, which reads the id when it is called, after AddListener has
    // returned it. Here RemoveListener runs inside the very call it would otherwise wait for.
    int once = 0;
    once = Log::AddListener([&](LogType, std::string_view message, std::string_view) {
        heard.emplace_back(message);
        Log::RemoveListener(once);
    });
    Log::Info("first");
    Log::Info("second");
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

TEST(Log, AMainThreadListenerHearsOnlyTheMainThreadOnIt) {
    bool ranOnMain = true;
    const int id = Log::AddMainThreadListener(
        [&](LogType, std::string_view, std::string_view) { ranOnMain = ranOnMain && MainThread::IsCurrent(); });
    const Heard onMain(true);
    std::thread([] { Log::Info("worker"); }).join();
    Log::Info("main");
    Log::RemoveListener(id);
    // ranOnMain would also stay true if nothing were ever called, so this shows that lines do
    // arrive. The worker was joined before "main" was logged, so its line was dropped and not
    // merely late.
    EXPECT_EQ(onMain.Lines(), std::vector<std::string>{"main"});
    EXPECT_TRUE(ranOnMain);
}

}  // namespace
}  // namespace engine
