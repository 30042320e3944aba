/*
 * Times WriterLog::AddLog with a console peer connected over a local socket, and without one.
 * ConsolePeer sets up a RemoteController, connects to it and drains what arrives on a thread of
 * its own, so that the lines sent have a reader.
 */
#include <array>
#include <thread>

#include "benchmarks/support/Comparison.h"
#include "core/GameState.h"
#include "core/log/WriterLog.h"
#include "devtools/remote/RemoteController.h"
#include "engine/base/Settings.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/content/support/Waiting.h"
#include "tests/engine/device/support/TestApplication.h"

namespace {

using BraskClient::RemoteController;
using namespace engine;

constexpr std::string_view kLine = "9:41:07.250: [Net] sent 48 bytes to the game server, 12 messages waiting";

/// A console peer that reads all that the client sends until it goes.
struct ConsolePeer {
    ConsolePeer() {
        // Port 0 lets the system choose a free port; ListeningPort gives the real one for the
        // connection below.
        Settings::Set("devtools.consolePort", 0);
        BraskClient::GameState::GameManager = controller;
        BraskClient::GameState::CurVersionType = "bench";
        FrameLoop::RunFrame(1.0 / 60);
        socket = TcpSocket::Connect("127.0.0.1", controller->ListeningPort());
        reader = std::thread([this] {
            std::array<char, 65536> piece{};
            try {
                while (socket->Read(piece) > 0) {
                }
            } catch (const SocketError&) {
                // The console dropped the peer: the lines after it were timed without one, and "dropped" says so.
            }
        });
        // Accepting the peer takes frames, so timing must not begin before the controller reports
        // a client.
        test::RunFramesUntil([&] { return controller->GetRemoteClient() != nullptr; });
    }
    ~ConsolePeer() {
        // Ends the reader's blocked Read; without it the join would wait for ever.
        socket->Shutdown();
        reader.join();
        DestroyImmediate(controller->GetGameObject());
    }

    // Members are initialised before the constructor's body, so the controller exists when the
    // settings and the first frame come.
    Handle<RemoteController> controller = GameObject::Create("Console")->AddComponent<RemoteController>();
    std::unique_ptr<TcpSocket> socket;
    std::thread reader;
};

void LogWithPeer(benchmark::State& state) {
    const test::TestApplication application;
    const ConsolePeer peer;
    for (auto _ : state) {
        WriterLog::AddLog(kLine);
    }
    state.counters["dropped"] = peer.controller->GetRemoteClient() == nullptr ? 1 : 0;
}

void LogAlone(benchmark::State& state) {
    const test::TestApplication application;
    for (auto _ : state) {
        WriterLog::AddLog(kLine);
    }
}

const bench::Comparison kConsole("devtools/console", 2, LogWithPeer, LogAlone);

}  // namespace
