#include "core/GameState.h"
#include "engine/base/Base64.h"
#include "engine/device/Host.h"
#include "platform/channel/VQSDKManager.h"
#include "platform/publishing/Nexora.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/platform/SdkFixture.h"

namespace test {
namespace {

using namespace engine;
using namespace testing;

using Session = SdkFixture;

// Fields that the order lacks, such as roleId, are looked up in `role`, so this can only run once
// Load has defined that table.
constexpr std::string_view kOrder = R"(
    order = setmetatable({id = 12, price = 6, pointRate = 10, name = "Gems", desc = "60 gems", extra = "x", itemId = 5},
                         {__index = role}))";

TEST_F(Session, ThePublishingBuildStartsOnceItsSdkHasAnswered) {
    // Load instead of Start, because Start would discard the very calls this test compares.
    Load(Build::Publishing);
    // The routine is set waiting before the first frame, to show that it ends through the start-up
    // and not because all was ready.
    const RoutineHandle waiting = StartDetachedRoutine(NexoraManager::CheckHasInit());
    EXPECT_TRUE(waiting.IsRunning());
    RunFrame();
    RunFrame();
    EXPECT_FALSE(waiting.IsRunning());

    lua.Record({"NexoraManager.queryGates"});
    // Only the first seven letters of the system are noted, as the rest may vary.
    lua.Run(R"(
        function NexoraManager.initData(data) Note("initData", data.kqgameid, data.opid, data.system:sub(1, 7)) end
        sdk:ADReport("ad_open")
        sdk:Init()
        sdk:CallLuaInit())");
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("initData(100, 2001, Android)", "NexoraManager.queryGates()"));
    // The whole list is compared in order. The advert event was asked for before Init, and so
    // stands ahead of the calls that Init makes.
    EXPECT_THAT(TakeSdkCalls(),
                ElementsAre("sdk/setGameObject Letterbox CallBack", "mobpushsdk/registerPush {}",
                            R"(advert/track {"event_id":"ad_open"})", "activity/initBugly 0000000000",
                            R"(config/getValue {"key":"kq_game_id"})", R"(zelvane/getValue {"key":"opid"})",
                            R"(zelvane/getValue {"key":"opgameid"})", "tools/getZelvaneId", "tools/getNewDeviceId",
                            "tools/getDeviceInfo", R"(config/getValue {"key":"extend"})", "sdk/GameInit object",
                            "tools/getDeviceId", "tools/getCollectionData"));
}

