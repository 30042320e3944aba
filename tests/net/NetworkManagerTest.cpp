/*
 * Plays the far end of a game connection over a socket and checks the exact bytes sent and the
 * script calls that follow. A message is a big-endian length that counts the 16-byte header, an
 * opcode, eight reserved bytes and a body. Received messages wait until a frame hands them to
 * Network.onSockets as a table of alternating opcodes and bodies, so tests deliver bytes, run a
 * frame and then take the calls. Connecting, losing the link and too long a silence are reported
 * through further script functions.
 */
#include "net/NetworkManager.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <thread>

#include "core/CustomTimer.h"
#include "engine/base/Settings.h"
#include "engine/device/Host.h"
#include "net/SceneServerTimesManager.h"
#include "tests/net/ChannelFixture.h"

namespace {

using BraskClient::Net::NetworkManager;
using test::Peer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using namespace engine;
using namespace std::string_literals;

const std::string kReserved(8, '\0');
// Length 16, so there is no body, and opcode 0x2717, which is 10007.
const std::string kHeartbeat = "\0\0\0\x10\0\0\x27\x17"s + kReserved;

class NetworkManagerTest : public test::ChannelFixture<NetworkManager> {
protected:
    NetworkManagerTest() {
        lua.Record({"Network.start", "Network.onConnect", "Network.onConnectError", "Network.onSocketError",
                    "Network.onPingOverLimit", "Network.onPingRecover", "ReconnectManager.startStatic"});
        lua.Run(Concat("Net.PortStr = '", peer.Port(), "'"));
    }

    void Connect() {
        lua.Run("Net.Retry()");
        peer.Accept();
        ASSERT_THAT(AwaitCalls(1), ElementsAre("Network.onConnect()"));
    }

