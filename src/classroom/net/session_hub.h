// What a connection's session asks of the server, and what the server may
// ask of a page's WebSocket. The sessions do the network's work (HTTP, the
// WebSocket, what is still to be sent); the server owns the class and
// decides who comes in, what is answered and who is closed.
//
// For every connection, in this order:
//   admit        at accept: its number, or 0 to close it at once
//   respond      each HTTP request that is not an upgrade
//   upgrade      a request for the WebSocket: refused with a reply, or taken
//   opened       the WebSocket is open; then received, expired (it did not
//                settle in time), fellBehind (it stopped reading), and view
//                whenever a view sent without its text is to go out
//   failed       the connection ended for a reason other than a normal end
//   closed       once, whatever happened, for every connection admitted
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "classroom/net/reply.h"
#include "classroom/wire.h"

namespace classroom::net {

// Where a connection comes from.
struct Peer {
    std::string address;  // as printed: 192.168.1.23, 2001:db8::7
    std::string key;      // what limits count by: the IPv4 address, an IPv6 address's /64
};

// What the server reads of a request besides its body (there is none).
struct RequestHead {
    std::string_view method;
    std::string_view target;
    std::string_view host;                   // the Host header, as sent
    std::optional<std::string_view> origin;  // the Origin header, when sent
};

// A page's WebSocket, as the server sends to it.
class Outlet {
  public:
    virtual ~Outlet() = default;
    // A view may come without its text (null): the session asks the hub for
    // it when it is the view's turn to go.
    virtual void send(DeliveryKind kind, Message message) = 0;
    // Ends the connection once what is to be sent has been sent.
    virtual void closeAfterSending() = 0;
    // Ends it now, dropping what is to be sent.
    virtual void cutOff() = 0;
    // The page is somebody now (a pupil, or a teacher's screen, which is
    // never cut off for falling behind): no deadline to join any more.
    virtual void settle(bool teacher) = 0;
};

class SessionHub {
  public:
    virtual ~SessionHub() = default;
    virtual ConnectionId admit(const Peer& peer) = 0;
    virtual Reply respond(ConnectionId id, const RequestHead& head) = 0;
    // Refused with a reply, or empty to open the WebSocket.
    virtual std::optional<Reply> upgrade(ConnectionId id, const RequestHead& head) = 0;
    virtual void opened(ConnectionId id, std::weak_ptr<Outlet> outlet) = 0;
    virtual void received(ConnectionId id, std::string_view text) = 0;
    virtual void expired(ConnectionId id) = 0;
    virtual void fellBehind(ConnectionId id) = 0;
    // The connection's view as of now; none when it has none any more.
    virtual Message view(ConnectionId id) = 0;
    virtual void failed(ConnectionId id, std::string_view what, std::string_view error) = 0;
    virtual void closed(ConnectionId id) = 0;
};

// The server as a session reaches it: a session may outlive the server (its
// handlers dropped with the io_context), and then finds nobody.
struct HubHandle {
    SessionHub* hub = nullptr;
};
using HubLink = std::shared_ptr<HubHandle>;

// How long a connection may stay without doing its part.
struct SessionTimes {
    int httpIdleMs = 5000;    // for each request to arrive whole
    int joinWithinMs = 5000;  // for a WebSocket to become a pupil or a teacher's screen
    int pingIdleMs = 30000;   // for a WebSocket to answer the server's pings
};

}  // namespace classroom::net
