#pragma once

#include "core/log/WriterLog.h"
#include "engine/base/TcpSocket.h"
#include "engine/scene/Behaviour.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace BraskClient {

/// A developer console: a desktop tool sends Lua text that runs in the main Lua state, one command a frame, watches
/// the file log's lines as they are written, and pulls the current log. A command is what came since the last one, up
/// to a read that ends with the marker "--0\n", which is a Lua comment. One peer is served at a time.
/// It listens, once a game manager with a version type exists, on the loopback address unless the setting
/// "devtools.consoleAddress" names another (a desktop tool reaches a phone through a port forward), on
/// "devtools.consolePort" (59876).
class RemoteController : public engine::Behaviour {
    BRASK_CLASS(RemoteController, engine::Behaviour)

public:
    static constexpr std::string_view EndFlg = "--0\n";
    static constexpr std::string_view PullClientLog = "PullClientLog--0\n";

    /// The connected peer. Received on the listener thread; sent to by a thread of its own, so that neither the frame
    /// nor a thread that logs waits for a peer that reads slowly. A peer that lets too much wait is dropped.
    class RemoteClient {
    public:
        explicit RemoteClient(std::unique_ptr<engine::TcpSocket> connection);
        ~RemoteClient();
        RemoteClient(const RemoteClient&) = delete;
        RemoteClient& operator=(const RemoteClient&) = delete;

        /// The receiving loop: returns once the peer has gone, broke a bound or was dropped.
        void BlockProcress();
        /// Runs at most one waiting command. Main thread.
        void EngineUpdate();
        /// The commands received and not yet run. Any thread.
        size_t WaitingCommands() const;
        /// Queues the text for the peer. Any thread.
        void Send(std::string_view text);
        /// The current log file's bytes; none when it does not exist.
        std::optional<std::string> ReadClientLog() const;
        /// Stops the log lines, closes the connection and waits for the sending thread. A second call does nothing.
        void Dispose();

    private:
        /// Log lines are bounded, replies are not. It does not log, as it runs inside the file log's listener.
        void Queue(std::string_view text, bool isBounded);
        void RunCommand(const std::string& command);
        void SendPulledLog();
        void WriteQueued();
        void Drop();

        std::unique_ptr<engine::TcpSocket> m_client;
        /// Both name `m_client`'s stream: the listener thread reads, the sending thread writes.
        engine::TcpSocket& m_readS;
        engine::TcpSocket& m_writeS;

        mutable std::mutex m_queueMutex;
        std::deque<std::string> s_queue;

        std::mutex m_sendMutex;
        std::condition_variable m_sendReady;
        /// What waits to be written, one text after another.
        std::string m_pending;
        const size_t m_maxQueuedBytes;
        bool m_isClosing = false;
        std::atomic<bool> m_wasDropped = false;
        std::thread m_writeThread;

        std::optional<WriterLog::OnLog> m_onLog;
        std::atomic<bool> m_isDisposed = false;
    };

    /// The port listened on; 0 before.
    int ListeningPort() const;
    /// Read back from the socket; empty before.
    std::string ListeningAddress() const;
    /// The connected peer, or null.
    std::shared_ptr<RemoteClient> GetRemoteClient() const;

    void Initialize();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void WorkThread();

    std::unique_ptr<engine::TcpListener> m_listener;
    std::thread m_thread;
    mutable std::mutex m_clientMutex;
    std::shared_ptr<RemoteClient> m_remoteClient;
    bool m_initialized = false;
};

}  // namespace BraskClient
