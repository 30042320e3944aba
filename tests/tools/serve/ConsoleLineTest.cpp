/*
 * Tests how a line of script is sent to a client's console and how the answer is gathered, both in
 * process and through the built program. FakeConsole plays the client on a thread of its own: it
 * collects text until the marker arrives, writes its reply, and then either closes or waits for
 * the sender to leave. SendAndGather joins the pieces that Send hands over, so a test can compare
 * the answer as one string. The command the console received may be read only after the sender has
 * returned, as no lock guards it.
 */
#include "tools/serve/ConsoleLine.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/base/TcpSocket.h"
#include "tests/support/Folders.h"

using namespace engine;
using brask::serve::ConsoleLine;
using testing::HasSubstr;

namespace {

/// A console as the client runs it: it takes text up to a read that ends with the marker, and answers with `reply`.
class FakeConsole {
public:
    // The thread starts while the object is still being built. It sets m_command and reads
    // m_listener, so neither may be touched elsewhere in a way that conflicts with it.
    explicit FakeConsole(std::string reply, bool closes = false)
        : m_thread([this, reply = std::move(reply), closes] {
              const std::unique_ptr<TcpSocket> peer = m_listener.Accept();
              std::array<char, 4096> piece{};
              // A read may bring just part of the command, so the pieces are added up until the
              // whole ends with the marker. A read of nothing means that the sender has left
              // early, and the thread ends without a reply.
              while (!m_command.ends_with("--0\n")) {
                  const size_t count = peer->Read(piece);
                  if (count == 0) {
                      return;
                  }
                  m_command.append(piece.data(), count);
              }
              peer->Write(reply);
              if (closes) {
                  peer->Shutdown();
                  return;
              }
              // Stays connected, as a client does, until the sender leaves.
              while (peer->Read(piece) > 0) {
              }
          }) {}
    ~FakeConsole() {
        // If nobody connected, the thread would still be waiting in Accept and join would wait
        // with it, so the listener is shut down first.
        m_listener.Shutdown();
        m_thread.join();
    }

    int Port() const { return m_listener.Port(); }
    /// What it received; read it once the sender has returned.
    const std::string& Command() const { return m_command; }

private:
    // Members are built in the order of declaration, so the thread has to stay last: it uses the
    // other two from its first moment.
    TcpListener m_listener;
    std::string m_command;
    std::thread m_thread;
};

// The lock allows for pieces that arrive on another thread. The answer is returned without it, as
// Send is over by then.
std::string SendAndGather(std::string_view line, int port, std::chrono::milliseconds listen) {
    std::mutex mutex;
    std::string answer;
    ConsoleLine::Send(line, port, listen, [&](std::string_view piece) {
        const std::lock_guard lock(mutex);
        answer += piece;
    });
    return answer;
}

TEST(ConsoleLine, TheLineEndsWithTheMarkerOnALineOfItsOwn) {
    // A line that already ends in a break gets no second one, a Lua comment cannot swallow the
    // marker, and an empty line leaves the marker alone.
    const struct {
        std::string_view line;
        std::string_view command;
    } rows[] = {
        {"print(1)", "print(1)\n--0\n"},
        {"x = 1 -- a note", "x = 1 -- a note\n--0\n"},
        {"print(2)\n", "print(2)\n--0\n"},
        {"", "--0\n"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ConsoleLine::Command(row.line), row.command) << row.line;
    }
}

TEST(ConsoleLine, TheAnswerIsWhatComesWithinTheTimeAndTheLineArrivesWhole) {
    const FakeConsole console("Log\t12:00:00.000 1\n");
    const auto started = std::chrono::steady_clock::now();
    const std::string answer = SendAndGather("print(1)", console.Port(), std::chrono::milliseconds(300));
    // The console stays connected after its reply, so Send has to listen for the full time.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
    EXPECT_EQ(answer, "Log\t12:00:00.000 1\n");
    EXPECT_EQ(console.Command(), "print(1)\n--0\n");
}

TEST(ConsoleLine, AClientThatClosesEndsTheWaitAtOnce) {
    const FakeConsole console("bye", true);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(SendAndGather("print(1)", console.Port(), std::chrono::seconds(20)), "bye");
    // Half of the 20 seconds leaves a slow machine room, yet would still be exceeded if the close
    // went unnoticed.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST(ConsoleLine, BraskServePrintsTheAnswerOrSaysThatNothingListens) {
    const test::TempFolder folder;
    const auto run = [&](const std::string& arguments) {
        // timeout stops a program that hangs after 20 seconds and then exits with 124, which fails
        // the comparison of the code.
        const std::string command = fmt::format("cd '{}' && timeout 20 '{}' {} >output 2>&1", folder.Path(),
                                                test::ProgramPath("brask-serve"), arguments);
        const int status = std::system(command.c_str());
        return std::pair(WEXITSTATUS(status), folder.Read("output"));
    };
    {
        const FakeConsole console("Log\t12:00:00.000 hello\n");
        const auto [code, output] =
            run(fmt::format("--console 'print(\"hello\")' --console-port {} --console-wait 0.3", console.Port()));
        EXPECT_EQ(code, 0);
        EXPECT_EQ(output, "Log\t12:00:00.000 hello\n");
    }
    int closed = 0;
    {
        // The listener takes a port and gives it up at the end of the block, which leaves the
        // number of a port where nothing should answer.
        const TcpListener gone;
        closed = gone.Port();
    }
    const auto [code, output] = run(fmt::format("--console 'print(1)' --console-port {}", closed));
    EXPECT_EQ(code, 1);
    EXPECT_THAT(output, HasSubstr(fmt::format("Nothing answers on the console's port {}: Connection refused. Start "
                                              "the client with ./run",
                                              closed)));
}

}  // namespace
