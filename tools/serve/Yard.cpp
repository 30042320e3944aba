#include "tools/serve/Yard.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace brask::serve {
namespace {

constexpr auto kTick = std::chrono::milliseconds(200);
constexpr int kTicksPerCast = 15;

/// The sparring partner stands 3.5 m beyond the training enemy, facing him, as a line of the 2101 message.
constexpr std::string_view kSparringPartner = "s1 Dara 7.00 2.00 246 100\n";
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

constexpr float kCrowdSpread = 18;  ///< Metres from the yard's middle, within its walls.

std::vector<Yard::Wanderer> MakeWanderers(size_t count) {
    if (count > Yard::kMostWanderers) {
        throw std::invalid_argument(
            fmt::format("The yard holds at most {} wanderers, not {}.", Yard::kMostWanderers, count));
    }
    std::vector<Yard::Wanderer> wanderers = {
        {"Ayla", 3.5f, 4, 2.5f, 1.3f},
        {"Borin", -4, 3, 2, 1.0f},
        {"Cael", 0, -12, 3.5f, 1.6f},
    };
    wanderers.resize(std::min(count, wanderers.size()));
    // The crowd stands on a sunflower spiral, so that any count of them is evenly spread.
    constexpr double kGoldenAngle = 2.399963229728653;  // Radians: pi times (3 - the root of 5).
    for (size_t index = wanderers.size(); index < count; ++index) {
        const double along = std::sqrt((index + 0.5) / static_cast<double>(count));
        const double angle = static_cast<double>(index) * kGoldenAngle;
        wanderers.push_back({.name = fmt::format("Wanderer {}", index + 1),
                             .centreX = static_cast<float>(kCrowdSpread * along * std::cos(angle)),
                             .centreZ = static_cast<float>(kCrowdSpread * along * std::sin(angle)),
                             .radius = 1.0f + static_cast<float>(index % 5) * 0.4f,
                             .metresPerSecond = 0.8f + static_cast<float>(index % 7) * 0.12f});
    }
    return wanderers;
}

/// A name may hold no line breaks, and a line is cut at its limit.
std::string Cleaned(std::string_view text) {
    std::string clean(text.substr(0, Yard::kLongestLine));
    for (char& each : clean) {
        if (each == '\n' || each == '\r') {
            each = ' ';
        }
    }
    return clean;
}

}  // namespace

Yard::Yard(GameServer& server, size_t wanderers, bool sparring)
    : m_server(server), m_wanderers(MakeWanderers(wanderers)), m_isSparring(sparring) {
    m_server.HandleJoin([this](GameServer::ClientId client) {
        {
            const std::lock_guard lock(m_mutex);
            m_players[client] = {.name = fmt::format("Player {}", client)};
        }
        m_server.Send(client, kWelcome, std::to_string(client));
        m_server.Send(client, kEnemy, Enemy());
    });
    m_server.HandleLeave([this](GameServer::ClientId client) {
        const std::lock_guard lock(m_mutex);
        m_players.erase(client);
    });
    m_server.Handle(kSay, [this](const GameServer::Message& message) { Say(message); });
    m_server.Handle(kStand, [this](const GameServer::Message& message) { Stand(message); });
    m_walker = std::thread(&Yard::Walk, this);
}

Yard::~Yard() {
    // The server may outlive the yard: once these return, none of its threads is in a handler or calls one again.
    m_server.HandleJoin({});
    m_server.HandleLeave({});
    m_server.Handle(kSay, {});
    m_server.Handle(kStand, {});
    m_isStopping = true;
    m_walker.join();
}

void Yard::Say(const GameServer::Message& message) {
    std::string name;
    {
        const std::lock_guard lock(m_mutex);
        name = m_players[message.client].name;
    }
    m_server.Broadcast(kHeard, fmt::format("{}: {}", name, Cleaned(message.body)));
}

void Yard::Stand(const GameServer::Message& message) {
    std::istringstream fields(message.body);
    float x = 0;
    float z = 0;
    float yaw = 0;
    if (!(fields >> x >> z >> yaw) || !std::isfinite(x) || !std::isfinite(z) || !std::isfinite(yaw)) {
        return;
    }
    const std::lock_guard lock(m_mutex);
    Player& player = m_players[message.client];
    player.x = x;
    player.z = z;
    player.yaw = yaw;
}

std::string Yard::ServerList(int gamePort) {
    return fmt::format(R"([{{"server_id": 1, "server_name": "Local", "is_active": 1, "is_recommend": 1, )"
                       R"("socket_domain": "127.0.0.1", "socket_port": "{}"}}])",
                       gamePort);
}

std::string Yard::Enemy() {
    // Ahead and to the right of the spawn point at (0, -2), where the camera sees him clear of the HUD.
    return "e1 Training dummy 3.80 0.60 236";
}

std::string Yard::Cast(uint64_t index) {
    return index % 2 == 0 ? "s1 1102 1 e1" : "s1 1501 2 e1";
}

std::string Yard::Players(double seconds) {
    std::string lines;
    for (size_t index = 0; index < m_wanderers.size(); ++index) {
        const Wanderer& wanderer = m_wanderers[index];
        const double angle = seconds * wanderer.metresPerSecond / wanderer.radius + index * 2.0;
        const double x = wanderer.centreX + wanderer.radius * std::sin(angle);
        const double z = wanderer.centreZ + wanderer.radius * std::cos(angle);
        // Along the circle, clockwise seen from above.
        const double yaw = angle * kDegrees + 90;
        const int health = 55 + static_cast<int>(45 * std::sin(seconds * 0.4 + index));
        lines +=
            fmt::format("w{} {} {:.2f} {:.2f} {:.0f} {}\n", index, wanderer.name, x, z, std::fmod(yaw, 360.0), health);
    }
    if (m_isSparring) {
        lines += kSparringPartner;
    }
    const std::lock_guard lock(m_mutex);
    for (const auto& [client, player] : m_players) {
        lines += fmt::format("{} {} {:.2f} {:.2f} {:.0f} 100\n", client, player.name, player.x, player.z, player.yaw);
    }
    return lines;
}

void Yard::Walk() {
    const auto start = std::chrono::steady_clock::now();
    uint64_t ticks = 0;
    while (!m_isStopping) {
        std::this_thread::sleep_for(kTick);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        m_server.Broadcast(kPlayers, Players(elapsed.count()));
        if (m_isSparring && ++ticks % kTicksPerCast == 0) {
            m_server.Broadcast(kCast, Cast(ticks / kTicksPerCast - 1));
        }
    }
}

}  // namespace brask::serve
