/*
 * Checks WebRequest as game code and scripts use it: results, errors, local files, forms, download
 * handlers, aborts and shutdown. Most tests prepare a reply on a local server, send a request and
 * run real frames until it is done or has reached a certain state. Checks that follow without
 * another frame show what must happen at once. The exit test runs in a process of its own, because
 * it ends the process while requests are still held.
 */
#include "engine/web/WebRequest.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/base/Format.h"
#include "engine/base/Stopwatch.h"
#include "engine/base/TcpSocket.h"
#include "engine/device/Application.h"
#include "engine/scene/Routine.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/engine/web/support/HttpServer.h"
#include "tests/engine/web/support/RealTime.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using namespace testing;
using Request = std::shared_ptr<WebRequest>;

// Notes what a request reports to it. The inherited constructor takes the block size, and
// `onBlock` lets a test choose how the handler reacts.
struct RecordingHandler : DownloadHandler {
    using DownloadHandler::DownloadHandler;

    void ReceiveContentLength(int64_t length) override { announced = length; }
    bool ReceiveData(std::string_view block) override {
        EXPECT_LE(block.size(), BlockSize());
        bytes += block;
        // The block is stored before the reaction runs, so a refused block still shows up in
        // `bytes`.
        return onBlock();
    }
    void CompleteContent() override { completed = true; }

    std::function<bool()> onBlock = [] { return true; };
    int64_t announced = -1;
    std::string bytes;
    bool completed = false;
};

class WebRequestTest : public Test {
protected:
    // Returns the same request, so that a check can follow in one expression. It must not have
    // been sent yet, since Send throws on a request that is running.
    static Request Finished(Request request) {
        request->Send();
        test::RunRealFramesUntil([&] { return request->IsDone(); });
        return request;
    }

    Request Get(std::string_view path) const { return WebRequest::Get(m_server.Url(path)); }

    test::HttpServer m_server;
    test::TempFolder m_folder;
};

// Both parameters are taken by value: the routine's frame keeps them alive while it is suspended,
// when references could outlast what they refer to.
Routine FetchText(Request request, std::shared_ptr<std::string> text) {
    co_await request->Send();
    *text = request->GetText();
}

TEST_F(WebRequestTest, ARoutineAwaitsItWhileFramesGoOn) {
    // The body has 8 bytes, a byte order mark of 3 and "hello". The server stalls after 2 of them,
    // inside the mark, which gives a progress of 2/8 = 0.25. The text must come without the mark.
    m_server.Serve("/slow", {.body = "\xEF\xBB\xBFhello", .stallAfter = 2});
    const Request request = Get("/slow");
    const auto text = std::make_shared<std::string>();
    StartDetachedRoutine(FetchText(request, text));
    test::RunRealFramesUntil([&] { return request->DownloadedBytes() == 2; });
    EXPECT_EQ(request->DownloadProgress(), 0.25f);
    EXPECT_THROW(request->Send(), Error);
    m_server.Resume();
    // Waits for the text and not for IsDone, because the text is set only once the routine has
    // resumed.
    test::RunRealFramesUntil([&] { return !text->empty(); });
    EXPECT_EQ(*text, "hello");
    EXPECT_EQ(request->ErrorText(), "");
    EXPECT_EQ(WebRequest::RunningCount(), 0);
}

TEST_F(WebRequestTest, HttpErrorsAreApartFromNetworkErrors) {
    const Request missing = Finished(Get("/absent"));
    EXPECT_TRUE(missing->IsHttpError() && !missing->IsNetworkError());
    EXPECT_EQ(missing->ErrorText(), "HTTP/1.1 404 Not Found");
    // The body of an error answer can still be read.
    EXPECT_EQ(missing->Data(), "Not found.");

    // No length is announced, so the client cannot find the cut by counting bytes against it, and
    // must still report a failure.
    m_server.Serve("/cut", {.body = "abcdef", .cutAfter = 3, .sendsLength = false});
    m_server.Serve("/silent", {.delay = 600});
    const Request silent = Get("/silent");
    silent->SetTimeout(0.05);
    for (const Request& request : {silent, Get("/cut"), WebRequest::Get(test::HttpServer::RefusingUrl()),
                                   WebRequest::Get("file:///" + (m_folder / "absent"))}) {
        EXPECT_TRUE(Finished(request)->IsNetworkError() && !request->IsHttpError()) << request->GetUrl();
    }
    EXPECT_EQ(silent->ErrorText(), "Request timeout");
}

