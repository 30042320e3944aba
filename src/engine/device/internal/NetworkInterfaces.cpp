#include "engine/device/internal/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>

#include "engine/base/OrderedMap.h"

namespace engine {
namespace {

std::string Ipv4Text(const sockaddr* address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
    return text;
}

std::vector<NetworkInterface> ListNow() {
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

/// The last list, kept while the kernel reports no change to a link or an address. Listing is two round trips to
/// the kernel and a walk of every address, and the reachability asks each frame; a look for news is one call.
/// Where the kernel's reports cannot be had, every question lists anew.
class Watch {
public:
    static Watch& Get() {
        // Never destroyed, as any thread may ask up to the very end.
        static auto& watch = *new Watch;
        return watch;
    }

    std::vector<NetworkInterface> List() {
        const std::lock_guard lock(m_mutex);
        if (m_socket < 0 || m_forked) {
            Open();
        }
        if (m_socket < 0 || HasNews() || !m_isKept) {
            m_kept = ListNow();
            m_isKept = m_socket >= 0;
        }
        return m_kept;
    }

private:
    // A child shares the socket with its parent, and either would take reports that the other needs: the child opens
    // its own. The lock is held over the fork, so that the child's copy of it is not left taken.
    Watch() {
        pthread_atfork([] { Get().m_mutex.lock(); }, [] { Get().m_mutex.unlock(); },
                       [] {
                           Get().m_forked = true;
                           Get().m_mutex.unlock();
                       });
    }

    void Open() {
        if (m_socket >= 0) {
            close(m_socket);
        }
        m_forked = false;
        m_isKept = false;
        m_socket = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
        sockaddr_nl address{};
        address.nl_family = AF_NETLINK;
        address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
        if (m_socket >= 0 && bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            close(m_socket);
            m_socket = -1;
        }
    }

    /// Takes every report that waits. One that was lost to a full queue counts as news too.
    bool HasNews() {
        bool hasNews = false;
        char buffer[8192];
        for (;;) {
            const ssize_t count = recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (count > 0 || (count < 0 && errno == ENOBUFS)) {
                hasNews = true;
            } else if (count < 0 && errno == EINTR) {
                continue;
            } else {
                return hasNews || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
            }
        }
    }

    std::mutex m_mutex;
    int m_socket = -1;
    bool m_forked = false;
    bool m_isKept = false;
    std::vector<NetworkInterface> m_kept;
};

}  // namespace

std::vector<NetworkInterface> ListNetworkInterfaces() {
    return Watch::Get().List();
}

}  // namespace engine
