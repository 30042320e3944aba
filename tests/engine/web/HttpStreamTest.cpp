/*
 * Checks HttpStream against a local server: ranges, redirects, the kinds of failure, bodies that
 * break off and an abort from another thread. FailureOf turns a thrown WebError into a value to
 * compare, and ReadSome shows what a single read gave. Reading opens the stream when Open was not
 * called, which the test of a cut body relies on.
 */
#include "engine/web/HttpStream.h"

#include <gmock/gmock.h>

#include <thread>

#include "tests/engine/web/support/HttpServer.h"

namespace engine {
namespace {

using Kind = WebError::Kind;

// Gives nothing when the call succeeds, which equals no Kind. An exception of another type passes
// through and fails the test.
template <class Function>
std::optional<Kind> FailureOf(Function function) {
    try {
        function();
        return std::nullopt;
    } catch (const WebError& error) {
        return error.GetKind();
    }
}

std::string ReadSome(HttpStream& stream, size_t most) {
    std::string bytes(most, '\0');
    // Read fills the buffer from its start and returns the count, so a short read leaves a short
    // string.
    bytes.resize(stream.Read(bytes));
    return bytes;
}

TEST(HttpStream, ReadsARangeBehindARedirect) {
    test::HttpServer server;
    server.Serve("/old", {"moved", 302, {{"Location", "/new"}, {"X-Stale", "yes"}}});
    server.Serve("/new", {"0123456789"});
    HttpOptions options{.url = server.Url("/old?p=1 中"), .keepAlive = false};
    // Both ends are included, so 2 to 6 are the five bytes "23456".
    options.SetRange(2, 6);
    HttpStream stream(options);
    const HttpResponse& response = stream.Open();
    EXPECT_EQ(response.status, 206);
    EXPECT_EQ(response.contentLength, 5);
    EXPECT_EQ(response.headers.GetOr("content-range"), "bytes 2-6/10");
    // Only the final answer's headers count; those of the redirect are dropped.
    EXPECT_FALSE(response.headers.contains("X-Stale"));
    EXPECT_EQ(ReadSome(stream, 2), "23");
    EXPECT_EQ(stream.ReadAll(), "456");
    EXPECT_EQ(server.Requests()[0].Value("p"), "1 中");
    EXPECT_EQ(server.Requests()[0].Header("Connection"), "close");
}

TEST(HttpStream, TellsItsFailuresApart) {
    test::HttpServer server;
    server.Serve("/silent", {.delay = 600});
    server.Serve("/local", {"", 302, {{"Location", "file:///etc/hostname"}}});
    server.Serve("/loop", {"", 302, {{"Location", "/loop"}}});
    // The injected header goes to "/absent", which would give Http if it were sent, so Network
    // shows that the request was refused beforehand.
    const std::pair<HttpOptions, Kind> cases[] = {
        {{server.Url("/absent")}, Kind::Http},
        {{test::HttpServer::RefusingUrl()}, Kind::Network},
        {{""}, Kind::Network},
        {{server.Url("/local")}, Kind::Network},
        {{server.Url("/loop")}, Kind::Network},
        {{.url = server.Url("/absent"), .headers = {{"A", "b\r\nInjected: yes"}}}, Kind::Network},
        {{.url = server.Url("/silent"), .responseTimeout = 0.05}, Kind::Timeout},
        {{.url = server.Url("/silent"), .totalTimeout = 0.05}, Kind::Timeout},
    };
    for (const auto& [options, kind] : cases) {
        EXPECT_EQ(FailureOf([&] { HttpStream(options).Open(); }), kind) << options.url;
    }
}

TEST(HttpStream, GivesWhatCameBeforeItFails) {
    test::HttpServer server;
    server.Serve("/cut", {.body = "abcdef", .cutAfter = 3});
    server.Serve("/stalled", {.body = "abcdef", .stallAfter = 0});
    HttpStream cut({server.Url("/cut")});
    EXPECT_EQ(ReadSome(cut, 9), "abc");
    // The bytes that arrived were handed out without an error; the failure shows up in the next
    // read.
    EXPECT_EQ(FailureOf([&] { cut.ReadAll(); }), Kind::CutShort);

    HttpStream stalled({.url = server.Url("/stalled"), .readTimeout = 0.05});
    // The headers arrive and Open succeeds, so the timeout below strikes while the body is being
    // read.
    EXPECT_EQ(stalled.Open().contentLength, 6);
    EXPECT_EQ(FailureOf([&] { stalled.ReadAll(); }), Kind::Timeout);
}

TEST(HttpStream, AnotherThreadCanEndABlockedRead) {
    test::HttpServer server;
    server.Serve("/stalled", {.body = "abcdef", .stallAfter = 0});
    HttpStream stream({server.Url("/stalled")});
    stream.Open();
    // The abort may come before ReadAll or during it, and both must end as Aborted. The thread is
    // declared after the stream, so it is joined before the stream goes.
    const std::jthread aborter([&stream] { stream.Abort(); });
    EXPECT_EQ(FailureOf([&] { stream.ReadAll(); }), Kind::Aborted);
}

}  // namespace
}  // namespace engine
