/*
 * Wraps blocking TCP sockets, for both the connecting and the accepting side. `Connect` looks up a
 * numeric address, connects without blocking so that it can be cancelled, then hands back a
 * blocking stream; `Accept` makes the same kind of stream from an incoming connection. In both
 * classes `Shutdown` clears an atomic flag and shuts the socket down, which wakes a blocked
 * thread, while the destructor closes the descriptor. An object must therefore outlive the threads
 * that use it.
 */
#include "engine/base/TcpSocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

constexpr int kHighestPort = 65535;
// About the longest that a cancelled connect goes unnoticed.
constexpr int kCancelCheckMilliseconds = 20;

using Addresses = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

SocketError Failure(int code, std::string_view action) {
    return {code, fmt::format("Cannot {}: {}.", action, std::generic_category().message(code))};
}

// The resolver has error numbers of its own, apart from `errno`, hence `gai_strerror` here instead
// of `Failure`. With `AI_NUMERICHOST` a name is refused rather than looked up, so the call does
// not wait on a name server.
Addresses LookUp(const std::string& host, int port, int flags) {
    if (port < 0 || port > kHighestPort) {
        throw Error("A port lies between 0 and {}, and {} does not.", kHighestPort, port);
    }
    const addrinfo hints = {.ai_flags = flags, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (const int code = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found)) {
        throw SocketError(code, fmt::format("Cannot resolve \"{}\": {}.", host, gai_strerror(code)));
    }
    return {found, freeaddrinfo};
}

// Close-on-exec keeps programs started by this process from inheriting the socket.
int OpenSocket(int family, int flags) {
    const int descriptor = socket(family, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
    if (descriptor < 0) {
        throw Failure(errno, "make a socket");
    }
    return descriptor;
}

// The size passed on is that of `T`, so the value must have the very type the option expects: an
// int for `TCP_NODELAY`, a `timeval` for `SO_SNDTIMEO`.
template <class T>
void SetOption(int descriptor, int level, int option, const T& value) {
    setsockopt(descriptor, level, option, &value, sizeof(value));
}

/// Returns the error number of a connect in progress; 0 on success.
int AwaitConnect(int descriptor, const std::atomic<bool>& isCancelled) {
    pollfd writable = {.fd = descriptor, .events = POLLOUT};
    for (int ready = 0; ready <= 0;) {
        ready = poll(&writable, 1, kCancelCheckMilliseconds);
        // Only a signal ends a wait early for another try; any other failure would end every one.
        if (ready < 0 && errno != EINTR) {
            return errno;
        }
        // Looked at only when the socket is not ready, so a connect that has finished wins over a
        // late cancel.
        if (ready <= 0 && isCancelled) {
            return ECANCELED;
        }
    }
    int code = 0;
    socklen_t size = sizeof(code);
    // A failed connect makes the socket ready as well, so readiness alone proves nothing; a
    // refused one, for example, leaves `ECONNREFUSED` here.
    return getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &code, &size) == 0 ? code : errno;
}

}  // namespace

std::string TcpSocket::Resolve(const std::string& host) {
    const Addresses found = LookUp(host, 0, 0);
    char numeric[NI_MAXHOST] = {};
    getnameinfo(found->ai_addr, found->ai_addrlen, numeric, sizeof(numeric), nullptr, 0, NI_NUMERICHOST);
    return numeric;
}

std::unique_ptr<TcpSocket> TcpSocket::Connect(const std::string& address, int port,
                                              const std::atomic<bool>& isCancelled) {
    const Addresses peer = LookUp(address, port, AI_NUMERICHOST);
    const int descriptor = OpenSocket(peer->ai_family, SOCK_NONBLOCK);
    // Owns the descriptor from here on, so the throw below closes it.
    auto stream = std::make_unique<TcpSocket>(descriptor);

    int code = connect(descriptor, peer->ai_addr, peer->ai_addrlen) == 0 ? 0 : errno;
    if (code == EINPROGRESS) {
        code = AwaitConnect(descriptor, isCancelled);
    }
    if (code != 0) {
        throw Failure(code, fmt::format("connect to {} on port {}", address, port));
    }
    // Back to blocking, because `Read` and `Write` would take the `EAGAIN` of a non-blocking
    // socket for a failure.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return stream;
}

TcpSocket::TcpSocket(int descriptor) : m_descriptor(descriptor) {
    SetOption(m_descriptor, IPPROTO_TCP, TCP_NODELAY, 1);
}

TcpSocket::~TcpSocket() {
    close(m_descriptor);
}

