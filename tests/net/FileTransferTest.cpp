/*
 * Tests downloads that resume and uploads against a local server, with results arriving as calls
 * of a Lua function. A download first asks for the size with HEAD, then fetches what the file on
 * disk lacks, and its name stays taken until it ends. A resume asks again for the last 256 bytes
 * it holds and compares them, so a file that does not belong to the server's content is fetched
 * from the start. Failed downloads call back with false, whereas failed uploads only log, so tests
 * have to wait for those by name.
 */
#include "core/GameState.h"
#include "engine/base/Format.h"
#include "engine/base/Md5.h"
#include "net/http/HttpManager.h"
#include "tests/net/HttpFixture.h"

namespace {

using test::Reply;
using test::SeenRequest;
using namespace engine;

// Gives at least 3000 bytes of counting numbers, so a piece written at the wrong offset changes
// the text, which a repeated letter would hide.
std::string Numbers() {
    std::string text;
    for (int number = 0; text.size() < 3000; ++number) {
        text += Concat(number, ",");
    }
    return text;
}

class FileTransferTest : public test::HttpFixture {
protected:
    std::string Download(const std::string& name = "got/file") {
        transfers.DownLoadFile(server.Url("/file"), name, done);
        return AwaitCall();
    }

    // For transfers that end without a callback, where waiting for a noted call would not finish.
    void AwaitEnd(const std::string& name) {
        test::RunRealFramesUntil([&] { return !transfers.checkExsit(name); });
    }

