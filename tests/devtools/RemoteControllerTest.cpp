#include "devtools/remote/RemoteController.h"

#include "core/GameState.h"
#include "core/log/WriterLog.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Settings.h"
#include "engine/base/Stopwatch.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/content/support/Waiting.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace engine;
using BraskClient::RemoteController;

namespace {

/// A desktop tool: writes by hand and keeps all that the console sends, read on a thread of its own.
class Peer {
public:
    explicit Peer(int port, bool isReading = true) : m_socket(TcpSocket::Connect("127.0.0.1", port)) {
        if (isReading) {
            m_reader = std::thread([this] { ReadAll(); });
        }
    }
    ~Peer() {
        m_socket->Shutdown();
        if (m_reader.joinable()) {
            m_reader.join();
        }
    }

    void Write(std::string_view bytes) { m_socket->Write(bytes); }
    void Close() { m_socket->Shutdown(); }
    std::string Received() const {
        const std::lock_guard lock(m_mutex);
        return m_received;
    }
    bool HasReceived(std::string_view text) const { return Received().find(text) != std::string::npos; }

private:
    void ReadAll() {
        std::array<char, 4096> piece{};
        try {
            while (const size_t count = m_socket->Read(piece)) {
                const std::lock_guard lock(m_mutex);
                m_received.append(piece.data(), count);
            }
        } catch (const SocketError&) {
        }
    }

    std::unique_ptr<TcpSocket> m_socket;
    mutable std::mutex m_mutex;
    std::string m_received;
    std::thread m_reader;
};

class RemoteControllerTest : public test::FreshSceneTest {
protected:
    RemoteControllerTest() {
        Settings::Set("devtools.consolePort", 0);
        controller = GameObject::Create("Tools")->AddComponent<RemoteController>();
        BraskClient::GameState::GameManager = controller;
        BraskClient::GameState::CurVersionType = "dev";
        FrameLoop::RunFrame(1.0 / 60);
    }

    ~RemoteControllerTest() override { DestroyImmediate(controller->GetGameObject()); }

    int Port() const { return controller->ListeningPort(); }
    void WaitForPeer() {
        test::RunFramesUntil([&] { return controller->GetRemoteClient() != nullptr; });
    }
    void WaitUntilNoPeer() {
        test::RunFramesUntil([&] { return controller->GetRemoteClient() == nullptr; });
    }

