#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "core/lifetime/DisposableObject.h"
#include "engine/base/TcpSocket.h"
#include "net/transport/BlockQueue.h"

namespace BraskClient::Net {

/// A connected socket, with a thread that receives and one that sends. The side that fails first shuts the socket, and
/// the owner hears of the loss once the other has failed too. Any thread may send, and frames never interleave.
class Connection final : public DisposableObject {
public:
    /// `onReceive` runs on the receive thread, and what it throws is a receive failure.
    /// `onDisconnect` runs in `DoMainUpdate`.
    Connection(std::unique_ptr<engine::TcpSocket> socket, std::function<void(std::string_view)> onReceive,
               std::function<void()> onDisconnect);
    ~Connection() override { Dispose(); }

    /// Queues a whole frame.
    void Send(std::string allData);
    /// Writes a whole frame on the caller's thread, and then ends the connection.
    void SendImmediately(std::string_view allData);
    /// Reports the failures of the two sides, on the main thread.
    void DoMainUpdate();

    bool Connected() const { return m_tcpClient->IsOpen(); }
    int64_t SentBytes() const { return m_sentBytes; }
    int64_t ReceivedBytes() const { return m_receivedBytes; }

private:
    using Failure = std::optional<std::string>;

    void DisposeManaged() override;

    /// Keeps what `work` throws in `failure`, and shuts the socket however it ends.
    void RunToEnd(Failure& failure, const std::function<void()>& work);
    void ReceiveLoop();
    void SendLoop();
    void Write(std::string_view bytes);
    void ReportEndedSide(Failure& failure, std::string_view logLine);

    const std::unique_ptr<engine::TcpSocket> m_tcpClient;
    const std::function<void(std::string_view)> m_onRecieve;
    const std::function<void()> m_onDisconnect;

    /// An entry without a value stops the send thread.
    BlockQueue<std::optional<std::string>> m_sendQueue;
    std::mutex m_writeMutex;
    std::atomic<int64_t> m_sentBytes = 0;
    std::atomic<int64_t> m_receivedBytes = 0;

    std::mutex m_failureMutex;
    Failure m_ReceiveError;
    Failure m_SendError;
    int m_aliveThreadCount = 2;

    std::thread m_receiveThread;
    std::thread m_sendThread;
};

}  // namespace BraskClient::Net
