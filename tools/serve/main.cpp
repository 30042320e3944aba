#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>

#include "tools/serve/GameServer.h"

namespace {

struct ServeOptions {
    int gamePort = 6380;
};

/// Call it before any thread starts, so that they all leave these signals to `sigwait`.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void Serve(const ServeOptions& options) {
    const sigset_t stopSignals = BlockStopSignals();
    const brask::serve::GameServer game(options.gamePort);
    fmt::print("game 127.0.0.1:{}\n", game.Port());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App program("Runs Brask's local servers on the loopback address until it is interrupted.", "brask-serve");
    ServeOptions options;
    program.add_option("--game-port", options.gamePort, "The game server's port; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    try {
        program.parse(argc, argv);
        Serve(options);
        return 0;
    } catch (const CLI::ParseError& error) {
        return program.exit(error);
    } catch (const std::exception& error) {
        fmt::print(stderr, "brask-serve: {}\n", error.what());
        return 1;
    }
}
