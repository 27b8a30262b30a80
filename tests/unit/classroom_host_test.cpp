// Which requests are the game's own (the Host names this computer, a
// WebSocket's Origin is the page's own), and which address a connection
// counts by.
#include <gtest/gtest.h>

#include <boost/asio/ip/address.hpp>

#include "classroom/net/peer.h"
#include "classroom/server/host_check.h"

namespace {

using namespace classroom;

// Tables of literal inputs drive the host, origin and peer functions, one row to a case, with the
// input printed when a row fails. A Host header is first cut down to a bare lower-case name, an
// empty one standing for a header that is not well formed. Ownership is then asked of that header
// against a list of names, and a page's origin is held against the Host it came with. The last
// test turns addresses into the text to print and the key to count by.
TEST(ClassHost, TheNameAHostHeaderGives) {
    struct Case {
        const char* header;
        const char* name;
    };
    // clang-format off
    const Case cases[] = {
        {"127.0.0.1:8080", "127.0.0.1"},   {"LAPTOP.Local:80", "laptop.local"},
        {"[::1]:8080", "::1"},             {"[FE80::1]", "fe80::1"},
        {"aula3.", "aula3"},               {"aula3", "aula3"},
        {"", ""},                          {":8080", ""},
        {"aula3:80x", ""},                 {"aula3:", ""},
        {"[::1", ""},                      {"[::1]x", ""},
        {"[evil.example]", ""},            {"evil example", ""},
        {"a@b", ""},                       {"aula3:123456", ""},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(server::hostName(c.header), c.name) << c.header;
}

TEST(ClassHost, OnlyThisComputersNamesAreItsOwn) {
    const std::vector<std::string> own = {"192.168.1.10", "fe80::1", "Laptop", "laptop.local"};
    struct Case {
        const char* header;
        bool own;
    };
    // clang-format off
    const Case cases[] = {
        {"192.168.1.10:8080", true},  {"LAPTOP:8080", true},        {"laptop.local", true},
        {"[fe80::1]:8080", true},     {"localhost:1234", true},     {"127.0.0.1", true},
        {"127.1.2.3:80", true},       {"[::1]", true},              {"192.168.1.11:8080", false},
        {"evil.example", false},      {"laptop.evil.example", false}, {"127.0.0.1.evil", false},
        {"1270.0.0.1", false},        {"127.0.0", false},           {"", false},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(server::isOwnHost(c.header, own), c.own) << c.header;
}

TEST(ClassHost, AWebSocketsOriginIsThePagesOwn) {
    struct Case {
        // Optional because a missing Origin and an empty one get opposite answers: the first
        // passes, the second is refused.
        std::optional<std::string_view> origin;
        const char* host;
        bool own;
    };
    // clang-format off
    const Case cases[] = {
        {std::nullopt,              "192.168.1.10:8080", true},   // a program, not a browser
        {"http://192.168.1.10:8080", "192.168.1.10:8080", true},
        {"https://AULA3:8080",       "aula3:8080",        true},
        {"http://192.168.1.10",      "192.168.1.10:8080", false},
        {"http://evil.example",      "192.168.1.10:8080", false},
        {"null",                     "192.168.1.10:8080", false},
        {"",                         "192.168.1.10:8080", false},
        {"http://192.168.1.10:8080/", "192.168.1.10:8080", false},
        {"http://",                  "",                  false},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(server::isOwnOrigin(c.origin, c.host), c.own) << c.origin.value_or("(none)");
}

// The key keeps the first four groups, so the two 2001:db8:1:2 addresses count as one. An IPv4
// address written inside IPv6 is unwrapped first and shares the key of its plain form.
TEST(ClassHost, AnIpv6DeviceCountsByItsNetwork) {
    struct Case {
        const char* address;
        const char* printed;
        const char* key;
    };
    // clang-format off
    const Case cases[] = {
        {"192.168.1.23",              "192.168.1.23", "192.168.1.23"},
        {"::ffff:192.168.1.23",       "192.168.1.23", "192.168.1.23"},
        {"2001:db8:1:2:a:b:c:d",      "2001:db8:1:2:a:b:c:d", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:ffff::1",      "2001:db8:1:2:ffff::1", "2001:db8:1:2::/64"},
        {"::1",                       "::1",          "0:0:0:0::/64"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // make_address throws on text that is no address, so each row needs a valid one.
        const net::Peer peer = net::peerOf(boost::asio::ip::make_address(c.address));
        EXPECT_EQ(peer.address, c.printed) << c.address;
        EXPECT_EQ(peer.key, c.key) << c.address;
    }
}

}  // namespace