    const test::LogCapture errors;
    const std::string content = Numbers();
    HttpManager& transfers = HttpManager::Instance();
    const LuaFunction done = lua.Eval<LuaFunction>("function(...) Note('done', ...) end");
};

TEST_F(FileTransferTest, ACutDownloadFailsAndThenResumes) {
    server.Serve("/file", {.body = content, .cutAfter = 1000});
    transfers.DownLoadFile(server.Url("/file"), "got/file", done);
    // Starts the same name while the first transfer still runs, which is refused with a log entry.
    // The failure awaited here belongs to the first start, and its 1000 bytes stay on disk for the
    // resume.
    EXPECT_EQ(Download(), "done(false)");
    EXPECT_TRUE(errors.Contains("already running"));
    EXPECT_EQ(application.persistent.Read("got/file"), content.substr(0, 1000));

    server.Serve("/file", {content});
    const int firstFrame = Time::FrameCount();
    EXPECT_EQ(Download(), "done(true)");
    // The 2000 missing bytes may not arrive in one go: the download has to spread over at least 15
    // frames.
    EXPECT_GE(Time::FrameCount() - firstFrame, 2000 / 128);
    // 1000 bytes on disk less the 256 compared ones give 744.
    EXPECT_EQ(server.Requests().back().Header("Range"), "bytes=744-") << "its last 256 bytes are compared";
    EXPECT_EQ(application.persistent.Read("got/file"), content);

    // A leading slash names the same file, which is already complete, so HEAD is the last request
    // and nothing is fetched.
    EXPECT_EQ(Download("/got/file"), "done(true)");
    EXPECT_EQ(server.Requests().back().method, "HEAD");
    EXPECT_TRUE(log.Contains("dont need download /got/file"));
}

TEST_F(FileTransferTest, AResumeCutBeforeItsComparedBytesKeepsTheFile) {
    application.persistent.Write("got/file", content.substr(0, 1000));
    // Only 100 of the 256 bytes to compare arrive, too few to judge the file, so it must not be
    // thrown away.
    server.Serve("/file", {.body = content, .cutAfter = 100});
    EXPECT_EQ(Download(), "done(false)");
    EXPECT_EQ(server.Requests().back().Header("Range"), "bytes=744-");
    EXPECT_EQ(application.persistent.Read("got/file"), content.substr(0, 1000)) << "not started over";
}

TEST_F(FileTransferTest, ADownloadStartsAgainUnlessItGetsItsRange) {
    const std::string wholeRange = Concat("bytes 0-", content.size() - 1, "/", content.size());
    const Reply ignoresRanges = {.body = content, .honoursRange = false};
    const Reply wrongRange = {content, 206, {{"Content-Range", wholeRange}}};
    // With 300 bytes on disk the resume asks from 44. One reply sends everything as if no range
    // was asked, the other is a 206 that starts at 0; appending either would spoil the file.
    for (const Reply& reply : {ignoresRanges, wrongRange}) {
        application.persistent.Write("got/file", std::string(300, 's'));
        server.Serve("/file", reply);
        EXPECT_EQ(Download(), "done(true)");
        EXPECT_EQ(application.persistent.Read("got/file"), content);
    }
}

TEST_F(FileTransferTest, AFileLeftByAnEarlierRunThatIsNotTheServersIsFetchedAgain) {
    std::string otherStart = content.substr(0, 1500);
    // Byte 1400 lies among the last 256 of 1500 bytes, from 1244 on, so the comparison meets it.
    // The content has only digits and commas, so the character surely differs.
    otherStart[1400] = '#';
    const struct {
        const char* left;
        std::string bytes;
    } cases[] = {{"longer", content + "more"}, {"another start", otherStart}};
    server.Serve("/file", {content});
    for (const auto& row : cases) {
        application.persistent.Write("got/file", row.bytes);
        EXPECT_EQ(Download(), "done(true)") << row.left;
        EXPECT_EQ(Md5::Hex(application.persistent.Read("got/file")), Md5::Hex(content)) << row.left;
    }
}

TEST_F(FileTransferTest, EveryFailedDownloadCallsBackAndFreesItsName) {
    const Reply good = {content};
    // In order: no such file, no length in the HEAD reply, an error on GET, a body shorter than
    // announced, and a name that leads out of the folder although the server answers well.
    const struct {
        const char* name;
        Reply head;
        Reply get;
    } cases[] = {
        {"missing", {.status = 404}, good}, {"unmeasured", {.body = content, .sendsLength = false}, good},
        {"refused", good, {"sorry", 500}},  {"shrunk", good, {.body = "short", .honoursRange = false}},
        {"../outside", good, good},
    };
    for (const auto& row : cases) {
        // The row is copied, since the handler stays with the server beyond this pass of the loop.
        server.Handle("/file", [row](const SeenRequest& seen) { return seen.method == "HEAD" ? row.head : row.get; });
        EXPECT_EQ(Download(row.name), "done(false)") << row.name;
        EXPECT_FALSE(transfers.checkExsit(row.name));
    }
    EXPECT_EQ(errors.Count(" DownloadFile " + server.Url("/file") + " error "), 5);
    // The body of an error reply must not end up in the file.
    EXPECT_EQ(application.persistent.Read("refused"), "");
}

TEST_F(FileTransferTest, AnUploadCallsBackOnlyOnSuccess) {
    const std::string path = application.package.Write("photo", content);
    server.Serve("/up", {});
    transfers.UpLoadFile(server.Url("/up"), "me.png", path, done);
    // The name is still queued, so this second start is only logged.
    transfers.UpLoadFile(server.Url("/up"), "me.png", path, done);
    EXPECT_TRUE(errors.Contains("UploadFile me.png allready in uploadQueue "));
    EXPECT_EQ(AwaitCall(), "done()");
    const SeenRequest::Field file = server.Requests().at(0).fields.GetOr("file");
    EXPECT_EQ(file.value, content);
    EXPECT_EQ(file.fileName, "me.png");
    EXPECT_EQ(file.contentType, "multipart/form-data");

    server.Serve("/up", {.status = 500});
    // The first path fails at the server with 500, the second because the local file is missing.
    // Each logs one error and makes no call.
    for (const std::string& local : {path, path + ".missing"}) {
        transfers.UpLoadFile(server.Url("/up"), "me.png", local, done);
        AwaitEnd("me.png");
    }
    EXPECT_EQ(errors.Count(" UpLoadFile " + server.Url("/up") + " error "), 2);
    EXPECT_THAT(lua.TakeCalls(), testing::IsEmpty());
}

TEST_F(FileTransferTest, AnObjectUploadSignsItsFields) {
    BraskClient::GameState::token = "secret";
    server.Serve("/oss", {});
    const std::string path = application.package.Write("photo", content);
    const auto values = lua.Eval<LuaTable>(R"({url = Server .. "/oss", command = "put", current_time = 1700000000,
                                               custom_data = "a&b c", game_role_id = 7, mode = true})");
    // The table still lacks server_id, and the upload is refused with an exception, not a
    // callback.
    EXPECT_THROW(transfers.UploadOssFile("face", path, values, done), Error);

    values.Set("server_id", 2);
    transfers.UploadOssFile("face", path, values, done);
    EXPECT_EQ(AwaitCall(), "done()");
    EXPECT_EQ(server.Requests().at(0).Value("custom_data"), "a&b c");
    // The signature is the MD5 of the fields sorted by name and joined with &, with the token
    // appended directly. Values go in unescaped, as a&b c shows, url is left out, and
    // account_system_id and game_id are added though the table does not hold them.
    EXPECT_EQ(server.Requests().at(0).Value("sign"),
              Md5::Hex("account_system_id=dev&command=put&current_time=1700000000&custom_data=a&b c&game_id=1"
                       "&game_role_id=7&mode=true&server_id=2secret"));
}

}  // namespace