    // Runs a single frame that counts as the given time, so 44.9 seconds of silence cost no real
    // wait.
    std::vector<std::string> CallsAfter(double seconds) {
        FrameLoop::RunFrame(seconds);
        return lua.TakeCalls();
    }
};

TEST_F(NetworkManagerTest, OutlastsAPeerThatDripsGluesFallsSilentAndDrops) {
    lua.Run("Net.OnInit()");
    peer.Accept();
    EXPECT_THAT(AwaitCalls(2), ElementsAre("Network.start()", "Network.onConnect()"));

    std::vector<std::string> calls;
    // One byte arrives per frame, so neither header nor body comes whole. The length 0x13 is 19:
    // 16 for the header, whose reserved part is filled by "ignored!", and 3 for "abc". The opcode
    // 0x12c is 300.
    for (const char byte : "\0\0\0\x13\0\0\x01\x2c"s + "ignored!abc" + "\0\0\0\x10\0\0\x01\x2d"s + kReserved) {
        Deliver({&byte, 1});
        std::ranges::copy(CallsAfter(0.02), std::back_inserter(calls));
    }
    EXPECT_THAT(calls, ElementsAre("batch(300, abc)", "batch(301, )"));

    std::string glued;
    for (int opcode = 101; opcode <= 107; ++opcode) {
        glued += Peer::GameFrame(opcode, ToText(opcode - 100));
    }
    // Seven messages arrive together; a batch stops at five, so the same frame hands over five and
    // then two.
    Deliver(glued);
    EXPECT_THAT(CallsAfter(0.02),
                ElementsAre("batch(101, 1, 102, 2, 103, 3, 104, 4, 105, 5)", "batch(106, 6, 107, 7)"));

    lua.Run("Net.EnableHeartTick()");
    EXPECT_EQ(peer.Read(16), kHeartbeat);
    // The watchdog goes off between 44.9 and 45.1 seconds of silence, and a further second brings
    // no second call.
    EXPECT_THAT(CallsAfter(44.9), IsEmpty());
    EXPECT_THAT(CallsAfter(0.2), ElementsAre("ReconnectManager.startStatic()"));
    EXPECT_THAT(CallsAfter(1), IsEmpty());

    lua.SetGlobal("frames", std::vector{Peer::GameFrame(200, "a"), Peer::GameFrame(201), Peer::GameFrame(202, "c")});
    // 201 is dropped on its way into the cache. Seven bytes are refused below because length and
    // opcode alone take eight.
    lua.Run("Net.AddSkipCode(201) for _, frame in ipairs(frames) do Net.CacheMessage(frame) end");
    EXPECT_TRUE(log.Contains("CacheCacheMessageIns skip code:201"));
    EXPECT_THAT(lua.ErrorOf("Net.CacheMessage('1234567')"), HasSubstr("has no opcode"));
    peer.Drop();
    EXPECT_THAT(AwaitCalls(1), ElementsAre("Network.onSocketError(0, disconnect)"));
    EXPECT_THAT(CallsAfter(100), IsEmpty());

    // Without a session this send keeps the cached messages. After Connect the first send empties
    // the cache and the second finds nothing, so 200 and 202 leave once.
    lua.Run("Net.Instance:Close() Net.SendCacheMessage()");
    Connect();
    lua.Run("Net.SendCacheMessage() Net.SendCacheMessage() Net.SendNetMessage(203, 'd')");
    EXPECT_EQ(peer.Read(3 * 17), Peer::GameFrame(200, "a") + Peer::GameFrame(202, "c") + Peer::GameFrame(203, "d"));
    // The counter goes on across the new connection: 19 and 16 bytes for the dripped messages,
    // then seven of 17.
    EXPECT_EQ(lua.Eval<int>("Net.Instance.receiveBytes"), 19 + 16 + 7 * 17);
}

TEST_F(NetworkManagerTest, OnlyTimedOpcodesCarryTheServersClock) {
    Connect();
    EXPECT_THAT(lua.ErrorOf("Net.SendNetMessage(30000, 'x')"), HasSubstr("no server clock"));
    GameObject::Create()->AddComponent<SceneServerTimesManager>();
    FrameLoop::RunFrame(0.02);
    // 12345 plus the 250 ms that the next frame adds is 12595, which lies in the step from 12500
    // to 12600.
    lua.Run(R"(local clock = SceneServerTimesManager.Instance
               clock.m_LuaTable = {name = "owner"}
               clock.m_OnFrameFunc = function(...) Note("frame", ...) end
               clock:SetSyncServerTime(12345)
               assert(clock:GetNextFrameTime(2) == 12500))");
    EXPECT_THAT(CallsAfter(0.25), ElementsAre("frame(12500, 12595, owner)"));
    EXPECT_EQ(lua.Eval<int>("SceneServerTimesManager.Instance:GetNextFrameNextTime(0)"), 12600);

    // The peer reads one stream, so a byte sent for opcode 99 would spoil the next read. The
    // bounds 30000 and 40000 both carry four bytes of server time, 0x3133 or 12595, before the
    // body, and their outer neighbours do not. The length counts them: 16 + 4 + 1 is 0x15.
    const std::pair<const char*, std::string> cases[] = {
        {"99, 'for the other channel'", ""},
        {"100, nil", "\0\0\0\x10\0\0\0\x64"s + kReserved},
        {"29999, 'x'", "\0\0\0\x11\0\0\x75\x2f"s + kReserved + "x"},
        {"30000, 'x'", "\0\0\0\x15\0\0\x75\x30"s + kReserved + "\0\0\x31\x33x"s},
        {"40000", "\0\0\0\x14\0\0\x9c\x40"s + kReserved + "\0\0\x31\x33"s},
        {"40001, 'x'", "\0\0\0\x11\0\0\x9c\x41"s + kReserved + "x"},
    };
    for (const auto& [arguments, bytes] : cases) {
        lua.Run(Concat("Net.SendNetMessage(", arguments, ")"));
        EXPECT_EQ(peer.Read(bytes.size()), bytes) << arguments;
    }
}

TEST_F(NetworkManagerTest, FramesStayWholeWhileThePluginSendsFromItsThread) {
    constexpr int kCount = 300;
    // The threads are joined when this vector is destroyed at the end of the test, while the
    // fixture still exists.
    std::vector<std::jthread> plugin;
    Host::DefineActivity();
    Host::DefineClass("com.zelvane.securitylibrary.Security")
        .Define("SendSecurityMessage",
                [&](Value, std::shared_ptr<HostObject> callback, int, int id, std::string name, std::string bytes) {
                    const auto result = HostObject::Create("Result");
                    result->Set("Buffer", name + bytes).Define("getCommand", [id] { return id; });
                    plugin.emplace_back([=] {
                        for (int i = 0; i < kCount; ++i) {
                            callback->Call("onSuccess", result);
                        }
                    });
                });
    Log::SetEnabled(false);
    GameObject::Create()->AddComponent<SceneServerTimesManager>();
    Connect();
    // With the server time at 0, the plugin's frames carry four zero bytes and "safe", together as
    // long as "ordinary". Both kinds are thus 24 bytes, and a frame mixed with another would be
    // counted under a different key and leave the totals short.
    lua.Run(Concat("Net.SendNetMessageSecurity(30000, 'fe', 'sa') for i = 1, ", kCount, R"( do
                        SceneServerTimesManager.Instance:SetSyncServerTime(0)
                        Net.SendNetMessage(500, "ordinary")
                    end)"));

    std::map<std::string, int> frames;
    for (int i = 0; i < 2 * kCount; ++i) {
        ++frames[peer.Read(24)];
    }
    EXPECT_EQ(frames[Peer::GameFrame(500, "ordinary")], kCount);
    EXPECT_EQ(frames[Peer::GameFrame(30000, "\0\0\0\0safe"s)], kCount);
}

TEST_F(NetworkManagerTest, ThePluginsCommandLeavesWithWhateverBytesItGaveBack) {
    Host::DefineActivity();
    Host::DefineClass("com.zelvane.securitylibrary.Security")
        .Define("SendSecurityMessage",
                [](Value, std::shared_ptr<HostObject> callback, int, int id, std::string name, Value bytes) {
                    const auto result = HostObject::Create("Result");
                    if (name != "without") {
                        result->Set("Buffer", std::move(bytes));
                    }
                    // The frame goes out under the command that the plugin returns, so 500 leaves
                    // as 501. A Buffer that is null or was not set gives a frame without a body.
                    result->Define("getCommand", [id] { return id + 1; });
                    callback->Call("onSuccess", result);
                });
    Connect();
    lua.Run(R"(Net.SendNetMessageSecurity(500, 'abc', 'with')
               Net.SendNetMessageSecurity(600, nil, 'null')
               Net.SendNetMessageSecurity(700, 'x', 'without'))");
    EXPECT_EQ(peer.Read(19 + 16 + 16), Peer::GameFrame(501, "abc") + Peer::GameFrame(601) + Peer::GameFrame(701));
}

TEST_F(NetworkManagerTest, AnImmediateSendEndsTheConnection) {
    Connect();
    lua.Run("Net.SendNetMessageImmediately(5, 'bye')");
    EXPECT_EQ(peer.Read(19), Peer::GameFrame(5, "bye"));
    EXPECT_EQ(peer.Read(1), "closed");
    EXPECT_THAT(AwaitCalls(1), ElementsAre("Network.onSocketError(0, disconnect)"));
}

TEST_F(NetworkManagerTest, AnImpossibleLengthIsALossOnceTheSendSideFailsToo) {
    Settings::Set("network.maxBodySize", 100);
    // 8 is less than the header, 0x80000000 is negative as a signed number, and 0x75 is 117, which
    // means a body of 101 where 100 is the limit.
    for (const std::string& length : {"\0\0\0\x08"s, "\x80\0\0\0"s, "\0\0\0\x75"s}) {
        Connect();
        const int failures = log.Count("receive ex:");
        peer.Write(length + "\0\0\x01\0"s + kReserved);
        test::RunRealFramesUntil([&] { return log.Count("receive ex:") > failures && !NetworkManager::IsConnect(); });
        EXPECT_THAT(CallsAfter(0.02), IsEmpty());
        // The failed receive alone reaches no script; the heartbeat makes the send side fail too,
        // and then the loss is reported.
        lua.Run("Net.Instance:SendHeartTick()");
        EXPECT_THAT(AwaitCalls(1), ElementsAre("Network.onSocketError(0, disconnect)"));
    }
}

TEST_F(NetworkManagerTest, ConnectFailuresReachLua) {
    Connect();
    // A port that is no number raises a script error and leaves the open connection alone.
    EXPECT_THAT(lua.ErrorOf("Net.PortStr = 'http' Net.Retry()"), HasSubstr("http"));
    EXPECT_TRUE(lua.Eval<bool>("Net.IsConnect"));

    peer.StopListening();
    lua.Run(Concat("Net.PortStr = '", peer.Port(), "' Net.Retry()"));
    EXPECT_THAT(AwaitCalls(1), ElementsAre(StartsWith(Concat("Network.onConnectError(", ECONNREFUSED, ", "))));
    // 70000 is above the highest port, 65535; this failure is reported with code 0 instead of a
    // system error.
    lua.Run("Net.PortStr = '70000' Net.Retry()");
    EXPECT_THAT(AwaitCalls(1), ElementsAre(StartsWith("Network.onConnectError(0, ")));
}

TEST_F(NetworkManagerTest, AClosedSessionReportsNothingMore) {
    Connect();
    // #batch is 10 for five messages, an opcode and a body for each. Closing inside the call drops
    // the seven messages still waiting.
    lua.Run("function Network.onSockets(batch) Note('batch', #batch) Net.Instance:Close() end");
    std::string frames;
    for (int i = 0; i < 12; ++i) {
        frames += Peer::GameFrame(100);
    }
    Deliver(frames);
    EXPECT_THAT(CallsAfter(0.02), ElementsAre("batch(10)"));

    // None of the twenty connects may report once the logout has ended the session.
    lua.Run("for i = 1, 20 do Net.Retry() end Net.LogoutStatic()");
    EXPECT_THAT(CallsAfter(0.02), IsEmpty());
}

TEST_F(NetworkManagerTest, NoPairIsDeliveredTwice) {
    const test::LogCapture errors;
    Connect();
    // The batch fails once for lack of a function and once because the function throws. In both
    // rounds 101 and 102 are gone, and the next batch holds 103 alone.
    for (const char* broken : {"nil", "function(batch) assert(mended, 'script fault') working(batch) end"}) {
        lua.Replace();
        lua.Run(Concat("working = Network.onSockets Network.onSockets = ", broken));
        Deliver(Peer::GameFrame(101, "a") + Peer::GameFrame(102, "b"));
        FrameLoop::RunFrame(0.02);
        // The manager may have kept the broken function, so that one is mended and the global is
        // put right as well.
        lua.Run("mended = true Network.onSockets = working");
        Deliver(Peer::GameFrame(103, "c"));
        EXPECT_THAT(CallsAfter(0.02), ElementsAre("batch(103, c)"));
    }
    EXPECT_EQ(errors.Count("script fault"), 1);

    Deliver(Peer::GameFrame(104));
    // The two rounds delivered 103 once each, hence the count of 2. Message 104 is cleared before
    // a frame can hand it over.
    lua.Run("Net.Instance:ClearAllMsg() Net.Instance:MessageCountMapLogAndClear()");
    EXPECT_THAT(CallsAfter(0.02), IsEmpty());
    EXPECT_TRUE(log.Contains(": 103: 2"));

    // Counted anew after the clear, also when two opcodes take turns.
    Deliver(Peer::GameFrame(103) + Peer::GameFrame(119) + Peer::GameFrame(103) + Peer::GameFrame(103));
    FrameLoop::RunFrame(0.02);
    lua.Run("Net.Instance:MessageCountMapLogAndClear()");
    EXPECT_TRUE(log.Contains(": 103: 3"));
    EXPECT_TRUE(log.Contains(": 119: 1"));
}

// A batch that takes longer than the frame's budget for messages leaves the rest for the next frames.
TEST_F(NetworkManagerTest, AFrameHandsOverMessagesUntilItsBudgetRunsOut) {
    Connect();
    // Scoped, so that leaving the test by any path sets the limits to 1000 and 10; otherwise 1 and
    // 0 would stay in force for later tests.
    struct Budget {
        Budget() { BraskEngine::CustomTimer::NetTimer().SetLimitTwoTime(1, 0); }
        ~Budget() { BraskEngine::CustomTimer::NetTimer().SetLimitTwoTime(1000, 10); }
    } budget;
    // A batch keeps its call busy for 3 ms, past the budget, so one batch goes out per frame:
    // five, five and two messages.
    lua.Run(R"(
        local noting = Network.onSockets
        Network.onSockets = function(batch)
            noting(batch)
            local start = os.clock()
            while os.clock() - start < 0.003 do end
        end)");
    std::string frames;
    for (int opcode = 201; opcode <= 212; ++opcode) {
        frames += Peer::GameFrame(opcode, "x");
    }
    Deliver(frames);
    EXPECT_THAT(CallsAfter(0.02), ElementsAre("batch(201, x, 202, x, 203, x, 204, x, 205, x)"));
    EXPECT_THAT(CallsAfter(0.02), ElementsAre("batch(206, x, 207, x, 208, x, 209, x, 210, x)"));
    EXPECT_THAT(CallsAfter(0.02), ElementsAre("batch(211, x, 212, x)"));
}

TEST_F(NetworkManagerTest, AReplyGivesThePingWhichWarnsOnceAndRecovers) {
    // After `Exit` there is no heartbeat thread to stamp the times anew.
    lua.Run("Net.Instance:Exit() Net.Instance:SetCheckPing(true, 20000, 10000, 0) Net.HeartPongRate = 0");
    Connect();
    // RecordDT is set back by 90 seconds, which shows in the batch below as a body of 90000 to
    // 99999 milliseconds.
    lua.Run(R"(Net.EnableHeartTick()
               Net.Instance:SendHeartTick()
               Net.RecordDT = Engine.DateTime.now:AddSeconds(-90)
               Net.Instance:SendHeartTick()
               Net.PingStart = Engine.DateTime.now:AddSeconds(-50))");
    Deliver(Peer::GameFrame(10008));
    EXPECT_THAT(CallsAfter(0.02),
                ElementsAre(testing::MatchesRegex(R"(batch\(10008, 9[0-9]{4}\))"), "Network.onPingOverLimit()"));
    EXPECT_NEAR(NetworkManager::Ping, 27000, 2000);

    // The warning came above 20000. A ping between the two limits changes nothing, and recovery is
    // reported once it is below 10000.
    NetworkManager::Ping = 15000;
    EXPECT_THAT(CallsAfter(0.02), IsEmpty());
    NetworkManager::Ping = 9000;
    EXPECT_THAT(CallsAfter(0.02), ElementsAre("Network.onPingRecover()"));
}

TEST_F(NetworkManagerTest, TheBackgroundStopsTheWatchdogAndInTheEndClosesTheSession) {
    Connect();
    FrameLoop::RunFrame(0.02);
    lua.Run("Net.EnableHeartTick()");
    // 40 seconds before the pause and 4 after it stay under the 45 of the watchdog, and 2 more
    // pass it; the 600 in the background do not count.
    FrameLoop::RunFrame(40);
    Application::SetPaused(true);
    EXPECT_THAT(CallsAfter(600), IsEmpty());
    Application::SetPaused(false);
    EXPECT_THAT(CallsAfter(4), IsEmpty());
    EXPECT_THAT(CallsAfter(2), ElementsAre("ReconnectManager.startStatic()"));

    // With a gap of 0 the pause itself closes the session, and the return to the foreground brings
    // no call.
    lua.Run("Net.HeartStopTimeGap = 0");
    Application::SetPaused(true);
    test::RunRealFramesUntil([] { return !NetworkManager::IsConnect(); });
    Application::SetPaused(false);
    EXPECT_THAT(CallsAfter(100), IsEmpty());
}

// The script that is given a batch ends the manager, or replaces its own host, before it returns: it still reads the
// whole table, and what waited behind the batch goes only where a live manager and host can take it.
TEST_F(NetworkManagerTest, ABatchsScriptMayEndTheManagerOrItsOwnHost) {
    int replaced = 0;
    lua.SetGlobal("ReplaceHost", Action<>([&] {
                      ++replaced;
                      lua.Replace();
                  }));
    // The manager keeps the function that it found first.
    lua.Run(R"(local noting = Network.onSockets
               function Network.onSockets(batch)
                   local ending = Ending
                   Ending = nil
                   if ending then ending() end
                   noting(batch)
               end)");
    std::string seven;
    for (int opcode = 101; opcode <= 107; ++opcode) {
        seven += Peer::GameFrame(opcode, "x");
    }
    const std::string firstBatch = "batch(101, x, 102, x, 103, x, 104, x, 105, x)";
    for (const char* ending : {"Engine.Object.DestroyImmediate(Net.Instance)",
                               "Engine.Object.DestroyImmediate(Net.Instance.gameObject)", "Net.Retry()"}) {
        SCOPED_TRACE(ending);
        // Two of the endings destroy the manager, so the round after them needs a new one.
        if (!manager) {
            manager = GameObject::Create("Net")->AddComponent<NetworkManager>();
        }
        Connect();
        lua.Run(Concat("Ending = function() ", ending, " end"));
        Deliver(seven);
        // 106 and 107 were still waiting and are dropped, also where Net.Retry leaves the manager
        // alive.
        EXPECT_THAT(CallsAfter(0.02), ElementsAre(firstBatch));
        EXPECT_EQ(peer.Read(1), "closed");
        if (manager) {
            peer.Accept();
            EXPECT_THAT(AwaitCalls(1), ElementsAre("Network.onConnect()"));
        } else {
            EXPECT_THAT(CallsAfter(0.02), IsEmpty());
        }
    }

    // This uses the connection that the Net.Retry round left open. The first batch is noted in the
    // host being replaced, so the new host shows 106 and 107 alone.
    lua.Run("Ending = ReplaceHost");
    Deliver(seven);
    EXPECT_THAT(CallsAfter(0.02), ElementsAre("batch(106, x, 107, x)"));
    EXPECT_EQ(replaced, 1);
}

TEST_F(NetworkManagerTest, ADuplicateComesAndGoesWithoutEffect) {
    Connect();
    DestroyImmediate(GameObject::Create("Twin")->AddComponent<NetworkManager>());
    EXPECT_TRUE(log.Contains("NetworkManager被多次挂载:Twin"));
    EXPECT_EQ(NetworkManager::Instance(), manager);
    EXPECT_TRUE(NetworkManager::IsConnect());

    DestroyImmediate(manager);
    EXPECT_EQ(peer.Read(1), "closed");
    // With no manager left, these static calls must pass without a script call in return.
    lua.Run("Net.OnInit() Net.EnableHeartTick() Net.CacheMessage('12345678') Net.SendCacheMessage()");
    EXPECT_THAT(CallsAfter(0.02), IsEmpty());
}

}  // namespace