TEST_F(Session, APlayerLogsInListsServersPaysAndLogsOutThroughThePublishingSdk) {
    const LogCapture engineLog;
    // Shows up again as the socket_port of the server list below.
    Settings::Set("host.gameServer.port", 4321);
    Start(Build::Publishing);
    lua.Record({"NexoraManager.setQPAKUserId", "NexoraManager.setQPAKTicket", "NexoraManager.setLoginResult",
                "LoginDataMgr.turnToLogin"});
    // Written out so that the first server's fields and the second argument can be noted.
    lua.Run(R"(function NexoraManager.setServerList(servers, fromSdk)
                   Note("servers", servers.totalCount, servers.list[1].socket_domain, servers.list[1].socket_port, fromSdk)
               end)");
    lua.Run(kOrder);

    // Each step gets its own Ask, since the next one builds on the answer: the server list and the
    // order follow a login that is complete.
    Ask("sdk:Login()");
    Ask("sdk:ZMODQueryServers({opid = sdk.opid, isCache = true})");
    Ask("sdk:Pay(order)");
    Ask("sdk:Logout()");

    // The user id is not sent by itself but read out of the ticket, which is JSON in Base64. That
    // is how 1001 gets into the calls below.
    const std::string ticket = Base64::Encode(R"({"qpak_user_id":"1001"})");
    EXPECT_THAT(lua.TakeCalls(),
                ElementsAre("NexoraManager.setQPAKUserId(1001)", "NexoraManager.setQPAKTicket(" + ticket + ")",
                            "NexoraManager.setLoginResult(true)", "servers(1, 127.0.0.1, 4321, true)",
                            "NexoraManager.setLoginResult(false)", "LoginDataMgr.turnToLogin()"));
    // The payment is followed by an advert event, whose role fields come from `role` through the
    // order. The id 12 is sent as the text "12", while the price stays a whole number.
    EXPECT_THAT(
        TakeSdkCalls(),
        ElementsAre(
            "platform/login", R"(mobpushsdk/bindUser {"qpak_user_id":"1001"})",
            StartsWith(
                R"(zmod/queryRecoServers {"opid":"2001","opgameid":null,"kq_game_id":null,"backColums":"[\"socket_domain\",)"),
            R"(platform/pay {"price":6,"productId":"12","productName":"Gems","productDesc":"60 gems","pointRate":10,"pointName":null,"orderTitle":null,"payExtra":"x"})",
            R"(advert/track {"event_id":"ad_pay","qpak_user_id":"1001","serverId":1.0,"level":10.0,"roleId":7.0,"roleType":1,"roleCareer":3,"roleName":"Ann","amount":6,"way":0,"currency":"RMB","type":1,"discount":0,"itemId":5.0,"orderId":"1"})",
            "platform/logout"));
    // The field's name must be in both logs, which proves that the answer was logged at all.
    // Otherwise the check for the missing ticket below would prove nothing.
    EXPECT_TRUE(log.Contains("qpak_ticket") && engineLog.Contains("qpak_ticket"));
    EXPECT_FALSE(log.Contains(ticket) || engineLog.Contains(ticket) || log.HasErrors());
}

TEST_F(Session, AFailedLoginOrATicketThatCannotBeReadIsToldToTheScripts) {
    Start(Build::Publishing);
    lua.Record({"NexoraManager.setLoginFail", "NexoraManager.setLoginResult"});
    // A login that the SDK refuses passes its own code on, here -7. One that it grants with an
    // unreadable or missing ticket becomes -3, so the scripts hear of a failure either way.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"code":-7,"msg":"cancelled"})", "NexoraManager.setLoginFail(-7)"},
        {R"({"code":1,"data":{"qpak_ticket":"%secret%"}})", "NexoraManager.setLoginFail(-3)"},
        {R"({"code":1,"data":{"qpak_ticket":"e30="}})", "NexoraManager.setLoginFail(-3)"},
        {R"({"code":1})", "NexoraManager.setLoginFail(-3)"},
    };
    for (const auto& [result, call] : cases) {
        Settings::Set("host.answers.platform.login", result);
        Ask("sdk:Login()");
        EXPECT_THAT(lua.TakeCalls(), ElementsAre(call)) << result;
        // Each attempt makes the same two reports. Taking them here clears the list for the next
        // case.
        EXPECT_THAT(TakeReportIds(), ElementsAre(187, 191));
    }
    // A ticket that can't be read must not leave a user half logged in.
    EXPECT_EQ(Sdk().userid, "");
    EXPECT_FALSE(log.Contains("%secret%"));
}

TEST_F(Session, APlayerLogsInListsServersPaysAndLogsOutThroughTheChannelSdk) {
    Settings::Set("host.values.opid", "");
    Start(Build::Channel);
    EXPECT_TRUE(VQSDKManager::getInstance().isInited);
    EXPECT_EQ(Sdk().opid() + "/" + Sdk().opgameid(), "2000/0");
    lua.Record({"NexoraManager.onVQSDKCallback"});
    lua.Run("function NexoraManager.setServerList(servers) Note('servers', servers.totalCount) end");
    lua.Run(kOrder);

    // An answer without a result is still handed to the scripts, but sets no user id.
    Settings::Set("host.answers.channel.login", R"({"type":1})");
    Ask("sdk:Login()");
    EXPECT_EQ(Sdk().userid, "");
    // The type is a text this time and a number above; both forms are taken.
    Settings::Set("host.answers.channel.login", R"({"type":"1","result":{"userId":"1001","token":"hush"}})");
    Ask("sdk:Login()");
    EXPECT_EQ(Sdk().userid, "1001");
    Ask("sdk:ZMODQueryServers({})");
    Ask("sdk:EnterGame(role); sdk:Pay(order); sdk:Exit(); sdk:Logout()");

    // The scripts get the raw answer with its token, which the last check then looks for in the
    // log in vain.
    EXPECT_THAT(lua.TakeCalls(),
                ElementsAre(R"(NexoraManager.onVQSDKCallback({"type":1}))", HasSubstr("hush"), "servers(1)"));
    // Taken without the filter of TakeSdkCalls, so it also shows that this build sends no reports.
    // Exit leaves no call here, and EnterGame appears as submitExtraData.
    EXPECT_THAT(
        brask::host::Transcript::Take(),
        ElementsAre(
            "channel/login", "channel/login", StartsWith("zmod/queryRecoServers"),
            R"(channel/submitExtraData {"dataType":3,"roleID":7.0,"roleName":"Ann","roleLevel":10.0,"moneyNum":50.0,"serverName":"Local","serverID":1.0,"roleCreateTime":1700000000.0,"power":900.0,"vip":2.0})",
            R"(channel/pay {"coinNum":50.0,"extension":"x","price":6.0,"productId":"12","productName":"Gems","productDesc":"60 gems","roleID":7.0,"roleName":"Ann","roleLevel":10.0,"vip":2.0,"payNotifyUrl":null,"serverName":"Local","serverID":1.0})",
            "channel/logout"));
    EXPECT_TRUE(log.Contains("VQSDKManager reportSubmitEvent: EnterGame"));
    EXPECT_FALSE(log.Contains("hush"));
}

