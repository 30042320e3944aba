/*
 * Moves bytes over one TCP socket with a receiving and a sending thread. `Send` queues frames for
 * the send thread, and received bytes go straight to the owner's callback. Either thread leaves
 * its error in a field of its own and shuts the socket, which makes the other one end too.
 * `DoMainUpdate` collects these errors on the main thread and reports the loss when both are in.
 */
#include "net/transport/Connection.h"

#include <array>

#include "core/Debugger.h"

namespace BraskClient::Net {

using namespace engine;

namespace {

constexpr size_t kReceiveBufferSize = 8192;

}  // namespace

// The threads start inside the initializer list and use the other members at once, so they must
// stay the last members declared.
Connection::Connection(std::unique_ptr<TcpSocket> socket, std::function<void(std::string_view)> onReceive,
                       std::function<void()> onDisconnect)
    : m_tcpClient(std::move(socket)),
      m_onRecieve(std::move(onReceive)),
      m_onDisconnect(std::move(onDisconnect)),
      m_receiveThread([this] { RunToEnd(m_ReceiveError, [this] { ReceiveLoop(); }); }),
      m_sendThread([this] { RunToEnd(m_SendError, [this] { SendLoop(); }); }) {}

void Connection::Send(std::string allData) {
    // Empty data is dropped because an empty entry is kept for waking the send thread.
    if (!allData.empty()) {
        m_sendQueue.Enqueue(std::move(allData));
    }
}

void Connection::SendImmediately(std::string_view allData) {
    if (!Connected()) {
        return;
    }
    RunToEnd(m_SendError, [&] { Write(allData); });
    // An empty write makes the send thread notice the end, even when nothing else is ever sent.
    m_sendQueue.Enqueue(std::string());
}

void Connection::DoMainUpdate() {
    ReportEndedSide(m_ReceiveError, "receive ex:{0}");
    ReportEndedSide(m_SendError, "Send ex:{0}");
}

void Connection::DisposeManaged() {
    // The null entry wakes a send thread that waits on an empty queue, and the shutdown ends a
    // blocked read. Without both, the joins below could wait forever. The receive callback must
    // not dispose the connection, as its thread would then join itself.
    m_sendQueue.Enqueue(std::nullopt);
    m_tcpClient->Shutdown();
    m_receiveThread.join();
    m_sendThread.join();
}

void Connection::RunToEnd(Failure& failure, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& error) {
        const std::lock_guard lock(m_failureMutex);
        failure = error.what();
    }
    m_tcpClient->Shutdown();
}

void Connection::ReceiveLoop() {
    std::array<char, kReceiveBufferSize> buffer;
    while (!Disposed()) {
        const size_t count = m_tcpClient->Read(buffer);
        if (count == 0) {
            // A read of 0 bytes means that the peer has closed the stream. It is thrown as an
            // error so that the loss gets reported.
            throw Error("read 0 bytes from networkStream");
        }
        // The view points into the buffer that the next read overwrites, so the callback has to
        // copy what it keeps.
        m_onRecieve({buffer.data(), count});
        m_receivedBytes += static_cast<int64_t>(count);
    }
}

// Frames that were queued during the last write leave together in the next one.
void Connection::SendLoop() {
    std::string frames;
    while (true) {
        frames.clear();
        for (const std::optional<std::string>& entry : m_sendQueue.Dequeue()) {
            if (!entry) {
                // Frames gathered from the same batch before the null entry are not written.
                return;
            }
            frames += *entry;
        }
        Write(frames);
    }
}

void Connection::Write(std::string_view bytes) {
    // The send thread and a caller of `SendImmediately` can both be here; the lock keeps one frame
    // from landing inside another.
    const std::lock_guard lock(m_writeMutex);
    m_tcpClient->Write(bytes);
    m_sentBytes += std::ssize(bytes);
}

void Connection::ReportEndedSide(Failure& failure, std::string_view logLine) {
    std::unique_lock lock(m_failureMutex);
    // Taking the text out makes each failure count once. The lock is released before the callback
    // runs, so a thread that is just failing need not wait for it.
    const Failure text = std::exchange(failure, std::nullopt);
    lock.unlock();
    // Disposal shuts the socket itself, so the errors that follow from it are not reported.
    if (!text || Disposed()) {
        return;
    }
    Debugger::LogError(logLine, *text);
    Log::Info("Connection OnDisconnect Pre");
    // Falls from 2 to 1 with the first side and to 0 with the second. Both can happen within one
    // `DoMainUpdate`.
    if (--m_aliveThreadCount == 0) {
        m_onDisconnect();
        Log::Info("Connection OnDisconnect");
    }
}

}  // namespace BraskClient::Net
