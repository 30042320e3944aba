#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/serve/GameServer.h"

namespace brask::serve {

/// The sample game's rules on the server: a chat that everyone hears, players who report where they stand, a few
/// wanderers whom the server walks about the yard, and a sparring partner who stands by the training enemy and casts
/// his skills at it. Bodies are text; the opcodes are the sample's own.
///
///     2000 to a client that joins   its id
///     2001 from a client            a line of chat, which goes to all as 2002 "NAME: TEXT"
///     2003 from a client            "X Z YAW", where its hero stands
///     2101 to all, five times a second   a line "ID NAME X Z YAW HEALTH" for each player and wanderer
///     2102 to a client that joins   "ID NAME X Z YAW", the training enemy that stands in the yard to be fought
///     2103 to all, every three seconds   "CASTER SKILL GROUP TARGET", a skill that the sparring partner casts
///
/// `brask-serve` also lists the server at "/servers" on its update server.
class Yard {
public:
    static constexpr uint32_t kWelcome = 2000;
    static constexpr uint32_t kSay = 2001;
    static constexpr uint32_t kHeard = 2002;
    static constexpr uint32_t kStand = 2003;
    static constexpr uint32_t kPlayers = 2101;
    static constexpr uint32_t kEnemy = 2102;
    static constexpr uint32_t kCast = 2103;
    static constexpr size_t kLongestLine = 200;

    /// Walks a circle about its centre, at its own pace, and is hurt and healed in turn.
    struct Wanderer {
        std::string name;
        float centreX = 0;
        float centreZ = 0;
        float radius = 1;
        float metresPerSecond = 1;
    };

    static constexpr size_t kNamedWanderers = 3;
    static constexpr size_t kMostWanderers = 1000;

    /// Takes over the server's handlers of joins, leaves and these opcodes, and starts walking the wanderers: the
    /// three named ones first, and beyond them a crowd spread over the yard. Throws beyond `kMostWanderers`. Without
    /// `sparring` nobody stands by the training enemy and nothing is cast.
    explicit Yard(GameServer& server, size_t wanderers = kNamedWanderers, bool sparring = true);
    /// Stops the wanderers. The server must outlive it.
    ~Yard();

    Yard(const Yard&) = delete;
    Yard& operator=(const Yard&) = delete;

    /// The JSON list of servers that the client's `QueryServers` reads: this one, at `gamePort` on the loopback
    /// address.
    static std::string ServerList(int gamePort);

    /// The body of the 2102 message: the training enemy, 4.5 m to the right of where a hero enters, facing him, out of
    /// the way ahead.
    static std::string Enemy();

    /// The body of the `index`th 2103 message, from 0: the sparring partner's shot, then his quake, in turn. His quake
    /// is the group seen from afar, which shakes no other player's view.
    static std::string Cast(uint64_t index);

    /// The lines of one 2101 message, `seconds` after the start.
    std::string Players(double seconds);

private:
    struct Player {
        std::string name;
        float x = 0;
        float z = 0;
        float yaw = 0;
    };

    void Say(const GameServer::Message& message);
    void Stand(const GameServer::Message& message);
    void Walk();

    GameServer& m_server;
    std::vector<Wanderer> m_wanderers;
    bool m_isSparring = true;
    std::mutex m_mutex;
    std::map<GameServer::ClientId, Player> m_players;
    std::atomic<bool> m_isStopping = false;
    std::thread m_walker;
};

}  // namespace brask::serve
