/*
 * Checks the buffer cache by marking the buffers it gets back, and the connector by leaving its
 * connect pending on a loopback listener, where the callback must stay silent after Dispose.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/transport/Connector.h"
#include "net/wire/MemCache.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace BraskClient::Net;
using namespace engine;

TEST(MemCache, ReusesPowersOfTwoAndTrimsHalf) {
    const test::FreshScene fresh;
    EXPECT_EQ(MemCache::Get(100).size(), 128u);
    EXPECT_EQ(MemCache::Get(128).size(), 128u);
    // A buffer of 100 is no power of two, and handing it in must do no harm to the later counts.
    MemCache::Recycle(std::vector<char>(100, 'x'));
    for (int i = 0; i < 5; ++i) {
        MemCache::Recycle(std::vector<char>(4, 'x'));
    }
    // Five buffers of 4 are held here, and trimming drops two and keeps three, so the odd one
    // stays.
    MemCache::Reduce();

    std::string firstBytes;
    for (int i = 0; i < 4; ++i) {
        // Get(3) rounds up to 4. A recycled buffer still starts with 'x', a new one with zero.
        firstBytes += MemCache::Get(3).front() ? "reused " : "new";
    }
    EXPECT_EQ(firstBytes, "reused reused reused new");
}

TEST(Connector, DisposingNeitherWaitsForAPendingConnectNorReportsIt) {
    const test::FreshScene fresh;
    // A listener whose backlog is full leaves further connects pending.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof(address);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    // The bind left the port at 0, so the kernel chose one, which is read back here.
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    // Takes the listener's only place and must stay in scope, or the connector's connect would go
    // through.
    const auto first = TcpSocket::Connect("127.0.0.1", ntohs(address.sin_port));

    std::atomic<bool> hasReported = false;
    Connector connector({"127.0.0.1", ntohs(address.sin_port), [&](auto, auto) { hasReported = true; }});
    usleep(100'000);
    connector.Dispose();
    close(listener);
    usleep(100'000);
    EXPECT_FALSE(hasReported);
}

}  // namespace
