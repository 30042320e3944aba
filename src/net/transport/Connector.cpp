/*
 * Resolves a host and connects to it on a thread of its own, then hands over a socket or an error.
 * The connector and its thread share an `Attempt`, so the connector can be disposed while the
 * thread is still busy. Disposal cancels the attempt, which silences its callback, and parks the
 * thread's future for a later join.
 */
#include "net/transport/Connector.h"

#include <chrono>
#include <mutex>
#include <vector>

#include "core/Debugger.h"

namespace BraskClient::Net {

using namespace engine;

namespace {

/// The resolver cannot be interrupted, so a thread that may be in it is joined later: at the latest when the program
/// ends.
void JoinWhenDone(std::future<void> thread) {
    static std::mutex mutex;
    static std::vector<std::future<void>> threads;

    const std::lock_guard lock(mutex);
    threads.push_back(std::move(thread));
    std::erase_if(threads, [](const std::future<void>& waiting) {
        // The destructor of a future from `std::async` blocks until its thread ends, so only
        // finished ones are erased here. The one just added goes too if it is already done.
        return waiting.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

}  // namespace

/// What the connect thread works on. It may outlive the connector.
class Connector::Attempt {
public:
    explicit Attempt(ConnectParams params) : m_params(std::move(params)) {}

    void Run() {
        std::unique_ptr<TcpSocket> socket;
        std::optional<NetError> failure;
        try {
            socket = Open();
        } catch (const SocketError& error) {
            // Socket errors keep their code, while other exceptions are reported with code 0.
            failure = NetError{error.Code(), error.what()};
        } catch (const std::exception& error) {
            failure = NetError{0, error.what()};
        }
        if (failure) {
            Debugger::LogError(failure->m_errorStr);
        }
        // The lock is held during the callback, so once `Cancel` has returned the callback can no
        // longer start or be running. `OnConnect` runs on the connect thread and must not dispose
        // the connector there, because `Cancel` would lock the same mutex again.
        const std::lock_guard lock(m_reportMutex);
        if (!m_isCancelled) {
            // Exactly one of the two has a value. After a cancel the socket is not handed over and
            // goes away with this function.
            m_params.OnConnect(std::move(socket), std::move(failure));
        }
    }

    void Cancel() {
        const std::lock_guard lock(m_reportMutex);
        m_isCancelled = true;
    }

private:
    std::unique_ptr<TcpSocket> Open() const {
        // `Resolve` knows nothing of a cancel, so the flag is tested on both sides of it. It is
        // atomic because these tests do not take the lock.
        CheckWanted("Connector");
        const std::string address = TcpSocket::Resolve(m_params.m_remote);
        CheckWanted("Connector.CompletedDnsReq");
        return TcpSocket::Connect(address, m_params.m_port, m_isCancelled);
    }

    void CheckWanted(std::string_view name) const {
        if (m_isCancelled) {
            throw Error("{} has been disposed.", name);
        }
    }

    const ConnectParams m_params;
    std::mutex m_reportMutex;
    std::atomic<bool> m_isCancelled = false;
};

Connector::Connector(ConnectParams params)
    : m_attempt(std::make_shared<Attempt>(std::move(params))),
      m_connectThread(std::async(std::launch::async, &Attempt::Run, m_attempt)) {}

void Connector::DisposeManaged() {
    // Cancelled before the future is given away, so that no callback reaches an owner that has let
    // go of the connector.
    m_attempt->Cancel();
    JoinWhenDone(std::move(m_connectThread));
}

}  // namespace BraskClient::Net
