#include <cstdlib>
#include <ctime>

#include "core/Define.h"
#include "core/GameState.h"
#include "core/LocalSave.h"
#include "engine/base/Files.h"
#include "engine/device/Host.h"
#include "engine/scene/Transform.h"
#include "platform/EngineDeviceManager.h"
#include "platform/Global.h"
#include "platform/channel/ZNSDKManager.h"
#include "tests/platform/SdkFixture.h"

namespace test {
namespace {

using namespace BraskClient;
using namespace BraskEngine;
using namespace engine;
using namespace testing;

class Operations : public SdkFixture {
protected:
    // Start ends by discarding the start-up calls, so a test finds only its own.
    void SetUp() override { Start(Build::Publishing); }
};

TEST_F(Operations, SendTheirParameters) {
    // Plain Lua numbers arrive as doubles, so level 10 is written 10.0, while 9007199254740993,
    // one more than 2^53, has to travel as an Int64 to keep its last digit. In the Invoke row the
    // second value has no key and is dropped.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"sdk:LevelUp(role)",
         R"(platform/levelUp {"role_id":7.0,"role_name":"Ann","level":10.0,"vip_grade":2.0,"server_id":1.0,"server_name":"Local","opSid":null,"roleCreateTime":1700000000.0,"professionid":3.0,"profession":null,"gender":"男",)"},
        {"sdk:ShowGuestRealNameView()", R"(platform/showGuestRealNameView {"isClosed":"2"})"},
        {"sdk:Share({title = '', content = 'Look', path = '/a.png', platform = 2})",
         R"(mobsharesdk/mobShare {"content":"Look","images":"/a.png","platform":2.0})"},
        {"sdk:Invoke('m', 'f', {'a'}, {'1', '2'})", R"(m/f {"a":"1"})"},
        {"sdk:ZMODInvoke({ids = {Engine.Int64.New('9007199254740993'), true, {}}}, 'f', 'm')",
         R"(m/f {"ids":[9007199254740993,true,{}]})"},
        {"sdk:OpenH5View(nil, 'http://x/')", R"(h5sdk/openH5View {"h5url":"http://x/"})"},
        {"sdk:YMStartRecordAudioMessage('9', 2)",
         R"(social/YMStartRecordAudioMessage {"receiver_id":"9","chat_type":"2"})"},
        {"sdk:OpenGameFloatWindow(3, 4)", "activity/openGameFloatWindow 3 4"},
        {"sdk:InvokeString(NexoraV4.NexoraTools.MODULE_NAME, NexoraV4.NexoraTools.FUNC_GET_COUNTRY, {}, {})",
         "tools/getCountry {}"},
    };
    for (const auto& [script, call] : cases) {
        lua.Run(script);
        // Only the start of a call is compared, which lets the levelUp row stop after the gender.
        EXPECT_THAT(TakeSdkCalls(), Contains(StartsWith(call)));
    }
}

TEST_F(Operations, RefuseWhatTheyCannotSend) {
    // Each script must raise a Lua error holding the given text. Invoke forgives a value too many
    // but not one too few, a table that holds itself is refused instead of being followed forever,
    // and a voice id may not lead out of its directory.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"sdk:Pay({price = 1.5})", "\"price\" must be an integer"},
        {"sdk:Pay(nil)", "needs a table"},
        {"sdk:Invoke('m', 'f', {'a', 'b'}, {'1'})", "only 1 values"},
        {"local loop = {}; loop.self = loop; sdk:ZMODInvoke(loop, 'f', 'm')", "contains itself"},
        {"sdk:YMStartPlayAudio('x/../../../escape')", "escape"},
    };
    for (const auto& [script, error] : cases) {
        EXPECT_THAT(lua.ErrorOf(script), HasSubstr(error));
    }
    // The refusal has to come before anything is sent, so no half-finished call may be left over.
    EXPECT_THAT(TakeSdkCalls(), IsEmpty());
}

