/*
 * Talks to a Yard over loopback connections and asks it directly for its listing and its casts.
 * Send and Await speak the wire format, a 16-byte big-endian header followed by a text body. Each
 * test makes the GameServer before the Yard that is given it, so the Yard is destroyed first.
 */
#include "tools/serve/Yard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/ByteReader.h"
#include "engine/base/ByteWriter.h"

#include <cmath>
#include <set>
#include <sstream>

namespace {

using brask::serve::GameServer;
using brask::serve::Yard;
using testing::HasSubstr;
using namespace engine;

// Opcode 0 with the body "closed" is Await's answer when the connection ends before a whole frame
// is read.
struct Frame {
    uint32_t opcode = 0;
    std::string body;
};

void Send(TcpSocket& socket, uint32_t opcode, std::string_view body) {
    ByteWriter frame(ByteOrder::Big);
    // The length counts the header as well: the 10 bytes of "hello\nyard" are sent as 26.
    frame.Write(static_cast<uint32_t>(16 + body.size()));
    frame.Write(opcode);
    frame.Write(uint64_t{0});
    frame.WriteBytes(body);
    socket.Write(frame.Take());
}

/// The next frame of that opcode; the others, such as the players' positions, are skipped.
Frame Await(TcpSocket& socket, uint32_t opcode) {
    for (;;) {
        std::string head(16, '\0');
        if (!socket.ReadExactly(head)) {
            return {0, "closed"};
        }
        ByteReader header(head, ByteOrder::Big);
        const auto length = header.Read<uint32_t>();
        // Braces evaluate from left to right, so the opcode is read before the body is sized. The
        // header's last eight bytes stay unread.
        Frame frame = {header.Read<uint32_t>(), std::string(length - 16, '\0')};
        if (!socket.ReadExactly(frame.body)) {
            return {0, "closed"};
        }
        if (frame.opcode == opcode) {
            return frame;
        }
    }
}

TEST(Yard, WelcomesEachPlayerShowsHimTheTrainingEnemyAndRelaysTheChatUnderTheSendersName) {
    GameServer server;
    const Yard yard(server);
    const auto first = TcpSocket::Connect("127.0.0.1", server.Port());
    const std::string firstId = Await(*first, Yard::kWelcome).body;
    // Await drops the frames it passes over, so a test has to wait for frames in the order in
    // which they arrive.
    EXPECT_EQ(Await(*first, Yard::kEnemy).body, "e1 Training dummy 3.80 0.60 236");
    const auto second = TcpSocket::Connect("127.0.0.1", server.Port());
    EXPECT_NE(Await(*second, Yard::kWelcome).body, firstId);

    // The line break comes back as a space, which keeps a chat message on one line, and the sender
    // hears his own words too.
    Send(*first, Yard::kSay, "hello\nyard");
    for (TcpSocket* client : {first.get(), second.get()}) {
        EXPECT_EQ(Await(*client, Yard::kHeard).body, "Player " + firstId + ": hello yard");
    }
}

TEST(Yard, ListsTheWanderersAndWherePlayersSayTheyStand) {
    GameServer server;
    Yard yard(server);
    const auto client = TcpSocket::Connect("127.0.0.1", server.Port());
    const std::string id = Await(*client, Yard::kWelcome).body;
    Send(*client, Yard::kStand, "1.5 -2 90");
    // Neither this place nor the next may move the player: the listing below must still show 1.50
    // -2.00 90.
    Send(*client, Yard::kStand, "nan 0 0");
    Send(*client, Yard::kStand, "not a place");
    // A chat line answered proves that the three before it were handled.
    Send(*client, Yard::kSay, "");
    Await(*client, Yard::kHeard);

    // At the start Ayla stands 2.5 m ahead of (3.5, 4) and faces right; Borin is two radians along his circle.
    const std::string players = yard.Players(0);
    EXPECT_THAT(players, HasSubstr("w0 Ayla 3.50 6.50 90 55\n"));
    EXPECT_THAT(players, HasSubstr("w1 Borin -2.18 2.17 205 92\n"));
    EXPECT_THAT(players, HasSubstr(id + " Player " + id + " 1.50 -2.00 90 100\n"));
}

TEST(Yard, HasASparringPartnerCastHisShotAndHisQuakeAtTheTrainingEnemyInTurn) {
    GameServer server;
    Yard yard(server);
    EXPECT_THAT(yard.Players(0), HasSubstr("s1 Dara 7.00 2.00 246 100\n"));
    EXPECT_EQ(Yard::Cast(0), "s1 1102 1 e1");
    EXPECT_EQ(Yard::Cast(1), "s1 1501 2 e1");
    EXPECT_EQ(Yard::Cast(2), "s1 1102 1 e1");
    const auto client = TcpSocket::Connect("127.0.0.1", server.Port());
    // The client sees turn 0 and then turn 1, the same bodies that Cast gives for those numbers.
    EXPECT_EQ(Await(*client, Yard::kCast).body, "s1 1102 1 e1");
    EXPECT_EQ(Await(*client, Yard::kCast).body, "s1 1501 2 e1");

    GameServer alone;
    // With no wanderers and `false` as the last argument the sparring partner is missing too, so
    // the listing is empty.
    Yard quiet(alone, 0, false);
    EXPECT_EQ(quiet.Players(0), "");
}

TEST(Yard, SpreadsACrowdOfWanderersOverTheYardAndRefusesMoreThanItHolds) {
    GameServer server;
    Yard crowd(server, 200, false);
    std::istringstream lines(crowd.Players(10));
    std::set<std::string> ids;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string id;
        std::string name;
        std::string number;
        float x = 0;
        float z = 0;
        fields >> id >> name;
        // "Wanderer 200" is a name of two words. Unless its number is taken first, it would be
        // read as x.
        if (name == "Wanderer") {
            fields >> number;
        }
        ASSERT_TRUE(fields >> x >> z) << line;
        // The yard's ground is 48 m across, and its walls stand near the edge.
        EXPECT_LT(std::hypot(x, z), 22.0f) << line;
        ids.insert(id);
    }
    // The set drops repeated ids, so 200 entries mean that no two wanderers share one.
    EXPECT_EQ(ids.size(), 200u);
    EXPECT_THAT(crowd.Players(0), HasSubstr("w0 Ayla 3.50 6.50 90 55\n"));
    EXPECT_THAT(crowd.Players(0), HasSubstr(" Wanderer 200 "));

    EXPECT_THROW(Yard(server, Yard::kMostWanderers + 1), std::invalid_argument);
}

}  // namespace
