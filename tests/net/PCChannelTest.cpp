/*
 * Tests the encrypted channel beside the game channel, with openssl as an independent reader of
 * what it sends. A message is a little-endian opcode and body length, eight bytes together, and
 * then the body. Opcode 1 carries the wrapped key and later bodies are encrypted with that key;
 * eight zero bytes are a heartbeat. A lost link is retried without a word to the script, which is
 * told when the tries run out.
 */
#include <cstdlib>

#include "engine/base/Base64.h"
#include "engine/base/Text.h"
#include "net/PCSDKNetworkManager.h"
#include "net/crypto/ChannelKey.h"
#include "platform/PlatformHooks.h"
#include "tests/net/ChannelFixture.h"

namespace {

using BraskClient::PlatformHooks;
using test::Peer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using namespace BraskClient::Net;
using namespace engine;
using namespace std::string_literals;

std::string RunOpenssl(std::string_view arguments, std::string_view input) {
    const test::TempFolder folder;
    const std::string command =
        Concat("openssl ", arguments, " -in ", folder.Write("in", input), " -out ", folder / "out");
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return folder.Read("out");
}

class PCChannelTest : public test::ChannelFixture<PCSDKNetworkManager> {
protected:
    // This is not done in the constructor because the ASSERT macros need a void function to return
    // from.
    void SetUp() override {
        lua.Record({"PCSDKNetCtrl.sendBind", "PCSDKNetCtrl.onDisconnect"});
        ASSERT_TRUE(PlatformHooks::HasPCChannel());
        PlatformHooks::ConnectPCChannel();
        peer.Accept();
        ASSERT_THAT(AwaitCalls(1), ElementsAre("PCSDKNetCtrl.sendBind()"));
    }

