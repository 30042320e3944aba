/*
 * Runs HTTP requests from script, and name lookups from C++, against a local server and compares
 * the text that the callback notes. Ask starts a request and runs frames until its answer is in;
 * the full result stays in the script global Last, where a test reads the parsed document or the
 * texture. The server's count of requests then shows what was repeated or cached. The speed meter
 * needs no server and gets its time from simulated frames.
 */
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Settings.h"
#include "engine/graphics/Texture2D.h"
#include "net/http/Dnspod.h"
#include "net/http/NetworkSpeed.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/net/HttpFixture.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;
using namespace engine;

class HttpRequestTest : public test::HttpFixture {
protected:
    HttpRequestTest() {
        lua.Run("function Answer(result) Last = result Note('answer', result.m_content, result.m_error) end");
    }

    std::string Ask(std::string_view call) {
        // No variable holds the new request and the collector runs at once, so the request has to
        // stay alive by itself until the answer comes.
        lua.Run(Concat("HttpRequest.New():", call, " collectgarbage()"));
        return AwaitCall();
    }
};

TEST_F(HttpRequestTest, PostsAFormOrGets) {
    server.Handle("/echo", [](const test::SeenRequest& seen) { return test::Reply{seen.method + seen.body}; });
    lua.Run("form = Engine.WebForm.New() form:AddField('a', 'b c')");
    EXPECT_EQ(Ask("BeginPost(Server .. '/echo', form, Answer)"), "answer(POSTa=b+c, )");
    EXPECT_EQ(Ask("BeginPost(Server .. '/echo', nil, Answer)"), "answer(GET, )");
    EXPECT_EQ(Ask("BeginPost(Server .. '/none', nil, Answer)"), "answer(, HTTP/1.1 404 Not Found)");
    EXPECT_EQ(lua.Eval<std::string>("Last.m_url"), server.Url("/none"));
}

TEST_F(HttpRequestTest, RetriesFailuresButNotAnAnswerThatIsNoDocument) {
    const auto ask = [&](std::string path, test::Reply reply) {
        server.Serve(path, std::move(reply));
        return Ask(Concat("BeginPostWithTimeOut(Server .. '", path, "', nil, Answer, 30, 3)"));
    };
    Time::SetTimeScale(100);
    EXPECT_EQ(ask("/list", {R"({"gates":[4]})"}), R"(answer({"gates":[4]}, ))");
    EXPECT_EQ(lua.Eval<int>("Last.m_json.gates[1]"), 4);
    // The text 12 is valid JSON but neither object nor array. That is final after one request,
    // though three were allowed, while status 500 uses up all three.
    EXPECT_EQ(ask("/number", {"12"}), "answer(, json decode error)");
    EXPECT_EQ(server.Requests("/number").size(), 1u);
    EXPECT_THAT(ask("/broken", {.status = 500}), HasSubstr("500"));
    EXPECT_EQ(server.Requests("/broken").size(), 3u);
}

TEST_F(HttpRequestTest, ASilentServerCostsThreeTimeOutsAndTwoPauses) {
    server.Serve("/silent", {.delay = 600});
    FrameLoop::RunFrame(0.05);
    const double start = Time::PreciseNow();
    // Allowed 0 tries, this request has noted no answer by the end, where AwaitCall finds a single
    // call.
    lua.Run("HttpRequest.New():BeginPostWithTimeOut(Server .. '/silent', nil, Answer, 5, 0)");
    lua.Run("HttpRequest.New():BeginPostWithTimeOut(Server .. '/silent', nil, Answer, 5, 3)");
    while (!lua.Eval<bool>("Last ~= nil")) {
        FrameLoop::RunFrame(0.05);
    }
    // Three time-outs of 5 s and two pauses of 6.25 s make 27.5 s; the tolerance allows 0.75 s for
    // each pause and 0.3 s besides.
    EXPECT_NEAR(Time::PreciseNow() - start, 3 * 5 + 2 * 6.25, 2 * 0.75 + 0.3);
    EXPECT_EQ(AwaitCall(), "answer(, DefaultError)");
}

TEST_F(HttpRequestTest, AnImageIsCachedInTheFormatOfItsUrl) {
    Bitmap picture(4, 2);
    picture.SetPixel(3, 1, Color(1, 0, 0, 1));
    server.Serve("/a.JPG", {EncodePng(picture)});
    const auto fetch = [&](const char* needCache) {
        EXPECT_EQ(Ask(Concat("GetTexture(Server .. '/a.JPG', Answer, ", needCache, ")")), "answer(, )");
        return lua.Eval<Handle<Texture2D>>("Last.m_texture");
    };
    EXPECT_EQ(fetch("false")->Format(), TextureFormat::RGB24);
    EXPECT_FALSE(application.persistent.Has("brask"));
    EXPECT_EQ(fetch("true")->GetPixel(3, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(fetch("true")->Width(), 4);
    // Three fetches cost two requests: the uncached one and the first cached one, whose file
    // serves the third.
    EXPECT_EQ(server.Requests().size(), 2u);

    const std::vector<std::string> cached = Files::ListFiles(application.persistent / "brask");
    ASSERT_THAT(cached, testing::ElementsAre(testing::MatchesRegex("-?[0-9]+\\.img")));
    // The server sent PNG bytes, but the file starts as a JPEG, following the .JPG of the address.
    EXPECT_THAT(application.persistent.Read("brask/" + cached[0]), StartsWith("\xff\xd8"));
}

TEST_F(HttpRequestTest, LooksUpNamesButNotAddresses) {
    const test::LogCapture errors;
    Settings::Set("httpDns.url", server.Url());
    const struct {
        const char* domain;
        test::Reply reply;
        const char* result;
    } cases[] = {
        {"010.0.0.1", {"1.1.1.1"}, "found(, 010.0.0.1)"},
        {"256.1.1.1", {"192.0.2.1;198.51.100.7"}, "found(, 192.0.2.1)"},
        {"1.2.3.+4", {""}, "found(, )"},
        {"a&b=c", {.status = 404}, "found(HTTP/1.1 404 Not Found, a&b=c)"},
    };
    for (const auto& [domain, reply, result] : cases) {
        server.Serve("/d", reply);
        StartDetachedRoutine(
            Dnspod::GetIP(domain, lua.Eval<Dnspod::DnsCallBack>("function(...) Note('found', ...) end")));
        EXPECT_EQ(AwaitCall(), result);
    }
    EXPECT_EQ(server.Requests().back().query, "dn=a%26b%3Dc");
}

TEST(NetworkSpeed, AveragesItsNewestSamplesUntilTheTransferStalls) {
    const test::FreshScene fresh;
    NetworkSpeed meter(30);
    meter.Increment(1 << 30);
    for (int sample = 0; sample < 30; ++sample) {
        meter.Increment(512);
        FrameLoop::RunFrame(0.5 / 30);
    }
    // The huge first sample has been pushed out by the thirty after it: 30 * 512 bytes in 0.5 s is
    // 30720 B/s, or 30.0 K/S.
    EXPECT_EQ(meter.GetSpeed(), "30.0 K/S");
    FrameLoop::RunFrame(1.5);
    EXPECT_EQ(meter.GetSpeed(), "0 B/S");

    EXPECT_EQ(NetworkSpeed::GetText(1023), "1023.0 B");
    EXPECT_EQ(NetworkSpeed::GetText(1024), "1.0 K");
    EXPECT_EQ(NetworkSpeed::GetText(1048576), "1.0 M");
}

}  // namespace