TEST_F(Session, TheBasePackageStartsNoServicesAndSubmitsNoRoles) {
    // The opid 1000 is what marks the base package. It has to be set before Start reads it.
    Settings::Set("host.values.opid", "1000");
    Start(Build::Channel);
    // The package counts as started, and yet a level-up sends nothing.
    lua.Run("assert(NexoraManager.IsMubao and NexoraManager.IsInited); sdk:LevelUp(role)");
    EXPECT_THAT(TakeSdkCalls(), IsEmpty());
    EXPECT_FALSE(log.Contains("IsInited:"));
}

TEST_F(Session, AStartThatMustBeRepeatedEndsTheProcess) {
    // Must precede Load and the first frame, in which the start-up asks the SDK.
    Settings::Set("host.answers.platform.init", R"({"code":-10300})");
    Load(Build::Publishing);
    RunFrame();
    // Report 3 takes the place of the 2 that a good start sends. Neither flag may be set, or
    // waiting code would go on while the application quits.
    EXPECT_THAT(TakeReportIds(), ElementsAre(1, 3));
    EXPECT_FALSE(NexoraManager::IsInited || BraskClient::GameState::IsSDKInit);
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(Session, TheStartSurvivesAnActivityThatRefusesTheProgress) {
    Load(Build::Publishing);
    // Defined after Load and before the frame that runs the start-up, so the error is thrown in
    // the middle of it.
    Host::DefineActivity().Define("setReportValue", [](int, int, int) { throw Error("Not now."); });
    RunFrame();
    EXPECT_TRUE(NexoraManager::IsInited);
    // The same two reports as in a start where the activity accepts the progress.
    EXPECT_THAT(TakeReportIds(), ElementsAre(1, 2));
}

TEST_F(Session, MessagesReachTheirReceiversAndBadOnesAreOnlyLogged) {
    struct PayReceiver : NexoraV4::ICallBackManager {
        // Results are strung together, so a payment delivered twice would read "paidpaid".
        void OnCallBack(std::string_view, std::string_view, std::string_view result) override { results += result; }
        void OnException(int, std::string_view) override { FAIL(); }
        std::string results;
    };
    Start(Build::Publishing);
    const auto payments = std::make_shared<PayReceiver>();
    // From here on payment answers go to this receiver, word for word, even when they are no JSON.
    NexoraV4::Nexora::getInstance().InitPayCallBack(payments);

    Answer("platform", "init", R"({"code":1})");
    Answer("platform", "pay", "paid");
    Answer("other", "pay", "{}");
    // Cut off in the middle of a ticket. The complaint about it must not quote the text.
    letterbox->CallBack(R"({"result":"{\"qpak_ticket\":\"hush)");
    Answer("platform", "exit", R"({"code":"1"})");

    EXPECT_THAT(TakeSdkCalls(), ElementsAre("sdk/setReceiveCallBack"));
    EXPECT_EQ(payments->results, "paid");
    // Two of the messages are logged as errors, and OnException of the receiver is not called for
    // them.
    EXPECT_EQ(log.Count("execption code:-100"), 2);
    EXPECT_FALSE(log.Contains("hush"));
    // An exit answer that nobody asked for does not end the application; the request below does.
    EXPECT_FALSE(Application::IsQuitting());
    Ask("sdk:Exit()");
    EXPECT_TRUE(Application::IsQuitting());
}

TEST(SessionElsewhere, HasNoSdkAndGivesZeros) {
    const test::FreshScene fresh;
    // Set before Install, so that the hosts are installed for a platform that has no SDK.
    const TestApplication application(RuntimePlatform::WindowsPlayer);
    brask::host::Install();
    NexoraV4::Nexora& sdk = NexoraV4::Nexora::getInstance();
    // Asking is allowed here and gives an empty text, 0 or nullopt instead of an error.
    EXPECT_EQ(sdk.InvokeString("tools", "getDeviceId"), "");
    EXPECT_EQ(sdk.InvokeInt("tools", "getVersionCode"), 0);
    EXPECT_EQ(VQSDKManager::getInstance().getDeviceID(), std::nullopt);
}

}  // namespace
}  // namespace test