TEST_F(Operations, AnswersReachTheScripts) {
    lua.Record({"NexoraManager.onFcm", "NexoraManager.onShareCallback", "NexoraManager.setLastRole",
                "NexoraManager.setVoice", "RechargeModel.onPayFail"});
    // These two are written out because the test looks inside the tables they receive. Adding 1 to
    // the level shows that it arrives as a number: 4 becomes 5.
    lua.Run(R"(
        function NexoraManager.setRoles(roles) Note("roles", #roles, roles[2].name, roles[2].level + 1, roles[2].id) end
        function NexoraManager.setServerList(servers)
            local server = servers and servers.list[1] or {}
            Note("server", server.server_id, server.cover_style, server.big_region)
        end)");
    // A refused or empty answer still reaches the scripts, as nil or a failure code, so that a
    // waiting screen can go on. The role id must keep all its digits, and an empty server_id is
    // read as 0.
    const struct {
        std::string_view module, function, result, call;
    } cases[] = {
        {"platform", "fcmStatistics", R"({"code":"1","data":{"is_warning":2}})", "NexoraManager.onFcm(0, 2, 0)"},
        {"platform", "pay", R"({"code":0})", "RechargeModel.onPayFail()"},
        {"mobsharesdk", "mobShare", "{}", "NexoraManager.onShareCallback(-1)"},
        {"social", "YMStopAndSendAudioMessage", "{}", "NexoraManager.setVoice(nil)"},
        {"zmod", "queryLastRole", R"({"code":0,"data":{}})", "NexoraManager.setLastRole(nil)"},
        {"zmod", "queryRoles", R"({"code":1,"data":[{},{"name":"Bo","level":4,"id":9007199254740993}]})",
         "roles(2, Bo, 5, 9007199254740993)"},
        {"zmod", "queryServers", R"({"code":0})", "server(nil, nil, nil)"},
        {"zmod", "queryRecoServers",
         R"({"code":1,"data":{"totalCount":1,"list":[{"server_id":"","cover_style":"3"}]}})", "server(0, 3, nil)"},
    };
    for (const auto& [module, function, result, call] : cases) {
        Answer(module, function, result);
        // Exactly one call per answer: a second callback would fail the case as surely as a
        // missing one.
        EXPECT_THAT(lua.TakeCalls(), ElementsAre(call));
    }
    // A successful answer with an empty list takes another way: it goes to the general callback
    // with its module and function names, and setServerList is not called.
    lua.Record({"NexoraManager.OnNexoraCallBack"});
    Sdk().userid = "1001";
    Answer("zmod", "queryServers", R"({"code":1,"data":{"totalCount":2,"list":[]}})");
    EXPECT_THAT(lua.TakeCalls(), ElementsAre(StartsWith("NexoraManager.OnNexoraCallBack(zmod, queryServers, {")));
}

TEST_F(Operations, AVoiceIsDownloadedOnceThenPlayedAndMayComeAgain) {
    // The second request comes while the first download is still unanswered and must not start
    // another.
    lua.Run("sdk:YMStartPlayAudio('42'); sdk:YMStartPlayAudio('42')");
    EXPECT_THAT(TakeSdkCalls(), ElementsAre(EndsWith(R"(/ymDown/ym_42.wav"})")));
    Answer("social", "YMDownloadAudio", R"({"code":1,"data":{"path":"/v/ym_42.wav"}})");
    // The answer to the download is what starts the playing, with the path that the answer names.
    EXPECT_THAT(TakeSdkCalls(), ElementsAre(R"(social/YMStartPlayAudio {"path":"/v/ym_42.wav"})"));

    Answer("social", "YMOnReceiveMessage", R"({"code":1,"data":{"message_id":42,"path":"/v/new.wav"}})");
    // The message id came as the number 42 and serves as the text key "42".
    EXPECT_EQ(LocalSave::GetString("42"), "/v/new.wav");
}

TEST_F(Operations, WithoutTheSdkAFileGivesTheRoles) {
    lua.Record({"NexoraManager.setLastRole", "NexoraManager.setRoles"});
    // The same file answers both queries below. Its data is a single object, which will do for the
    // last role but is no list of roles, hence the nil.
    Files::Write(Define::InUserData("test1.txt"), R"({"code":1,"data":{"name":"Ann"}})");
    // Start has set this flag, so it can only be cleared after the start-up. Without it the
    // queries would go to the SDK.
    GameState::IsSDKInit = false;
    lua.Run("sdk:ZMODQueryLastRole({}); sdk:ZMODQueryRoles({})");
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("NexoraManager.setLastRole(Ann)", "NexoraManager.setRoles(nil)"));
}

TEST_F(Operations, NotificationsCountFromLocalMidnight) {
    // POSIX counts the offset westward, so "EAST-8" lies eight hours ahead of UTC.
    setenv("TZ", "EAST-8", 1);
    tzset();
    lua.Run("sdk:AddLocalNotifcationDayOfWeek('id', 'Title', 'Body', 3, 90)");
    const std::string call = TakeSdkCalls().at(0);
    const DateTime utc = DateTime::FromUnixMilliseconds(Json::Parse(call.substr(call.find('{'))).GetInt64("fireDate"));
    // 90 minutes after local midnight is 01:30, which is 17:30 UTC on the day before. That is why
    // day 3 is found as day 2 below.
    EXPECT_EQ(utc.Format("HH:mm:ss"), "17:30:00");
    EXPECT_EQ(utc.DayOfWeek(), 2);
}

TEST_F(Operations, OnlyTheFirstDeviceBridgeServes) {
    lua.Record({"EngineDeviceManager.DeviceCallEngine", "NexoraManager.onZNSDKCallback"});
    const Handle<GameObject> object = GameObject::Create("Device");
    const auto first = object->AddComponent<EngineDeviceManager>();
    // The refused component comes back as an empty handle, and the first one stays the instance.
    EXPECT_FALSE(object->AddComponent<EngineDeviceManager>());
    EXPECT_EQ(EngineDeviceManager::Instance(), first);
    const auto store = object->AddComponent<ZNSDKManager>();
    // The store's second component is reported in the log, and the instance does not change
    // either.
    object->AddComponent<ZNSDKManager>();
    EXPECT_TRUE(log.Contains("ZNSDKManager add twice"));
    EXPECT_EQ(ZNSDKManager::Instance(), store);

    // The message waits for the next frame, whereas OnSendJson calls the script at once. So the
    // later of the two is recorded first.
    Host::SendMessage("Device", "DeviceCallEngine", "ping");
    Ask("ZNSDKManager.Instance:OnSendJson('{}', '55')");
    EXPECT_THAT(lua.TakeCalls(),
                ElementsAre("NexoraManager.onZNSDKCallback({})", "EngineDeviceManager.DeviceCallEngine(ping)"));
    EXPECT_EQ(Sdk().userid, "55");
}

TEST_F(Operations, GlobalReachesSceneObjectsAndTheDevice) {
    Settings::Set("device.batteryLevel", 0.25);
    // A value that is no object is passed over by SetActiveGOForLua, and SetLayer reaches down to
    // the grandchild. Control finds a node by path or by bare name at any depth, and the root
    // itself too; with false as the last argument the bare name of a grandchild is not enough. The
    // battery's 0.25 is given as 25 percent.
    lua.Run(R"(
        local Global = BraskEngine.Global
        local root, arm, hand = Engine.GameObject.New("Root"), Engine.GameObject.New("Arm"), Engine.GameObject.New("Hand")
        arm.transform:SetParent(root.transform)
        hand.transform:SetParent(arm.transform)
        Global.SetActiveGOForLua(hand.transform, false)
        Global.SetActiveGOForLua("no object", false)
        Global.SetLayer(root, 5)
        assert(not hand.activeSelf and hand.layer == 5)
        assert(Global.Control("Arm/Hand", root) == hand and Global.Control("Hand", root) == hand)
        assert(Global.Control("Root", root) == root and not Global.Control("Hand", root, false) and not Global.Control("Arm", nil))

        assert(Global.GetBatteryLevel() == 25)
        Global.LocalBrightnessValue = 0.5
        Global.ResetBrightnessLua()
        assert(Global.GetBrightnessLua() == 0.5))");
    // The hand was switched off above, so it is reached through its root, which is still active.
    const Transform& hand = *GameObject::Find("Root")->GetTransform()->Find("Arm/Hand");
    // The path is built up to the named ancestor and leaves that one out. With no name it begins
    // at the topmost node, and naming the hand itself gives nothing.
    for (const auto& [end, expected] : {std::pair{"", "Root/Arm/Hand"}, {"Root", "Arm/Hand"}, {"Hand", ""}}) {
        std::string path;
        Global::GetNodePath(hand, path, end);
        EXPECT_EQ(path, expected);
    }
}

}  // namespace
}  // namespace test
