/*
 * Downloads ten bytes from a local test server into a file that may already hold a part of them,
 * and checks the range asked for, the final file and the error. Further tests abort a transfer
 * halfway and let the server fall silent before or during the body. The requests advance while
 * real frames run, so a test sends, runs frames until a condition holds and then looks at the
 * result.
 */
#include "tests/engine/scene/support/FreshScene.h"
#include "update/packages/CustomWebRequest.h"

#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "tests/engine/web/support/HttpServer.h"
#include "tests/engine/web/support/RealTime.h"
#include "tests/support/Folders.h"

namespace {

using BraskClient::CustomWebRequest;

// A partial file counts only if the MD5 noted beside it is the wanted one and it is no longer than
// the ten bytes expected. "012" is then continued at offset 3, while "abc", noted for other
// content, starts again at 0. In the last row the answer breaks off after two bytes, and "012"
// becomes "01234".
TEST(CustomWebRequest, OnlyMatchingPartialDataIsResumed) {
    const test::FreshScene fresh;
    // Status 206 with a range that starts at 0 although 3 was asked for: appending this body would
    // misplace it, so the request must fail and leave the partial file as it was.
    test::Reply fromElsewhere{.body = "0123456789", .status = 206, .honoursRange = false};
    fromElsewhere.headers["Content-Range"] = "bytes 0-9/10";
    const struct {
        const char* partial;
        const char* partialMd5;
        test::Reply reply;
        const char* range;  ///< Empty for no request.
        const char* result;
        std::string error;
    } cases[] = {
        {"012", "same", {"0123456789"}, "bytes=3-10", "0123456789", ""},
        {"abc", "other", {"0123456789"}, "bytes=0-10", "0123456789", ""},
        {"far too long a file", "same", {"0123456789"}, "bytes=0-10", "0123456789", ""},
        {"012", "same", {.body = "0123456789", .honoursRange = false}, "bytes=3-10", "0123456789", ""},
        {"0123456789", "same", {}, "", "0123456789", ""},
        {"012", "same", {"missing", 404}, "bytes=3-10", "012", "GetResponse Error:"},
        {"012", "same", fromElsewhere, "bytes=3-10", "012", "GetResponse Error:"},
        {"012", "same", {.body = "0123456789", .cutAfter = 2}, "bytes=3-10", "01234", "End read error"},
    };
    for (const auto& row : cases) {
        test::HttpServer server;
        const test::TempFolder folder;
        server.Serve("/f", row.reply);
        folder.Write("f._md5", row.partialMd5);
        std::atomic<int> calls = 0;
        // Starts as true, so that the check for false below also proves that the callback ran.
        std::atomic<bool> doneInCallback = true;
        // Declared after the server and the folder, and therefore destroyed before them.
        CustomWebRequest request(server.Url("/f"), "same", 10, folder.Write("f", row.partial),
                                 [&](const CustomWebRequest& self) {
                                     doneInCallback = self.IsDone();
                                     ++calls;
                                 });
        request.Send();
        EXPECT_THROW(request.Send(), engine::Error);
        test::RunRealFramesUntil([&] { return request.IsDone(); });

        // IsDone is still false inside the callback, so once the wait above has ended the callback
        // has been entered and the count can be read.
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(doneInCallback);
        EXPECT_EQ(server.Requests().empty() ? "" : server.Requests()[0].Header("Range"), row.range);
        EXPECT_EQ(folder.Read("f"), row.result);
        EXPECT_EQ(request.Error() ? request.Error()->m_msg.substr(0, 18) : "", row.error);
    }
}

TEST(CustomWebRequest, AnAbortedRequestReportsNothing) {
    const test::FreshScene fresh;
    test::HttpServer server;
    const test::TempFolder folder;
    server.Serve("/f", {.body = "0123456789", .stallAfter = 4});
    CustomWebRequest request(server.Url("/f"), "md5", 10, folder / "f", [](const CustomWebRequest&) { FAIL(); });
    request.Send();
    // Waiting for the four bytes makes sure that the abort hits a running transfer and not one
    // that has yet to start.
    test::RunRealFramesUntil([&] { return request.CurrentSize() == 4; });
    request.Abort();
    EXPECT_TRUE(request.IsDone());
}

TEST(CustomWebRequest, ASilentServerEndsInTheTimeOutOfItsStep) {
    const test::FreshScene fresh;
    test::HttpServer server;
    const test::TempFolder folder;
    server.Serve("/late", {.body = "0123456789", .delay = 60});
    server.Serve("/stalled", {.body = "0123456789", .stallAfter = 4});
    using ErrorType = BraskClient::RequestError::ErrorType;
    CustomWebRequest late(server.Url("/late"), "md5", 10, folder / "late", {});
    CustomWebRequest stalled(server.Url("/stalled"), "md5", 10, folder / "stalled", {});
    late.Send();
    stalled.Send();
    test::RunRealFramesUntil([&] { return late.IsDone() && stalled.IsDone(); });

    // An assertion that ends the test, because the lines below dereference both errors.
    ASSERT_TRUE(late.Error() && stalled.Error());
    EXPECT_EQ(late.Error()->m_type, ErrorType::GetResponseTimeout);
    EXPECT_EQ(late.Error()->ToString(), " msg:Get response timeout\n type:GetResponseTimeout\n ex;\n");
    EXPECT_EQ(stalled.Error()->ToString(), " msg:Read TimeOut\n type:ReadTimeout\n ex;\n");
    EXPECT_EQ(folder.Read("stalled"), "0123") << "kept, to be resumed";
    server.Resume();
}

}  // namespace
