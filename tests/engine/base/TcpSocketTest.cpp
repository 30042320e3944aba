/*
 * Makes poll fail on one thread to check that a connect reports the failure of its wait instead of
 * retrying until cancelled.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "engine/base/TcpSocket.h"

namespace {

/// When set, the polls of this thread fail with it, as they would with the system out of memory.
thread_local int t_pollError = 0;

}  // namespace

// Defined in the program itself, this is found before the C library's poll.
extern "C" int poll(pollfd* descriptors, nfds_t count, int timeout) {
    if (t_pollError != 0) {
        errno = t_pollError;
        return -1;
    }
    using Poll = int (*)(pollfd*, nfds_t, int);
    // RTLD_NEXT skips this definition and finds the system's.
    static const auto system = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "poll"));
    return system(descriptors, count, timeout);
}

namespace {

using namespace engine;

TEST(TcpSocket, AConnectWhoseWaitFailsEndsWithThatFailure) {
    const TcpListener listener;
    std::atomic<bool> isCancelled = false;
    std::jthread canceller([&](const std::stop_token& stop) {
        // After about two seconds this cancels a connect that keeps waiting, so the test fails
        // instead of hanging.
        for (int tick = 0; tick < 100 && !stop.stop_requested(); ++tick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        isCancelled = true;
    });
    t_pollError = ENOMEM;
    int code = 0;
    try {
        TcpSocket::Connect("127.0.0.1", listener.Port(), isCancelled);
    } catch (const SocketError& error) {
        code = error.Code();
    }
    t_pollError = 0;
    EXPECT_EQ(code, ENOMEM) << "not waiting to be cancelled";
    EXPECT_FALSE(isCancelled);
}

}  // namespace
