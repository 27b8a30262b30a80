/*
 * Gives a connection's address in two forms, the printed one and the key that limits count by.
 */
#include "classroom/net/peer.h"

#include <cstdio>

namespace classroom::net {

Peer peerOf(const boost::asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        const std::string v4 =
            boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6())
                .to_string();
        return {v4, v4};
    }
    if (address.is_v4()) return {address.to_string(), address.to_string()};
    const auto bytes = address.to_v6().to_bytes();
    char prefix[48];
    // Two bytes make one group: 0x20 and 0x01 give 2001, so 2001:db8:0:1::7 has the key
    // 2001:db8:0:1::/64.
    std::snprintf(prefix, sizeof prefix, "%x:%x:%x:%x::/64", bytes[0] << 8 | bytes[1],
                  bytes[2] << 8 | bytes[3], bytes[4] << 8 | bytes[5], bytes[6] << 8 | bytes[7]);
    return {address.to_string(), prefix};
}

}  // namespace classroom::net
