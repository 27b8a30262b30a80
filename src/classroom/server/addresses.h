// The computer's addresses on its networks, where the pupils' phones reach it.
#pragma once

#include <string>
#include <vector>

namespace classroom::server {

// The IPv4 addresses of the interfaces that are up, loopback left out; those
// of virtual bridges (containers, virtual machines) last.
std::vector<std::string> networkAddresses();

}  // namespace classroom::server