TEST_F(WebRequestTest, HeadGivesTheLengthWithoutTheBody) {
    m_folder.Write("a/b", "12345");
    m_server.ServeFolder(m_folder.Path());
    // The second address is a plain path: a local file gets a content length too, as if a server
    // had answered.
    for (const std::string& url : {m_server.Url("/a/b"), m_folder / "a/b"}) {
        const Request request = Finished(WebRequest::Head(url));
        EXPECT_EQ(request->GetResponseHeader("content-length"), "5");
        EXPECT_EQ(request->Data() + request->ErrorText(), "");
    }
}

TEST_F(WebRequestTest, ReadsLocalFilesHoweverTheirUrlWasPutTogether) {
    // The file's name really contains "%41", which decoding would turn into "A". The unescaped
    // forms must find it as it stands, while in the last one %20 becomes a space and %25 a percent
    // sign, which gives the same name. The query after "?" is no part of the path.
    const std::string path = m_folder.Write("a b+%41", "local");
    for (const std::string& url :
         {path, "file://" + path, "file:///" + path + "?v=1", "file://" + (m_folder / "a%20b+%2541")}) {
        EXPECT_EQ(Finished(WebRequest::Get(url))->Data(), "local") << url;
    }
}

TEST_F(WebRequestTest, PostsAFormEncodedOrAsMultipart) {
    // The length is given because the data begins with a zero byte, where a plain C string would
    // end. The line break and the dashes resemble a multipart boundary, so they test that the body
    // is split in the right places.
    const std::string bytes("\0\r\n--\xFF", 6);
    WebForm form;
    form.AddField("b", "x y&中");
    form.AddField("a", -1);
    Finished(WebRequest::Post(m_server.Url("/form"), form));
    // A form with only fields is sent URL-encoded; binary data turns it into multipart.
    form.AddBinaryData("file", bytes, "shot\".png", "image/png");
    Finished(WebRequest::Post(m_server.Url("/form"), form));

    const std::vector<test::SeenRequest> seen = m_server.Requests();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].body, "b=x+y%26%E4%B8%AD&a=-1");
    EXPECT_THAT(seen[1].fields.Keys(), ElementsAre("b", "a", "file"));
    EXPECT_EQ(seen[1].Value("b"), "x y&中");
    // The quote in the file name would end the quoted name in the part's header, so it is sent as
    // %22.
    EXPECT_THAT(seen[1].fields.at("file"), FieldsAre(bytes, "shot%22.png", "image/png"));
}

TEST_F(WebRequestTest, WritesToAFileOrSaysWhyNot) {
    m_server.Serve("/data", {"content"});
    // The order matters. The first round creates the missing folder and the file, and the second
    // fails because "new/file" is now a file and cannot hold another.
    for (const auto& [name, fails] : {std::pair("new/file", false), {"new/file/below", true}}) {
        const Request request = Get("/data");
        request->SetDownloadFile(m_folder / name);
        EXPECT_EQ(Finished(request)->IsNetworkError(), fails);
        EXPECT_EQ(request->Data(), "");
    }
    EXPECT_EQ(m_folder.Read("new/file"), "content");
}

TEST_F(WebRequestTest, AHandlerGetsALargeBodyWholeAndInOrder) {
    std::string body;
    // The numbers make 9,388,890 bytes, which takes more than 9,000 blocks of at most 1000. As the
    // text keeps changing, a lost or swapped block shows up.
    for (int line = 0; line < 1'500'000; ++line) {
        body += std::to_string(line);
    }
    m_server.Serve("/large", {body});
    const auto handler = std::make_shared<RecordingHandler>(1000);
    const Request request = Get("/large");
    request->SetDownloadHandler(handler);
    request->SetRequestHeader("Range", "bytes=10-");
    Finished(request);
    // The range skips the first ten bytes, "0123456789", and the announced length covers only what
    // is left.
    EXPECT_EQ(handler->announced, body.size() - 10);
    // Compared inside EXPECT_TRUE, so that a failure does not print megabytes of text.
    EXPECT_TRUE(handler->bytes == body.substr(10));
    EXPECT_TRUE(handler->completed);
    // The request is still held here but has let go of its handler, which leaves the test's own
    // pointer.
    EXPECT_EQ(handler.use_count(), 1);
}

TEST_F(WebRequestTest, AHandlerThatRefusesAbortsOrThrowsGetsNoMore) {
    const test::LogCapture log;
    m_server.Serve("/data", {"content"});
    Request request;
    const std::function<bool()> reactions[] = {
        [] { return false; },
        [&request] {
            request->Abort();
            return true;
        },
        []() -> bool { throw Error("disk full"); },
    };
    for (const auto& reaction : reactions) {
        // With blocks of one byte the first is "c", and anything more in `bytes` would mean a call
        // after the reaction.
        const auto handler = std::make_shared<RecordingHandler>(1);
        handler->onBlock = reaction;
        request = Get("/data");
        request->SetDownloadHandler(handler);
        EXPECT_TRUE(Finished(request)->IsNetworkError());
        EXPECT_EQ(handler->bytes, "c");
        EXPECT_FALSE(handler->completed);
    }
    EXPECT_EQ(log.Count("disk full"), 1);
}

