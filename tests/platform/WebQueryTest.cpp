/*
 * Runs the SDK's web queries through Lua scripts and checks what reaches the scripts, the reports
 * and the wire. The tests take three routes. Two of them put a lambda in place of a platform hook,
 * which answers inside the call, so the results can be read as soon as the script returns. The
 * next two go to a local HTTP server, where an answer needs real frames to arrive and AwaitResult
 * waits for it in sdk.PostResult. The last one sends no query and checks the address handed to the
 * native SDK.
 */
#include "engine/base/Base64.h"
#include "engine/web/Url.h"
#include "platform/PlatformHooks.h"
#include "tests/engine/web/support/HttpServer.h"
#include "tests/engine/web/support/RealTime.h"
#include "tests/platform/SdkFixture.h"

namespace test {
namespace {

using namespace engine;
using namespace testing;
using BraskClient::PlatformHooks;

class WebQueries : public SdkFixture {
protected:
    void SetUp() override {
        Start(Build::Publishing);
        lua.SetGlobal("url", server.Url("/query"));
    }

    // Clears sdk.PostResult first, so that an earlier answer cannot end the wait. The test is
    // against nil and not for truth, because false is a valid answer: a rejected name gives it.
    void AwaitResult(std::string_view script) const {
        lua.Run(Concat("sdk.PostResult = nil; ", script));
        RunRealFramesUntil([&] { return lua.Eval<bool>("sdk.PostResult ~= nil"); });
    }

