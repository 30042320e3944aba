#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <optional>

#include "tools/serve/GameServer.h"
#include "tools/serve/UpdateServer.h"
#include "tools/serve/Yard.h"

namespace {

struct ServeOptions {
    int gamePort = 6380;
    int httpPort = 0;
    size_t wanderers = brask::serve::Yard::kNamedWanderers;
    std::string updateFolder;
    std::vector<std::string> faults;
    std::string requestLog;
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
    brask::serve::GameServer game(options.gamePort);
    const brask::serve::Yard yard(game, options.wanderers);
    fmt::print("game 127.0.0.1:{}\n", game.Port());
    std::optional<brask::serve::UpdateServer> updates;
    if (!options.updateFolder.empty()) {
        updates.emplace(options.updateFolder, options.httpPort);
        if (!options.requestLog.empty()) {
            updates->LogRequestsTo(options.requestLog);
        }
        for (const std::string& fault : options.faults) {
            updates->AddFault(brask::serve::Fault::Parse(fault));
        }
        updates->Http().Serve("/servers", {.body = brask::serve::Yard::ServerList(game.Port())});
        fmt::print("http 127.0.0.1:{}\n", updates->Http().Port());
    }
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
    program.add_option("--wanderers", options.wanderers, "How many players the server walks about the yard")
        ->check(CLI::Range(size_t{0}, brask::serve::Yard::kMostWanderers))
        ->capture_default_str();
    CLI::Option* folder = program.add_option("--update-folder", options.updateFolder,
                                             "Serve this folder over HTTP; it may be filled later");
    program.add_option("--http-port", options.httpPort, "The update server's port; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str()
        ->needs(folder);
    program
        .add_option("--fault", options.faults,
                    "Spoil the answers for paths that contain TEXT, always or the first TIMES times. "
                    "KIND is cut, corrupt, stall, fail or ignore-range")
        ->type_name("KIND:TEXT[:TIMES]")
        ->needs(folder);
    program
        .add_option("--request-log", options.requestLog,
                    "Append the method, path and range of each request for the update folder to this file")
        ->needs(folder);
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
