// Where a connection comes from, as the limits count it.
#pragma once

#include <boost/asio/ip/address.hpp>

#include "classroom/net/session_hub.h"

namespace classroom::net {

// An IPv4 address counts by itself (an IPv4 address written as IPv6 too);
// an IPv6 one by its first 64 bits, the network a device takes its
// addresses from (it may change the rest as it likes).
Peer peerOf(const boost::asio::ip::address& address);

}  // namespace classroom::net