TEST_F(WebRequestTest, AnAbortEndsItAtOnceAndOneThatNobodyHoldsRunsOn) {
    m_server.Serve("/silent", {.delay = 600});
    const Request request = Get("/silent")->Send();
    // Nobody keeps this request, yet it must reach the server: the wait below ends only when both
    // have arrived.
    Get("/report")->Send();
    test::RunRealFramesUntil([&] { return m_server.Requests().size() == 2; });
    request->Abort();
    // No frame runs between the abort and this check, so Abort itself has to finish the request.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->ErrorText(), "Request aborted");
}

TEST_F(WebRequestTest, QuittingAbortsEveryRunningRequestAndTellsOnlyOwnersThatLive) {
    m_server.Serve("/silent", {.delay = 600});
    const auto living = std::make_shared<int>();
    auto dying = std::make_shared<int>();
    int livingCalls = 0;
    int dyingCalls = 0;
    const Request held = Get("/silent")->Send();
    // Bind ties the callback to an owner, and it is called only while that owner lives.
    held->WhenDone(Bind(living, [&](const std::shared_ptr<AsyncOperation>&) { ++livingCalls; }));
    Get("/silent")->Send()->WhenDone(Bind(dying, [&](const std::shared_ptr<AsyncOperation>&) { ++dyingCalls; }));
    // Both requests have reached the server by now, so the shutdown meets them while they are
    // running.
    test::RunRealFramesUntil([&] { return m_server.Requests().size() == 2; });
    // The last pointer to this owner goes before the shutdown, so its callback must stay silent
    // although its request is aborted too.
    dying.reset();

    Application::Shutdown();
    EXPECT_EQ(WebRequest::RunningCount(), 0);
    EXPECT_EQ(held->ErrorText(), "Request aborted");
    EXPECT_EQ(livingCalls, 1);
    EXPECT_EQ(dyingCalls, 0);
}

// Linux lists each thread of the process as one entry in this folder.
int ThreadCount() {
    return static_cast<int>(std::ranges::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                                  std::filesystem::directory_iterator()));
}

// Both requests are still held as the process ends: one that waits for a server that never answers, and one whose
// thread has finished.
[[noreturn]] void ExitWhileRequestsRun() {
    // The listener accepts nothing, but the system still completes the connection, so the request
    // is left waiting for an answer.
    const TcpListener silent;
    const auto owner = std::make_shared<int>();
    const auto send = [&owner](const Request& request) {
        request->Send()->WhenDone(
            Bind(owner, [](const std::shared_ptr<AsyncOperation>&) { std::fputs("told", stderr); }));
        return request;
    };
    const Request waiting = send(WebRequest::Get(Format("http://127.0.0.1:{0}/", silent.Port())));
    // Counted once the first request is sent, so the wait below ends when the count is back at
    // this number and the refused request's thread is gone. The wait gives up after 10 seconds.
    const int threadsBefore = ThreadCount();
    const Request refused = send(WebRequest::Get(test::HttpServer::RefusingUrl()));
    for (const Stopwatch watch; ThreadCount() > threadsBefore && watch.Seconds() < 10;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // `std::exit` destroys static objects but not the locals of this function, so the owner is
    // still alive and a callback that ran would print "told".
    std::exit(0);
}

// Under the thread sanitizer, a thread that is left unjoined fails the exit.
TEST(WebRequestAtExit, RequestsStillRunningAreStoppedAndTellNobody) {
    // This style starts the test program afresh for the child, rather than forking from a process
    // that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWhileRequestsRun(), ExitedWithCode(0), Not(HasSubstr("told")));
}

TEST_F(WebRequestTest, ScriptsCanPostAndReadTheAnswer) {
    // The server sends the form's body back, so the script's answer shows exactly how the values
    // were encoded: 1.5 keeps its fraction and the string "007" its zeros.
    m_server.Handle("/echo", [](const test::SeenRequest& seen) { return test::Reply{seen.body}; });
    const test::LuaSnippets lua;
    lua.SetGlobal("url", m_server.Url("/echo"));
    lua.Run(R"(
        local form = Engine.WebForm.New()
        form:AddField("level", 12)
        form:AddField("speed", 1.5)
        form:AddField("name", "007")
        request = Engine.WebRequest.Post(url, form):Send())");
    test::RunRealFramesUntil([&] { return lua.Eval<bool>("request.isDone"); });
    EXPECT_EQ(lua.Eval<std::string>("request.text"), "level=12&speed=1.5&name=007");
}

}  // namespace
}  // namespace engine
