/*
 * Runs the download classes against a local HTTP server and checks what they report and what they
 * leave on disk. The requests tell their end through a callback, which the fixture turns into a
 * counter and a kind that Await waits for. DownloadHandlerFileRange is tested both behind a real
 * request and by calling its receive methods in order. FileDownloader is run as a routine, through
 * its retries and a stop.
 */
#include <gmock/gmock.h>

#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Settings.h"
#include "engine/base/Stopwatch.h"
#include "engine/web/WebRequest.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/web/support/HttpServer.h"
#include "tests/engine/web/support/RealTime.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"
#include "update/files/DownloadHandlerFileRange.h"
#include "update/files/EngineWebRequestObj.h"
#include "update/files/FileDownloader.h"
#include "update/files/RequestState.h"

using namespace engine;
using enum BraskClient::ExceptionType;
using test::Reply;

namespace {

class Requests : public test::FreshSceneTest {
protected:
    /// Gives the kind of the request's end.
    BraskClient::ExceptionType Await(auto& request) {
        // Returns at once if reports is already above 0, so a test that awaits several requests
        // sets it back to 0 before each.
        request.BeginRequest([](const std::string&, int64_t) {},
                             [this](const std::string&, const std::string&, bool, BraskClient::ExceptionType kind) {
                                 // Stored before the count goes up, so that whoever sees the count
                                 // also sees the kind. Both are atomic because the callback may
                                 // run on another thread.
                                 lastKind = kind;
                                 ++reports;
                             });
        test::RunRealFramesUntil([&] { return reports > 0; });
        return lastKind;
    }

    test::HttpServer server;
    test::TempFolder folder;
    // Built from the server, as path is from the folder, so those two must stay declared above.
    const std::string url = server.Url("/file");
    const std::string path = folder / "tmp/file";
    std::atomic<BraskClient::ExceptionType> lastKind = None;
    std::atomic<int> reports = 0;
};

TEST_F(Requests, TimeLimitsFollowSizeAndFailures) {
    // The limit grows with the size, here 102400 / 100 = 1024, and does not go below 15 for tiny
    // files.
    EXPECT_EQ(RequestState(path, url, 0, 102400, "k").TimeLimit(), 1024);
    EXPECT_EQ(RequestState(path, url, 0, 8, "k").TimeLimit(), 15);
    // The points fit ten seconds for each failure with a ceiling of 50: 2 give 20, and 9 give 50
    // rather than 90.
    for (const auto [failures, seconds] : {std::pair(0, 0), {2, 20}, {9, 50}}) {
        EXPECT_EQ(EngineWebRequestObj(path, url, 0, 8, "k", failures).Timeout(), seconds);
    }
}

TEST_F(Requests, ALateResponseIsReportedOnce) {
    server.Serve("/file", {.body = "late", .delay = 60});
    RequestState request(path, url, 0, 4, "k");
    // In milliseconds, so the request gives up long before the server's answer.
    request.m_nTimeOut = 50;
    EXPECT_EQ(Await(request), RequestTimeOut);

    // Both would end the request once more; the count must stay at 1 because the end was already
    // reported.
    request.ResponeTimeoutCallback();
    request.AbortThread();
    EXPECT_EQ(reports, 1);
}

TEST_F(Requests, ARequestThatCannotStartIsReported) {
    RequestState request(path, "no address", 0, 4, "k");
    // The failure arrives through the callback, not as an exception to the caller.
    EXPECT_EQ(Await(request), GetResponseException);
}

TEST_F(Requests, AShortBodyInMemoryFails) {
    server.Serve("/file", {"abc"});
    // Five failures select the form that takes the body into memory. Four bytes are expected and
    // three arrive, so the answer fails although the server finished it.
    const auto request = std::make_shared<EngineWebRequestObj>(path, url, 0, 4, "k", 5);
    EXPECT_EQ(Await(*request), ReadStreamTimeOut);
    EXPECT_FALSE(request->IsComplete());
}

// Whatever time limit an attempt has of its own, a server that falls silent fails it within the stall time, and one
// that keeps sending, however slowly, is waited for. Each ends in well under the 15 s and 30 s that an attempt's own
// limit and the late server's delay would take, on a busy machine too.
TEST_F(Requests, AnAttemptThatReceivesNothingFailsAndASlowOneIsNotCut) {
    constexpr double kWellWithinTheirLimits = 10;
    Settings::Set("update.stallSeconds", 0.5);
    // The slow reply takes about 8 * 0.2 = 1.6 s, three times the stall time, but each gap is
    // below 0.5 s. A limit on the whole transfer instead of on the silence would fail this row.
    const struct {
        Reply reply;
        BraskClient::ExceptionType end;
    } rows[] = {
        {{.body = "12345678", .stallAfter = 3}, isNetworkError},
        {{.body = "12345678", .delay = 30}, isNetworkError},
        {{.body = "12345678", .byteInterval = 0.2}, None},
    };
    // The first attempt, a later one that streams to the file, and one that takes the body into memory.
    for (const int failures : {0, 2, 5}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(Concat(failures, " failures, ", row.reply.stallAfter, " ", row.reply.delay));
            server.Serve("/file", row.reply);
            // Await would otherwise return the end of the row before.
            reports = 0;
            const Stopwatch watch;
            const auto request = std::make_shared<EngineWebRequestObj>(path, url, 0, 8, "k", failures);
            EXPECT_EQ(Await(*request), row.end);
            EXPECT_EQ(request->IsComplete(), row.end == None);
            EXPECT_LT(watch.Seconds(), kWellWithinTheirLimits);
            server.Resume();
        }
    }
    // The HTTP-client request, whose answer has a time-out of its own, through the ranged downloader's factory and not.
    for (const bool isRanged : {true, false}) {
        // A static switch shared by all requests, which is why it is set back to true after the
        // loop.
        RequestState::UsingDWPMethod = isRanged;
        for (const auto& row : {rows[0], rows[2]}) {
            SCOPED_TRACE(Concat(isRanged ? "ranged " : "plain ", row.reply.stallAfter));
            server.Serve("/file", row.reply);
            reports = 0;
            const Stopwatch watch;
            RequestState request(path, url, 0, 8, "k");
            // Far above the stall time, so that an early end can only come from the stall check.
            request.m_nTimeOut = 15000;
            // This class reports the stall as DownloadWebException, where EngineWebRequestObj
            // gives isNetworkError.
            EXPECT_EQ(Await(request), row.end == None ? None : DownloadWebException);
            EXPECT_EQ(request.IsComplete(), row.end == None);
            EXPECT_LT(watch.Seconds(), kWellWithinTheirLimits);
            request.AbortThread();
            server.Resume();
        }
    }
    RequestState::UsingDWPMethod = true;
}