    test::LuaHost lua{"Ran = {}"};
    Handle<RemoteController> controller;
};

TEST_F(RemoteControllerTest, ListensOnLoopbackOnceAGameManagerWithAVersionExists) {
    EXPECT_NE(Port(), 0);
    EXPECT_EQ(controller->ListeningAddress(), "127.0.0.1");

    const Handle<RemoteController> early = GameObject::Create("Early")->AddComponent<RemoteController>();
    BraskClient::GameState::CurVersionType.clear();
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_EQ(early->ListeningPort(), 0);
    BraskClient::GameState::CurVersionType = "dev";
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_NE(early->ListeningPort(), 0);
    DestroyImmediate(early->GetGameObject());
}

TEST_F(RemoteControllerTest, RunsACommandOnlyOnceItsMarkerEndsARead) {
    Peer peer(Port());
    WaitForPeer();
    // "中" is three bytes; the first read ends inside it.
    const std::string chinese = "table.insert(Ran, '中文')--0\n";
    peer.Write(chinese.substr(0, 21));
    FrameLoop::RunFrame(1.0 / 60);
    peer.Write(chinese.substr(21));
    test::RunFramesUntil([&] { return lua.Eval<int>("#Ran") == 1; });
    EXPECT_EQ(lua.Eval<std::string>("Ran[1]"), "中文");

    // Two commands in one read are one chunk; a marker that a read splits, or that text follows, waits.
    peer.Write("table.insert(Ran, 'a')--0\ntable.insert(Ran, 'b')--0\n");
    test::RunFramesUntil([&] { return lua.Eval<int>("#Ran") == 3; });
    peer.Write("table.insert(Ran, 'c')--");
    for (int frame = 0; frame < 5; ++frame) {
        FrameLoop::RunFrame(1.0 / 60);
    }
    peer.Write("0\n table.insert(Ran, 'd')");
    for (int frame = 0; frame < 5; ++frame) {
        FrameLoop::RunFrame(1.0 / 60);
    }
    EXPECT_EQ(lua.Eval<int>("#Ran"), 3);
    peer.Write("--0\n");
    test::RunFramesUntil([&] { return lua.Eval<int>("#Ran") == 5; });
    EXPECT_EQ(lua.Eval<std::string>("table.concat(Ran, ',')"), "中文,a,b,c,d");
}

// Three commands wait before a frame runs; each came in a read of its own, as one read would make them one chunk.
TEST_F(RemoteControllerTest, ABurstRunsOneCommandAFrame) {
    Peer peer(Port());
    WaitForPeer();
    const std::shared_ptr<RemoteController::RemoteClient> client = controller->GetRemoteClient();
    for (int command = 1; command <= 3; ++command) {
        peer.Write(Format("table.insert(Ran, {0})--0\n", command));
        // The next is written only once the listener has taken this one, whenever a busy machine lets it run.
        for (const Stopwatch watch; client->WaitingCommands() < static_cast<size_t>(command);) {
            ASSERT_LT(watch.Seconds(), 60) << "command " << command << " never arrived";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::vector<int> ran;
    for (int frame = 0; frame < 4; ++frame) {
        FrameLoop::RunFrame(1.0 / 60);
        ran.push_back(lua.Eval<int>("#Ran"));
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(lua.Eval<std::string>("table.concat(Ran, ',')"), "1,2,3");
}

TEST_F(RemoteControllerTest, ErrorsGoBackToThePeerAndThePullSendsTheLog) {
    const test::LogCapture log;
    Peer peer(Port());
    WaitForPeer();
    peer.Write("local x = = 1--0\n");
    test::RunFramesUntil([&] { return peer.HasReceived("LuaState"); });
    EXPECT_TRUE(peer.HasReceived("unexpected symbol")) << peer.Received();
    peer.Write("local function Deep() error('boom') end Deep()--0\n");
    test::RunFramesUntil([&] { return peer.HasReceived("boom"); });
    test::RunFramesUntil([&] { return peer.HasReceived("in function 'Deep'"); });

    // The pull only when it stands alone; with text before it, it is Lua, and fails.
    peer.Write("print(1) PullClientLog--0\n");
    test::RunFramesUntil([&] { return peer.HasReceived("'=' expected"); });
    EXPECT_FALSE(peer.HasReceived("Begin Client Log"));

    WriterLog::AddLog("a line in the file");
    peer.Write(std::string(RemoteController::PullClientLog));
    test::RunFramesUntil([&] { return peer.HasReceived("------------- End Client Log --------------\n"); });
    const std::string received = peer.Received();
    const size_t begin = received.find("------------- Begin Client Log --------------\n");
    ASSERT_NE(begin, std::string::npos);
    EXPECT_NE(received.find("Log\ta line in the file", begin), std::string::npos) << received;
    EXPECT_TRUE(log.Contains("unexpected symbol"));
}

TEST_F(RemoteControllerTest, APullWithoutALogFileSaysSo) {
    Peer peer(Port());
    WaitForPeer();
    WriterLog::Flush();
    Files::Remove(WriterLog::Outpath());
    peer.Write(std::string(RemoteController::PullClientLog));
    test::RunFramesUntil([&] { return peer.HasReceived("End Client Log"); });
    EXPECT_EQ(peer.Received(), "------------- Begin Client Log --------------\nclient log file '" +
                                   WriterLog::Outpath() +
                                   "' is not exist\n------------- End Client Log --------------\n");
}

TEST_F(RemoteControllerTest, LinesLoggedOnAWorkerReachThePeer) {
    Peer peer(Port());
    WaitForPeer();
    std::thread([] { WriterLog::AddLog("from a worker", LogType::Warning); }).join();
    test::RunFramesUntil([&] { return peer.HasReceived("from a worker"); });
    EXPECT_TRUE(peer.HasReceived("Warn\t")) << peer.Received();
}

TEST_F(RemoteControllerTest, CommandsLeftWhenThePeerGoesDoNotRunAndTheNextPeerWaitsItsTurn) {
    auto first = std::make_unique<Peer>(Port());
    WaitForPeer();
    Peer second(Port());
    second.Write("table.insert(Ran, 'second')--0\n");
    for (int frame = 0; frame < 5; ++frame) {
        FrameLoop::RunFrame(1.0 / 60);
    }
    EXPECT_EQ(lua.Eval<int>("#Ran"), 0);

    // Without frames in between, the first peer's commands are still queued when it goes.
    const std::shared_ptr<RemoteController::RemoteClient> firstClient = controller->GetRemoteClient();
    first->Write("table.insert(Ran, 'first')--0\n");
    first->Write("table.insert(Ran, 'first')--0\n");
    first.reset();
    while (controller->GetRemoteClient() == firstClient) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    test::RunFramesUntil([&] { return lua.Eval<int>("#Ran") == 1; });
    EXPECT_EQ(lua.Eval<std::string>("Ran[1]"), "second");
}

TEST_F(RemoteControllerTest, APeerThatStopsReadingIsDroppedAndLoggingGoesOn) {
    Settings::Set("devtools.consoleMaxQueuedBytes", 1 << 20);
    const test::LogCapture log;
    const Peer peer(Port(), false);
    WaitForPeer();
    // Far more than the sockets hold: were lines written as they are logged, this would wait for ever.
    const std::string line(1000, 'x');
    for (int count = 0; count < 20000; ++count) {
        WriterLog::AddLog(line);
    }
    WaitUntilNoPeer();
    EXPECT_TRUE(log.Contains("dropped, as it did not read")) << log.Text();
    Settings::Set("devtools.consoleMaxQueuedBytes", 8 << 20);
}

TEST_F(RemoteControllerTest, ACommandBeyondTheBoundBreaksTheConnection) {
    Settings::Set("devtools.consoleMaxBytes", 10000);
    const test::LogCapture log;
    Peer peer(Port());
    WaitForPeer();
    peer.Write(std::string(20000, ' '));
    WaitUntilNoPeer();
    EXPECT_TRUE(log.Contains("without \"--0\"")) << log.Text();
    Settings::Set("devtools.consoleMaxBytes", 4 << 20);
}

}  // namespace
