#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Error.h"

namespace engine {

/// A failure of a socket or of the resolver, with the system's number for it.
class SocketError : public Error {
public:
    SocketError(int code, const std::string& message) : Error(message), m_code(code) {}

    int Code() const { return m_code; }

private:
    int m_code;
};

/// A connected TCP stream that blocks, and sends small writes at once. Failures throw `SocketError`.
/// One thread may read while another writes, and any may call `Shutdown`.
class TcpSocket {
public:
    /// A numeric address as it is, and the first address of a name. It cannot be interrupted.
    static std::string Resolve(const std::string& host);
    /// Waits as long as the system does, or until shortly after `isCancelled` turns true.
    static std::unique_ptr<TcpSocket> Connect(const std::string& address, int port,
                                              const std::atomic<bool>& isCancelled = false);

    /// Takes over the descriptor.
    explicit TcpSocket(int descriptor);
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    /// The peer's address and port, as "127.0.0.1:5000"; empty once it is gone.
    std::string PeerName() const;

    /// Waits for some bytes, and returns how many it gave; 0 at the end of the stream.
    size_t Read(std::span<char> buffer);
    /// Fills the buffer. False when the stream ends before that.
    bool ReadExactly(std::span<char> buffer);
    void Write(std::string_view bytes);
    /// Makes a write fail when the peer takes nothing for this long.
    void SetWriteTimeout(int seconds);

    /// Ends the stream both ways, and with it any read or write in progress.
    void Shutdown();
    bool IsOpen() const { return m_isOpen; }

private:
    const int m_descriptor;
    std::atomic<bool> m_isOpen = true;
};

/// Takes TCP connections, on the loopback address unless told another.
class TcpListener {
public:
    /// The system's own limit of connections waiting to be accepted.
    static constexpr int kDefaultBacklog = -1;

    /// Port 0 picks a free one. `address` is a numeric IPv4 address, "0.0.0.0" for all. Throws `SocketError` when the
    /// port is in use or the address is not one of this machine's.
    explicit TcpListener(int port = 0, const std::string& address = "127.0.0.1", int backlog = kDefaultBacklog);
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    int Port() const { return m_port; }
    /// The address it is bound to, read back from the socket.
    std::string Address() const;

    /// Waits for the next connection. Null after `Shutdown`, which any thread may call.
    std::unique_ptr<TcpSocket> Accept();
    void Shutdown();

private:
    int m_descriptor = -1;
    int m_port = 0;
    std::atomic<bool> m_isOpen = true;
};

}  // namespace engine