    /// Sends until the send side has failed too, and the first retry has begun.
    void AwaitRetry() {
        // The count is taken first, so that retries of an earlier loss do not end this wait.
        const int retries = log.Count("PCSDKNetworkManager Retry");
        test::RunRealFramesUntil([&] {
            const bool hasRetried = log.Count("PCSDKNetworkManager Retry") > retries;
            if (!hasRetried && !PCSDKNetworkManager::IsConnect()) {
                manager->SendHeartTick();
            }
            return hasRetried;
        });
    }
};

TEST_F(PCChannelTest, AnotherProgramReadsTheKeyAndTheBodies) {
    lua.Run("Send = BraskClient.Net.NetworkManager.SendNetMessage");
    // Opcode 2 is sent through the game channel's function but needs this channel's key, which is
    // not there yet.
    EXPECT_THAT(lua.ErrorOf("Send(2, 'early')"), HasSubstr("AES key"));

    lua.SetGlobal("wrapped", ChannelKey::Renew());
    lua.Run("Send(1, wrapped)");
    // 0x158 is 344: a wrapped key of 256 bytes becomes 86 Base64 groups of four characters.
    EXPECT_EQ(peer.Read(8), "\x01\0\0\0\x58\x01\0\0"s);
    const std::string key = RunOpenssl("pkeyutl -decrypt -inkey " + test::SourcePath("tests/net/keys/host.pem"),
                                       Base64::Decode(peer.Read(344)));
    EXPECT_THAT(key, testing::MatchesRegex("[0-9a-f]{16}"));
    EXPECT_EQ(lua.Eval<std::string>("Net.m_aesCode"), key);

    // No padding scheme is used; a body is filled with zero bytes to whole blocks of 16, so 3
    // letters take 16 bytes and 17 take 32.
    const std::string cipher =
        Concat("enc -aes-128-cbc -nopad -K ", Text::ToHex(key), " -iv ", Text::ToHex("Lm4Rt8Wq2Zx6Nb9K"));
    EXPECT_THAT(lua.ErrorOf("Send(2, nil)"), HasSubstr("needs a body"));
    lua.Run("Send(2, 'abc') Send(99, 'seventeen letters')");
    EXPECT_EQ(peer.Read(8), "\x02\0\0\0\x10\0\0\0"s);
    EXPECT_EQ(RunOpenssl(cipher + " -d", peer.Read(16)), "abc" + std::string(13, '\0'));
    EXPECT_EQ(peer.Read(8), "\x63\0\0\0\x20\0\0\0"s);
    EXPECT_EQ(RunOpenssl(cipher + " -d", peer.Read(32)), "seventeen letters" + std::string(15, '\0'));

    // The plain text is one block of 16 bytes, of which the script gets what stands before the
    // first zero byte.
    const std::string frames = Peer::PCFrame(1, RunOpenssl(cipher, "ab\0and the rest."s)) + Peer::PCFrame(7);
    // The cuts after 5 and 14 bytes fall inside the header and inside the body.
    Deliver(frames.substr(0, 5));
    Deliver(frames.substr(5, 9));
    Deliver(frames.substr(14));
    EXPECT_THAT(AwaitCalls(1), ElementsAre("batch(1, ab, 7, )"));
    EXPECT_FALSE(log.Contains(key));
}

TEST_F(PCChannelTest, TheHostsHeartbeatStartsOursAlsoInANewLuaState) {
    lua.Run("Net.m_aesCode = '0123456789abcdef' Net.HeartPongRate = 0");
    for (int host = 0; host < 2; ++host) {
        peer.Write(std::string(8, '\0'));
        EXPECT_THAT(AwaitCalls(1), ElementsAre(StartsWith("batch(0, ")));
        EXPECT_EQ(peer.Read(8), std::string(8, '\0'));
        // The key was set once and still holds for the second host, where the peer's heartbeat has
        // to start ours again.
        lua.Replace();
    }
}

TEST_F(PCChannelTest, ReconnectsSilentlyAndGivesUpAfterSixTries) {
    lua.Run("Net.m_aesCode = '0123456789abcdef'");
    // 17 bytes are no multiple of 16, so the body cannot be decrypted and the link is given up.
    peer.Write(Peer::PCFrame(5, "no whole block!!!"));
    AwaitRetry();
    peer.Accept();
    test::RunRealFramesUntil([&] { return log.Count("OnConnected-") == 2; });
    // The new link opens with a heartbeat, and sendBind is not called a second time.
    EXPECT_EQ(peer.Read(8), std::string(8, '\0'));
    EXPECT_THAT(lua.TakeCalls(), IsEmpty());

    peer.StopListening();
    peer.Write("\x05\0\0\0\xff\xff\xff\xff"s);
    AwaitRetry();
    EXPECT_THAT(AwaitCalls(1), ElementsAre("PCSDKNetCtrl.onDisconnect()"));
    // One try made good the first loss; the second used up six before onDisconnect was called.
    EXPECT_EQ(log.Count("PCSDKNetworkManager Retry"), 1 + 6);
    EXPECT_TRUE(log.Contains("---OnReconnError-6"));
}

TEST_F(PCChannelTest, ASecondComponentIsNotUsedButSetsTheHeartRateBack) {
    lua.Run("Net.heartRate = 2 Net.m_aesCode = '0123456789abcdef'");
    const Handle<PCSDKNetworkManager> twin = GameObject::Create("Twin")->AddComponent<PCSDKNetworkManager>();
    EXPECT_TRUE(log.Contains("PCSDKNetworkManager被多次挂载:Twin"));
    EXPECT_EQ(PCSDKNetworkManager::Instance(), manager);
    // Creating the twin set the shared rate from 2 to 5, although the first component stays in
    // use.
    EXPECT_EQ(lua.Eval<float>("Net.heartRate"), 5);

    lua.Run("Net.EnableHeartTick()");
    EXPECT_TRUE(log.Contains("PCSDKNetworkManager EnableHeartTick heart rate is 5."));
    EXPECT_EQ(peer.Read(8), std::string(8, '\0'));
    DestroyImmediate(twin);
    EXPECT_TRUE(PCSDKNetworkManager::IsConnect());
}

}  // namespace