TEST_F(Requests, OnlyTheRangeThatWasAskedForIsAppended) {
    const test::LogCapture engineLog;
    // The file holds the three bytes "old", so the request asks from byte 3. An honoured range
    // appends "3456789"; a server that ignores it sends the whole body, which replaces the file. A
    // part that starts at byte 2, an error status or a body with nothing past byte 3 leaves the
    // file as it was.
    const struct {
        test::Reply reply;
        std::string file;
        bool fails;
    } rows[] = {
        {{"0123456789"}, "old3456789", false},
        {{.body = "0123456789", .honoursRange = false}, "0123456789", false},
        {{"23456789", 206, {{"Content-Range", "bytes 2-9/10"}}}, "old", true},
        {{"bad request", 400}, "old", true},
        {{"range not satisfiable", 416}, "old", true},
        {{"012"}, "old", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reply.body);
        Files::Write(path, "old");
        server.Serve("/file", row.reply);
        const auto request = WebRequest::Get(url);
        const auto handler = std::make_shared<DownloadHandlerFileRange>(path, request);
        std::pair<int64_t, int64_t> told;
        handler->DownloadedSizeUpdateEvent += [&](int64_t now, int64_t total) { told = {now, total}; };
        request->SetDownloadHandler(handler);
        request->Send();
        test::RunRealFramesUntil([&] { return request->IsDone(); });

        EXPECT_EQ(server.Requests().back().Header("Range"), "bytes=3-");
        EXPECT_EQ(Files::Read(path), row.file);
        EXPECT_EQ(request->HasError(), row.fails);
        // The sizes include what was on disk: 3 old bytes and 7 new ones give 10 of 10. A failed
        // request never raises the event.
        EXPECT_THAT(told, row.fails ? testing::Pair(0, 0) : testing::Pair(10, 10));
    }

    const test::GameLog log;
    std::make_shared<DownloadHandlerFileRange>(path, WebRequest::Get(url)).reset();
    EXPECT_EQ(log.Count("[Download] Clean()"), 1) << "one that is never used still closes its file";
}

TEST_F(Requests, TheRangeHandlerCountsFromWhereTheFileEnds) {
    Files::Write(path, std::string(1000, 'x'));
    const auto request = WebRequest::Get(url);
    DownloadHandlerFileRange handler(path, request);
    // The length covers only the rest that is still to come, so the full size is 1000 + 500.
    handler.ReceiveContentLength(500);
    EXPECT_EQ(handler.FileSize(), 1500);
    EXPECT_TRUE(handler.ReceiveData("abcde"));
    EXPECT_FLOAT_EQ(handler.DownloadProgress(), 1005.0f / 1500);
    // An empty piece is refused and must not change the file.
    EXPECT_FALSE(handler.ReceiveData(""));
    handler.CompleteContent();
    // Five old bytes and then the five new ones show that the data was added at the end.
    EXPECT_EQ(Files::Read(path).substr(995), "xxxxxabcde");
}

TEST_F(Requests, TheFileDownloaderTriesThreeTimesUnlessStopped) {
    const std::string saved = folder / "saved";
    std::string outcome;
    FileDownloader downloader(
        url, path, saved, 4, Value(7), [&](const Value& data) { outcome += Concat("done", data.As<int>()); },
        [&](const Value& data) { outcome += Concat("failed", data.As<int>()); });
    // Begin comes before every run, and a run after Stop must work again. The exchange empties
    // outcome, so each run shows only its own callbacks.
    const auto run = [&](bool stops) {
        downloader.Begin();
        const RoutineHandle running = StartDetachedRoutine(downloader.DownloadProcess());
        if (stops) {
            // The routine has already started here; a stopped download must call neither callback
            // and leave no saved file.
            downloader.Stop();
        }
        test::RunRealFramesUntil([&] { return !running; });
        return std::exchange(outcome, {});
    };

    EXPECT_EQ(run(false), "failed7");
    // Nothing is served yet, so all three attempts fail, but the failure is told only once.
    EXPECT_EQ(server.Requests().size(), 3);
    server.Serve("/file", {"body"});
    EXPECT_EQ(run(true), "");
    EXPECT_FALSE(Files::Exists(saved));
    EXPECT_EQ(run(false), "done7");
    EXPECT_EQ(Files::Read(saved), "body");
}

}  // namespace
