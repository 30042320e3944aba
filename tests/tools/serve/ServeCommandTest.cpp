/*
 * Runs the brask-serve program through a shell and checks its exit code and what it printed. Serve
 * builds the command line in a temporary folder, and an Outcome carries the result back to the
 * test. Ports are made unavailable either by a listener that the test itself holds or by dropping
 * root's rights.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/base/TcpSocket.h"
#include "tests/support/Folders.h"

namespace {

using testing::HasSubstr;

struct Outcome {
    int exitCode = 0;
    std::string output;
};

/// Runs brask-serve, which only ends by itself when it fails; `prefix` may run it as another user.
Outcome Serve(const test::TempFolder& folder, const std::string& arguments, const std::string& prefix = {}) {
    // The folder is the working directory, so `updates` and `.` are looked up in it and the output
    // file lands there. `prefix` stands behind `timeout`, so the 20 seconds cover it too.
    const std::string command = fmt::format("cd '{}' && timeout 20 {} '{}' {} >output 2>&1", folder.Path(), prefix,
                                            test::ProgramPath("brask-serve"), arguments);
    // std::system gives a wait status, not an exit code: an exit with 1 arrives as 256 on Linux
    // until WEXITSTATUS unpacks it.
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), folder.Read("output")};
}

TEST(ServeCommand, APortInUseOrAMissingFolderIsRefusedWithWhatToDo) {
    const test::TempFolder folder;
    // The listener has to live until the loop is done, as its port is in use only while it is
    // open.
    const engine::TcpListener holder;
    const int held = holder.Port();
    const struct {
        std::string arguments;
        std::string message;
    } rows[] = {
        {fmt::format("--game-port {}", held),
         fmt::format("The game server cannot listen on port {}: another program is using it. Stop that program, or "
                     "give another port with --game-port (0 picks a free one).",
                     held)},
        {fmt::format("--game-port 0 --update-folder . --http-port {}", held),
         fmt::format("The update server cannot listen on port {}: another program is using it. Stop that program, or "
                     "give another port with --http-port (0 picks a free one).",
                     held)},
        {"--game-port 0 --update-folder updates",
         "--update-folder: there is no folder 'updates'. Make it, or name the folder that brask-pack publish fills."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments);
        const Outcome run = Serve(folder, row.arguments);
        EXPECT_NE(run.exitCode, 0);
        // `timeout` exits with 124 when the time runs out, which the check against 0 would let
        // through.
        EXPECT_NE(run.exitCode, 124) << "it should not have waited";
        EXPECT_THAT(run.output, HasSubstr(row.message));
    }
}

TEST(ServeCommand, APrivilegedPortIsRefusedToAnOrdinaryUserWithTheReason) {
    if (geteuid() != 0 || std::system("command -v setpriv >/dev/null") != 0) {
        GTEST_SKIP() << "Only root can try this as another user, with setpriv.";
    }
    const test::TempFolder folder;
    // The shell opens the output file as root before setpriv changes the user, so the program can
    // still write to it.
    const std::string nobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    const Outcome game = Serve(folder, "--game-port 1", nobody);
    EXPECT_EQ(game.exitCode, 1);
    EXPECT_THAT(game.output, HasSubstr("The game server cannot listen on port 1: this user has no permission to, as "
                                       "ports below 1024 need privileges. Give a higher port with --game-port"));
    const Outcome updates = Serve(folder, "--game-port 0 --update-folder / --http-port 1", nobody);
    EXPECT_EQ(updates.exitCode, 1);
    EXPECT_THAT(updates.output, HasSubstr("The update server cannot listen on port 1: this user has no permission"));
}

TEST(ServeCommand, WithoutAnUpdateFolderItSaysThatOnlyTheGameServerRuns) {
    const test::TempFolder folder;
    // The inner `timeout` interrupts the server after a second, since a successful start would
    // otherwise run into the outer limit.
    const Outcome run = Serve(folder, "--game-port 0", "timeout -s INT 1");
    EXPECT_THAT(run.output, HasSubstr("game 127.0.0.1:"));
    EXPECT_THAT(run.output, HasSubstr("Without --update-folder there is no update server, only the game server."));
}

}  // namespace
