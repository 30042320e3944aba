/*
 * Turns the command line into one of two jobs: running the local servers until a stop signal
 * comes, or sending one line to a client's console. Parsing fills one set of options, which is
 * then handed to the chosen job. The server job blocks the stop signals, starts the game server
 * with its yard, then the update server if a folder is given, then the profiler receiver, and
 * sleeps until a signal arrives. Failures travel up as exceptions, with socket errors reworded on
 * the way into advice that names the option to change.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <system_error>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "tools/serve/ConsoleLine.h"
#include "tools/serve/GameServer.h"
#include "tools/serve/ProfilerReceiver.h"
#include "tools/serve/UpdateServer.h"
#include "tools/serve/Yard.h"

namespace {

// The parser writes straight into these fields, so the object must outlive the parsing. The
// initial values are what applies when an option is not given.
struct ServeOptions {
    int gamePort = 6380;
    int httpPort = 0;
    int profilerPort = 9001;
    size_t wanderers = brask::serve::Yard::kNamedWanderers;
    bool noSparring = false;
    std::string updateFolder;
    std::vector<std::string> faults;
    std::string requestLog;
    std::string consoleLine;
    int consolePort = brask::serve::ConsoleLine::kDefaultPort;
    double consoleWait = 1.0;
};

/// Call it before any thread starts, so that they all leave these signals to `sigwait`.
sigset_t BlockStopSignals() {
    // A new thread inherits the mask of the thread that creates it. One that left SIGINT unblocked
    // could take its default action, which ends the process without running any destructor.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

/// Says why a server cannot listen on the port, and what to do about it.
std::string WhyNotListening(std::string_view server, std::string_view option, int port,
                            const engine::SocketError& error) {
    switch (error.Code()) {
        case EADDRINUSE:
            return fmt::format(
                "The {} cannot listen on port {}: another program is using it. Stop that program, or "
                "give another port with {} (0 picks a free one).",
                server, port, option);
        case EACCES:
            return fmt::format(
                "The {} cannot listen on port {}: this user has no permission to, as ports below 1024 "
                "need privileges. Give a higher port with {} (0 picks a free one).",
                server, port, option);
        default:
            return fmt::format("The {} cannot listen on port {}: {}. Give another port with {} (0 picks a free one).",
                               server, port, std::generic_category().message(error.Code()), option);
    }
}

/// Makes a server, and turns its failure to listen into advice.
template <class Server, class... Args>
void Open(std::optional<Server>& server, std::string_view name, std::string_view option, int port,
          Args&&... arguments) {
    // The server is built in place, so its type need not be movable, and a constructor that throws
    // leaves the optional empty. The port comes in twice: once for the message, once among the
    // constructor's arguments. Exceptions other than a socket error pass through unchanged.
    try {
        server.emplace(std::forward<Args>(arguments)...);
    } catch (const engine::SocketError& error) {
        throw engine::Error(WhyNotListening(name, option, port, error));
    }
}

void Serve(const ServeOptions& options) {
    const sigset_t stopSignals = BlockStopSignals();
    // The order of these locals matters: they are destroyed in reverse, so the yard takes its
    // handlers off the game server and joins its thread while that server still exists. The same
    // happens when a later step throws, such as the profiler's port being taken.
    std::optional<brask::serve::GameServer> game;
    Open(game, "game server", "--game-port", options.gamePort, options.gamePort);
    const brask::serve::Yard yard(*game, options.wanderers, !options.noSparring);
    fmt::print("game 127.0.0.1:{}\n", game->Port());
    std::optional<brask::serve::UpdateServer> updates;
    if (options.updateFolder.empty()) {
        fmt::print(stderr, "brask-serve: Without --update-folder there is no update server, only the game server.\n");
    } else {
        Open(updates, "update server", "--http-port", options.httpPort, options.updateFolder, options.httpPort);
        if (!options.requestLog.empty()) {
            updates->LogRequestsTo(options.requestLog);
        }
        for (const std::string& fault : options.faults) {
            updates->AddFault(brask::serve::Fault::Parse(fault));
        }
        // Asks the running server for its port instead of using the option: with --game-port 0 the
        // option stays 0, while clients need the port that was picked.
        updates->Http().Serve("/servers", {.body = brask::serve::Yard::ServerList(game->Port())});
        // Printed after the log, the faults and the server list are in place, so whoever waits for
        // this line finds them all set up.
        fmt::print("http 127.0.0.1:{}\n", updates->Http().Port());
    }
    std::optional<brask::serve::ProfilerReceiver> profiler;
    Open(profiler, "profiler receiver", "--profiler-port", options.profilerPort, options.profilerPort);
    fmt::print("profiler 127.0.0.1:{}\n", profiler->Port());
    // Output to a pipe or file is buffered in full, so without this a script that reads the ports
    // would see nothing while the wait below lasts.
    std::fflush(stdout);

    int received = 0;
    // Returns once either signal is pending. Which one it was makes no difference: leaving the
    // function shuts everything down.
    sigwait(&stopSignals, &received);
}

/// Prints what the client's console answers to one line, as it comes.
void SendToConsole(const ServeOptions& options) {
    // Converted to whole milliseconds, dropping any fraction: 1.5 seconds becomes 1500, and 0.0005
    // becomes 0.
    const auto listen = std::chrono::milliseconds(static_cast<int64_t>(options.consoleWait * 1000));
    try {
        brask::serve::ConsoleLine::Send(options.consoleLine, options.consolePort, listen, [](std::string_view piece) {
            // Written by length, since a view need not end in a null character.
            std::fwrite(piece.data(), 1, piece.size(), stdout);
            std::fflush(stdout);
        });
    } catch (const engine::SocketError& error) {
        throw engine::Error(
            fmt::format("Nothing answers on the console's port {}: {}. Start the client with ./run, or give the port "
                        "that its setting devtools.consolePort names with --console-port.",
                        options.consolePort, std::generic_category().message(error.Code())));
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App program(
        "Runs Brask's local servers on the loopback address until it is interrupted, or sends one line to the "
        "developers' console of a client.",
        "brask-serve");
    ServeOptions options;
    program.add_option("--game-port", options.gamePort, "The game server's port; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    // The range ends at 65534 because pictures use the following port, which must still be at most
    // 65535.
    program
        .add_option("--profiler-port", options.profilerPort,
                    "The profiler receiver's port for Lua samples; pictures come to the next one. 0 picks free ones")
        ->check(CLI::Range(0, 65534))
        ->capture_default_str();
    program.add_option("--wanderers", options.wanderers, "How many players the server walks about the yard")
        ->check(CLI::Range(size_t{0}, brask::serve::Yard::kMostWanderers))
        ->capture_default_str();
    program.add_flag("--no-sparring", options.noSparring, "Nobody stands by the training enemy casting skills at him");
    CLI::Option* folder = program
                              .add_option("--update-folder", options.updateFolder,
                                          "Serve this folder over HTTP; it must exist, and may be filled later")
                              ->type_name("DIR")
                              ->check([](const std::string& path) -> std::string {
                                  // For the parser an empty result means the value is accepted,
                                  // and any other text is the error to show. This runs during
                                  // parsing, before a server starts.
                                  if (engine::Files::IsFolder(path)) {
                                      return {};
                                  }
                                  return fmt::format(
                                      "there is no folder '{}'. Make it, or name the folder that brask-pack publish "
                                      "fills.",
                                      path);
                              });
    program.add_option("--http-port", options.httpPort, "The update server's port; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str()
        ->needs(folder);
    // Values are kept in the order given and added in that order, which matters when several fit
    // the same path.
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
    CLI::Option* console =
        program
            .add_option(
                "--console", options.consoleLine,
                "Run no server: send this Lua line to the console of a client that runs on this machine, and print "
                "what it answers")
            ->type_name("LUA");
    program.add_option("--console-port", options.consolePort, "The port of the client's console")
        ->check(CLI::Range(1, 65535))
        ->capture_default_str();
    program
        .add_option("--console-wait", options.consoleWait,
                    "Seconds to print the answer for: the line's error, and what the game logs meanwhile")
        ->check(CLI::Range(0.0, 60.0))
        ->capture_default_str();
    try {
        program.parse(argc, argv);
        // Giving the option is what chooses the console job. Server options beside it are still
        // checked by the parser, but then have no effect.
        if (console->count() > 0) {
            SendToConsole(options);
            return 0;
        }
        Serve(options);
        return 0;
    } catch (const CLI::ParseError& error) {
        // Must be caught before the general handler, as it too derives from std::exception. A
        // request for help also arrives here, and exits with 0 after printing its text.
        return program.exit(error);
    } catch (const std::exception& error) {
        fmt::print(stderr, "brask-serve: {}\n", error.what());
        return 1;
    }
}
