/*
 * Lists the computer's interfaces through getifaddrs and turns their addresses into texts, for two
 * uses. networkAddresses keeps the IPv4 ones that other machines may reach and puts the likeliest
 * first; ownNames gathers a wider set, with loopback, IPv6 and the host name. Neither reports a
 * failure: the first returns an empty list, the second whatever it could still gather.
 */
#include "classroom/server/addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

namespace classroom::server {
namespace {

// Judges by the start of the interface's name alone: "docker0" and "br-12ab" match, "br0" does
// not, for want of the hyphen.
bool isVirtualBridge(std::string_view name) {
    for (const std::string_view prefix : {"docker", "br-", "veth", "virbr", "lxc", "vboxnet"}) {
        if (name.substr(0, prefix.size()) == prefix) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> networkAddresses() {
    // The flag is true for a virtual bridge, and false sorts before true.
    std::vector<std::pair<bool, std::string>> found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
        // getifaddrs gives an entry for each address, and ifa_addr may be null for an interface
        // without one, so it is tested before the family is read.
        if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET) continue;
        if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) == nullptr) continue;
        found.emplace_back(isVirtualBridge(i->ifa_name), text);
    }
    freeifaddrs(list);
    // Stable, so that within each group the addresses keep the system's order.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (const auto& [bridge, address] : found) {
        // Runs after the sort, so an address found on both a real interface and a bridge keeps the
        // earlier place.
        if (std::find(out.begin(), out.end(), address) == out.end()) out.push_back(address);
    }
    return out;
}

}  // namespace classroom::server

namespace classroom::server {

std::vector<std::string> ownNames() {
    // Put in by hand so that they are there even when getifaddrs fails. The loop can add them
    // again: the entries are not unique.
    std::vector<std::string> out = {"127.0.0.1", "::1"};
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0) {
        for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
            if (i->ifa_addr == nullptr || !(i->ifa_flags & IFF_UP)) continue;
            char text[INET6_ADDRSTRLEN] = {};
            const int family = i->ifa_addr->sa_family;
            // Stays null for families other than IPv4 and IPv6, which are then skipped.
            const void* at = nullptr;
            if (family == AF_INET)
                at = &reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr;
            if (family == AF_INET6)
                at = &reinterpret_cast<const sockaddr_in6*>(i->ifa_addr)->sin6_addr;
            if (at != nullptr && inet_ntop(family, at, text, sizeof text) != nullptr)
                out.emplace_back(text);
        }
        freeifaddrs(list);
    }
    char name[256] = {};
    // A name cut short may come back without its final zero; the last byte of the zeroed buffer,
    // never offered to the call, supplies it.
    if (gethostname(name, sizeof name - 1) == 0 && name[0] != '\0') {
        const std::string host = name;
        out.push_back(host);
        // Only the part before the first dot is kept: "aula3.scuola.lan" gives "aula3.local".
        // Without a dot, find returns npos and substr takes the whole name.
        out.push_back(host.substr(0, host.find('.')) + ".local");
    }
    return out;
}

}  // namespace classroom::server
