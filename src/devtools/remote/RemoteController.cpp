#include "devtools/remote/RemoteController.h"

#include "core/GameState.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "lua/LuaScriptMgr.h"

#include <fmt/format.h>

#include <array>

namespace BraskClient {

using namespace engine;

namespace {

constexpr int kDefaultPort = 59876;
constexpr size_t kReadSize = 4096;
/// A command that grows beyond this without its marker breaks the connection. "devtools.consoleMaxBytes" changes it.
constexpr int kDefaultMaxCommandBytes = 4 << 20;
/// Log lines that wait beyond this for a peer that reads too slowly drop it. "devtools.consoleMaxQueuedBytes".
constexpr int kDefaultMaxQueuedBytes = 8 << 20;

size_t Bound(std::string_view key, int fallback) {
    return static_cast<size_t>(std::max(1, Settings::GetInt(key, fallback)));
}

}  // namespace

RemoteController::RemoteClient::RemoteClient(std::unique_ptr<TcpSocket> connection)
    : m_client(std::move(connection)),
      m_readS(*m_client),
      m_writeS(*m_client),
      m_maxQueuedBytes(Bound("devtools.consoleMaxQueuedBytes", kDefaultMaxQueuedBytes)) {
    m_writeThread = std::thread([this] { WriteQueued(); });
    m_onLog.emplace([this](std::string_view entry) { Queue(entry, true); });
}

RemoteController::RemoteClient::~RemoteClient() {
    Dispose();
}

void RemoteController::RemoteClient::BlockProcress() {
    const std::string peer = m_readS.PeerName();
    const size_t maxBytes = Bound("devtools.consoleMaxBytes", kDefaultMaxCommandBytes);
    // Bytes wait whole until the marker, so that a character split between two reads stays one character.
    std::string text;
    std::array<char, kReadSize> piece{};
    try {
        while (m_readS.IsOpen()) {
            const size_t count = m_readS.Read(piece);
            if (count == 0) {
                break;
            }
            text.append(piece.data(), count);
            if (text.ends_with(EndFlg)) {
                const std::lock_guard lock(m_queueMutex);
                s_queue.push_back(Text::Sanitize(text));
                text.clear();
            } else if (text.size() > maxBytes) {
                Log::Error(fmt::format("RemoteController: {} sent {} bytes without \"--0\", more than the {} allowed",
                                       peer, text.size(), maxBytes));
                return;
            }
        }
    } catch (const std::exception& error) {
        if (!m_wasDropped) {
            Log::Error(fmt::format("RemoteController: {}", error.what()));
            return;
        }
    }
    if (m_wasDropped) {
        Log::Warning(fmt::format("RemoteController: {} dropped, as it did not read what it was sent", peer));
        return;
    }
    Log::Info(peer + " closed");
}

size_t RemoteController::RemoteClient::WaitingCommands() const {
    const std::lock_guard lock(m_queueMutex);
    return s_queue.size();
}

void RemoteController::RemoteClient::EngineUpdate() {
    std::optional<std::string> command;
    {
        const std::lock_guard lock(m_queueMutex);
        if (m_isDisposed || s_queue.empty()) {
            return;
        }
        command = std::move(s_queue.front());
        s_queue.pop_front();
    }
    try {
        RunCommand(*command);
    } catch (const std::exception& error) {
        Log::Error(fmt::format("RemoteController: {}", error.what()));
        Send(error.what());
    }
}

void RemoteController::RemoteClient::RunCommand(const std::string& command) {
    if (command == PullClientLog) {
        SendPulledLog();
        return;
    }
    LuaScriptMgr* const host = LuaScriptMgr::Instance();
    if (!host || !host->lua()) {
        return;
    }
    host->lua()->DoString(command, "LuaState");
}

void RemoteController::RemoteClient::SendPulledLog() {
    Send("------------- Begin Client Log --------------\n");
    if (const std::optional<std::string> log = ReadClientLog()) {
        Send(*log);
    } else {
        Send(Format("client log file '{0}' is not exist\n", WriterLog::Outpath()));
    }
    Send("------------- End Client Log --------------\n");
}

std::optional<std::string> RemoteController::RemoteClient::ReadClientLog() const {
    WriterLog::Flush();
    const std::string path = WriterLog::Outpath();
    if (!Files::Exists(path)) {
        return std::nullopt;
    }
    return Files::Read(path);
}

void RemoteController::RemoteClient::Send(std::string_view text) {
    Queue(text, false);
}

void RemoteController::RemoteClient::Queue(std::string_view text, bool isBounded) {
    if (text.empty()) {
        return;
    }
    const std::lock_guard lock(m_sendMutex);
    if (m_isClosing) {
        return;
    }
    if (isBounded && m_pending.size() + text.size() > m_maxQueuedBytes) {
        Drop();
        return;
    }
    const bool wasEmpty = m_pending.empty();
    m_pending.append(text);
    if (wasEmpty) {
        m_sendReady.notify_one();
    }
}

/// Holds `m_sendMutex`. Ends the stream, which ends the receiving loop, and with it this client.
void RemoteController::RemoteClient::Drop() {
    m_wasDropped = true;
    m_isClosing = true;
    m_pending.clear();
    m_client->Shutdown();
    m_sendReady.notify_one();
}

void RemoteController::RemoteClient::WriteQueued() {
    std::unique_lock lock(m_sendMutex);
    std::string batch;
    while (true) {
        m_sendReady.wait(lock, [this] { return m_isClosing || !m_pending.empty(); });
        if (m_isClosing) {
            return;
        }
        // All that waits goes in one write, so that a peer takes lines as fast as they are logged.
        batch.clear();
        batch.swap(m_pending);
        lock.unlock();
        bool isWritten = true;
        try {
            m_writeS.Write(batch);
        } catch (const std::exception& error) {
            isWritten = false;
            if (!m_wasDropped) {
                Log::Error(fmt::format("RemoteController could not send: {}", error.what()));
            }
        }
        lock.lock();
        if (!isWritten) {
            Drop();
            return;
        }
    }
}

void RemoteController::RemoteClient::Dispose() {
    if (m_isDisposed.exchange(true)) {
        return;
    }
    m_onLog.reset();
    {
        const std::lock_guard lock(m_sendMutex);
        m_isClosing = true;
        m_sendReady.notify_one();
    }
    m_client->Shutdown();
    if (m_writeThread.joinable()) {
        m_writeThread.join();
    }
}

void RemoteController::Update() {
    if (!m_initialized) {
        Initialize();
    }
    if (const std::shared_ptr<RemoteClient> client = GetRemoteClient()) {
        client->EngineUpdate();
    }
}

void RemoteController::Initialize() {
    if (m_initialized || !GameState::GameManager || GameState::CurVersionType.empty()) {
        return;
    }
    // A port that cannot be opened leaves the console off for the component's life.
    m_initialized = true;
    try {
        m_listener = std::make_unique<TcpListener>(Settings::GetInt("devtools.consolePort", kDefaultPort),
                                                   Settings::GetString("devtools.consoleAddress", "127.0.0.1"));
    } catch (const std::exception& error) {
        Log::Error(fmt::format("RemoteController could not listen: {}", error.what()));
        return;
    }
    m_thread = std::thread([this] { WorkThread(); });
}

void RemoteController::WorkThread() {
    try {
        while (std::unique_ptr<TcpSocket> connection = m_listener->Accept()) {
            auto client = std::make_shared<RemoteClient>(std::move(connection));
            {
                const std::lock_guard lock(m_clientMutex);
                m_remoteClient = client;
            }
            client->BlockProcress();
            {
                const std::lock_guard lock(m_clientMutex);
                m_remoteClient.reset();
            }
            client->Dispose();
        }
    } catch (const std::exception& error) {
        Log::Error(fmt::format("RemoteController: {}", error.what()));
    }
}

int RemoteController::ListeningPort() const {
    return m_listener ? m_listener->Port() : 0;
}

std::string RemoteController::ListeningAddress() const {
    return m_listener ? m_listener->Address() : std::string();
}

std::shared_ptr<RemoteController::RemoteClient> RemoteController::GetRemoteClient() const {
    const std::lock_guard lock(m_clientMutex);
    return m_remoteClient;
}

void RemoteController::OnDestroy() {
    if (const std::shared_ptr<RemoteClient> client = GetRemoteClient()) {
        client->Dispose();
    }
    if (m_listener) {
        m_listener->Shutdown();
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
    m_listener.reset();
}

void RemoteController::Describe(ClassBuilder<RemoteController>& type) {
    type.Property(
            "EndFlg", +[] { return std::string(EndFlg); }, Scripted)
        .Property(
            "PullClientLog", +[] { return std::string(PullClientLog); }, Scripted)
        .Field("m_initialized", &RemoteController::m_initialized, Scripted)
        .Method("Initialize", &RemoteController::Initialize, Scripted)
        .Property("ListeningPort", &RemoteController::ListeningPort, Scripted);
}

}  // namespace BraskClient
