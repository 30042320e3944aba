#include "engine/device/internal/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <memory>

#include "engine/base/OrderedMap.h"

namespace engine {
namespace {

std::string Ipv4Text(const sockaddr* address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    return text;
}

}  // namespace

std::vector<NetworkInterface> ListNetworkInterfaces() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) {
        return {};
    }
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(first, freeifaddrs);
    OrderedMap<std::string, NetworkInterface> interfaces;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        NetworkInterface& interface = interfaces[entry->ifa_name];
        interface.name = entry->ifa_name;
        interface.isLoopback = entry->ifa_flags & IFF_LOOPBACK;
        interface.isEnabled = entry->ifa_flags & IFF_UP;
        interface.isConnected |= (entry->ifa_flags & IFF_RUNNING) && (family == AF_INET || family == AF_INET6);
        if (family == AF_INET && interface.ipv4Address.empty()) {
            interface.ipv4Address = Ipv4Text(entry->ifa_addr);
        }
    }
    return interfaces.Values();
}

}  // namespace engine
