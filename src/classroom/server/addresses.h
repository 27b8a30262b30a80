// The computer's addresses on its networks, where the pupils' phones reach it.
#pragma once

#include <string>
#include <vector>

namespace classroom::server {

// The IPv4 addresses of the interfaces that are up, loopback left out; those
// of virtual bridges (containers, virtual machines) last.
std::vector<std::string> networkAddresses();

// What a request's Host may name to be this computer's: every address of
// its interfaces that are up (IPv4 and IPv6, loopback ones too), its name
// and that name in .local, where the network announces it.
std::vector<std::string> ownNames();

}  // namespace classroom::server