    // A new fixture is built for each test, so Requests().at(0) is the first request of that test.
    HttpServer server;
};

TEST_F(WebQueries, TheServerListFillsInWhatItLacks) {
    lua.Run(R"(function NexoraManager.setServerList(servers, fromSdk)
                   local s = servers and servers.list[1] or {}
                   Note("server", s.server_id, s.server_name, s.first_opentime, s.is_active, s.new_style, fromSdk)
               end)");
    // The first row lacks server_id, is_active and new_style: 5 is taken over from dc_server_id,
    // and 1 and 101 are filled in. In the second row the entry's own server_id 6 wins over
    // dc_server_id 5, and is_active 0 is kept instead of being taken for a gap. An answer without
    // a list, or an error, still calls setServerList, and only the report id tells the two apart.
    const struct {
        std::string content, error, call;
        int report;
    } cases[] = {
        {R"([{"dc_server_id":"5","business_name":"B"}])", "", "server(5, B, 5, 1, 101, false)", 210},
        {R"([{"dc_server_id":5,"server_id":6,"server_name":"S","is_active":0}])", "", "server(6, S, 6, 0, 101, false)",
         210},
        {"{}", "", "server(nil, nil, nil, nil, nil, false)", 210},
        {"", "DefaultError", "server(nil, nil, nil, nil, nil, false)", 211},
    };
    for (const auto& row : cases) {
        // The row is captured by value, so the stored hook does not depend on the loop variable.
        PlatformHooks::BeginPostWithTimeOut = [row](auto, auto answer, float, int) { answer(row.content, row.error); };
        lua.Run("sdk:QueryServers(url)");
        EXPECT_THAT(lua.TakeCalls(), ElementsAre(row.call));
        EXPECT_THAT(TakeReportIds(), ElementsAre(row.report));
    }
    // A new_style that the entry brings along is kept; 101 only fills a gap.
    EXPECT_EQ(lua.Eval<int>("sdk:CreateXServerDataList({{new_style = 4}}).list[1].new_style"), 4);
}

TEST_F(WebQueries, GatesAndSurveysHandTheBodyOnEvenAfterAnError) {
    lua.Record({"NexoraManager.setGates", "NexoraManager.setFerro"});
    for (const auto& [content, error, report] : {std::tuple{"gates", "", 200}, {"busy", "DefaultError", 201}}) {
        PlatformHooks::BeginPost = [&](auto, auto answer) { answer(content, error); };
        lua.Run("sdk:QueryGates(url); sdk:QueryFerro(url)");
        // The body "busy" is handed on although an error comes with it. Two queries run, yet one
        // report id is expected, so only one of them reports.
        EXPECT_THAT(lua.TakeCalls(), ElementsAre(Concat("NexoraManager.setGates(", content, ")"),
                                                 Concat("NexoraManager.setFerro(", content, ")")));
        EXPECT_THAT(TakeReportIds(), ElementsAre(report));
    }
}

TEST_F(WebQueries, RecommendedServersArriveInThePostResult) {
    server.Serve("/query", {.body = R"({"retCode":"000","data":[{"server_id":3}]})"});
    AwaitResult("sdk:QueryRecommendServers(url)");
    EXPECT_EQ(lua.Eval<int>("sdk.PostResult[1].server_id"), 3);
    // Compared as a whole string, so the order of the fields counts as well as their values.
    EXPECT_EQ(server.Requests().at(0).body, "opId=2001&gameId=100&opgameId=3001&appId=100001");
    EXPECT_NE(lua.ErrorOf("sdk.opid = ''; sdk:QueryRecommendServers(url)"), "");
}

TEST_F(WebQueries, ANamePassesUnlessTheServiceRejectsIt) {
    // A name is refused only when a successful reply says REJECT. The same body with status 500,
    // or a body that cannot be parsed, lets the name pass, so a broken service does not block
    // players.
    const std::pair<Reply, bool> cases[] = {
        {{.body = R"({"riskLevel":"PASS"})"}, true},
        {{.body = R"({"riskLevel":"REJECT"})"}, false},
        {{.body = R"({"riskLevel":"REJECT"})", .status = 500}, true},
        {{.body = "no JSON"}, true},
    };
    for (const auto& [reply, passes] : cases) {
        server.Serve("/query", reply);
        AwaitResult("sdk:PostCheckName(url, {nickname = 'A&B', tokenId = 't', accessKey = 'k'}, 30000)");
        EXPECT_EQ(lua.Eval<bool>("sdk.PostResult"), passes) << reply.body;
    }
    const SeenRequest request = server.Requests().at(0);
    // The ampersand in the nickname would split the form field if it were sent unescaped. The
    // match is byte for byte, with the null timestamp and the space inside the "tokenId " key.
    EXPECT_THAT(request.Value("data"),
                StartsWith(R"({"timestamp":null,"tokenId ":"t","nickname":"A&B","text":"","gameId":100,)"));
    EXPECT_EQ(request.Value("accessKey") + request.Value("ugcSource"), "kCHAT");

    // The delayed reply would say REJECT, so a result of true shows that the query gave up
    // waiting. The second query is asked for while the first is pending, and /query2 sees no
    // request from it.
    server.Serve("/query", {.body = R"({"riskLevel":"REJECT"})", .delay = 30});
    AwaitResult("sdk:PostCheckName(url, {}, 500); sdk:QueryRecommendServers(url .. '2')");
    EXPECT_TRUE(lua.Eval<bool>("sdk.PostResult"));
    EXPECT_THAT(server.Requests("/query2"), IsEmpty());
}

TEST_F(WebQueries, TheSurveyAddressIsSignedOverItsSortedFields) {
    Settings::Set("sdk.surveySalt", "salt");
    lua.Run(R"(sdk:OpenFerroView({url = "http://s/?q=", qnid = 8, server_id = 1, server_name = "S", role_id = 7,
                                  role_name = "A b", timeline = 5, custom_data = "c"}))");
    // The sign stands after timeline and before custom_data. The space in "A b" goes into the
    // Base64 text as it is, and only the encoded text is escaped for the address.
    const std::string query = Url::Escape(Base64::Encode(
        "app_id=33&qn_id=8&server_id=1&server_name=S&role_id=7&role_name=A b&timeline=5&sign=116a5afec1d5cb531d4ec13d714fb705&custom_data=c"));
    // The closing quote in the match makes sure that nothing follows the query in h5url.
    EXPECT_THAT(TakeSdkCalls(), ElementsAre(StartsWith(R"(h5sdk/openH5View {"h5url":"http://s/?q=)" + query + '"')));
    EXPECT_FALSE(log.Contains(query));
}

}  // namespace
}  // namespace test