std::string TcpSocket::PeerName() const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (getpeername(m_descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return {};
    }
    char host[NI_MAXHOST];
    char port[NI_MAXSERV];
    if (getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof(host), port, sizeof(port),
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        return {};
    }
    return std::string(host) + ":" + port;
}

// After `Shutdown` this returns 0, like the end of the stream. An empty buffer can give 0 too, so
// pass one with room.
size_t TcpSocket::Read(std::span<char> buffer) {
    while (m_isOpen) {
        const ssize_t count = recv(m_descriptor, buffer.data(), buffer.size(), 0);
        if (count >= 0) {
            return static_cast<size_t>(count);
        }
        if (errno != EINTR) {
            throw Failure(errno, "read from the connection");
        }
    }
    return 0;
}

// If 10 bytes are wanted and 4 arrive, the next round asks for the remaining 6. On false, the
// bytes that did arrive are in the buffer and gone from the stream.
bool TcpSocket::ReadExactly(std::span<char> buffer) {
    while (!buffer.empty()) {
        const size_t count = Read(buffer);
        if (count == 0) {
            return false;
        }
        buffer = buffer.subspan(count);
    }
    return true;
}

void TcpSocket::Write(std::string_view bytes) {
    if (!m_isOpen) {
        throw Failure(EPIPE, "write to the connection");
    }
    while (!bytes.empty()) {
        // Without `MSG_NOSIGNAL`, writing to a peer that has gone would raise `SIGPIPE`, which by
        // default ends the process. The call may take just part of the bytes, hence the loop; when
        // it throws, some may already have been sent.
        const ssize_t count = send(m_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count >= 0) {
            bytes.remove_prefix(static_cast<size_t>(count));
        } else if (errno != EINTR) {
            throw Failure(errno, "write to the connection");
        }
    }
}

// The limit applies to each `send`, not to a whole `Write`, and 0 means no limit. Running out
// shows up as `EAGAIN`, which `Write` throws.
void TcpSocket::SetWriteTimeout(int seconds) {
    SetOption(m_descriptor, SOL_SOCKET, SO_SNDTIMEO, timeval{.tv_sec = seconds});
}

// The descriptor stays open, so that its number cannot be reused under a thread that is about to read.
void TcpSocket::Shutdown() {
    if (m_isOpen.exchange(false)) {
        shutdown(m_descriptor, SHUT_RDWR);
    }
}

TcpListener::TcpListener(int port, const std::string& address, int backlog) {
    const Addresses loopback = LookUp(address, port, AI_NUMERICHOST);
    m_descriptor = OpenSocket(AF_INET, 0);
    // Lets a restarted program bind its port while old connections on it are still in `TIME_WAIT`.
    SetOption(m_descriptor, SOL_SOCKET, SO_REUSEADDR, 1);

    sockaddr_in bound = {};
    socklen_t size = sizeof(bound);
    if (bind(m_descriptor, loopback->ai_addr, loopback->ai_addrlen) != 0 ||
        listen(m_descriptor, backlog < 0 ? SOMAXCONN : backlog) != 0 ||
        getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&bound), &size) != 0) {
        // Saved first, since `close` may change `errno`. The closing is done by hand because a
        // constructor that throws does not get its destructor run.
        const int code = errno;
        close(m_descriptor);
        throw Failure(code, fmt::format("listen on port {}", port));
    }
    // Read back from the socket, so that a request for port 0 yields the port the system picked.
    m_port = ntohs(bound.sin_port);
}

std::string TcpListener::Address() const {
    sockaddr_in bound = {};
    socklen_t size = sizeof(bound);
    char host[NI_MAXHOST];
    if (getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&bound), &size) != 0 ||
        getnameinfo(reinterpret_cast<sockaddr*>(&bound), size, host, sizeof(host), nullptr, 0, NI_NUMERICHOST) != 0) {
        return {};
    }
    return host;
}

TcpListener::~TcpListener() {
    close(m_descriptor);
}

std::unique_ptr<TcpSocket> TcpListener::Accept() {
    while (m_isOpen) {
        const int descriptor = accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC);
        if (descriptor >= 0) {
            return std::make_unique<TcpSocket>(descriptor);
        }
        // A signal, or a peer that gave up while queued, is no reason to stop accepting. Once the
        // flag is cleared, any error ends the loop with null.
        if (m_isOpen && errno != EINTR && errno != ECONNABORTED) {
            throw Failure(errno, "accept a connection");
        }
    }
    return nullptr;
}

void TcpListener::Shutdown() {
    // Must come before the `shutdown`: a thread woken in `Accept` checks the flag, and would throw
    // if it still read true.
    m_isOpen = false;
    shutdown(m_descriptor, SHUT_RDWR);
}

}  // namespace engine
