#pragma once

#include <string>
#include <vector>

namespace engine {

struct NetworkInterface {
    std::string name;
    std::string ipv4Address;  ///< The first, or empty.
    bool isLoopback = false;
    bool isEnabled = false;
    bool isConnected = false;  ///< It has a link, and an address of either version.

    bool IsMobileData() const { return name.starts_with("ww") || name.starts_with("rmnet"); }
};

/// In the system's order.
std::vector<NetworkInterface> ListNetworkInterfaces();

}  // namespace engine
