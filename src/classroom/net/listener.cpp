/*
 * Opens one acceptor for IPv4 and, where possible, one for IPv6, and runs an accept loop on each.
 * Each loop waits for a connection, gives its peer to the hub's admit, starts an HttpSession under
 * the number it gets, and accepts again. The handlers hold a plain this and a reference to their
 * Acceptor, so the Listener must outlive them; close ends the loops.
 */
#include "classroom/net/listener.h"

#include <boost/asio/ip/v6_only.hpp>
#include <chrono>

#include "classroom/net/peer.h"
#include "classroom/net/sessions.h"

namespace classroom::net {

namespace asio = boost::asio;

namespace {

// An accept that fails (the process is out of file descriptors) is tried
// again after a pause instead of at once, over and over.
constexpr auto AcceptPause = std::chrono::milliseconds(50);

}  // namespace

Listener::Listener(asio::io_context& io, HubLink hub, SessionTimes times)
    : io_(io), hub_(std::move(hub)), times_(times) {}

// Each step runs just when the one before succeeded, so ec holds the first failure when the
// message is made.
bool Listener::open(Acceptor& acceptor, const tcp::endpoint& at, bool v6Only, std::string& error) {
    tcp::acceptor& socket = acceptor.socket;
    beast::error_code ec;
    socket.open(at.protocol(), ec);
    if (!ec) socket.set_option(asio::socket_base::reuse_address(true), ec);
    // This has to come before bind: an IPv6 socket that also took IPv4 would collide with the IPv4
    // acceptor on the same port.
    if (!ec && v6Only) socket.set_option(asio::ip::v6_only(true), ec);
    if (!ec) socket.bind(at, ec);
    if (!ec) socket.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = ec == asio::error::address_in_use
                    ? "la porta " + std::to_string(at.port()) + " è già in uso"
                    : "non si può aprire " + at.address().to_string() + " porta " +
                          std::to_string(at.port()) + ": " + ec.message();
        return false;
    }
    return true;
}

// IPv4 is required and IPv6 optional: a failure of the second open is dropped and the call still
// succeeds.
bool Listener::listen(bool localOnly, unsigned short port, std::string& error) {
    const asio::ip::address v4 = localOnly ? asio::ip::address(asio::ip::address_v4::loopback())
                                           : asio::ip::address(asio::ip::address_v4::any());
    const asio::ip::address v6 = localOnly ? asio::ip::address(asio::ip::address_v6::loopback())
                                           : asio::ip::address(asio::ip::address_v6::any());
    auto first = std::make_unique<Acceptor>(io_);
    if (!open(*first, {v4, port}, false, error)) return false;
    // With port 0 the system picks a free one; reading it back lets IPv6 use the same number and
    // port() report it.
    port_ = first->socket.local_endpoint().port();
    acceptors_.push_back(std::move(first));
    // IPv6 on the same port, where the computer has it.
    auto second = std::make_unique<Acceptor>(io_);
    std::string ignored;
    if (open(*second, {v6, port_}, true, ignored)) acceptors_.push_back(std::move(second));
    for (const auto& acceptor : acceptors_) accept(*acceptor);
    return true;
}

std::vector<tcp::endpoint> Listener::endpoints() const {
    std::vector<tcp::endpoint> out;
    for (const auto& acceptor : acceptors_) out.push_back(acceptor->socket.local_endpoint());
    return out;
}

void Listener::accept(Acceptor& acceptor) {
    acceptor.socket.async_accept(io_, [this, &acceptor](beast::error_code ec, tcp::socket socket) {
        // The second test catches an accept that had already completed when close() was called.
        if (ec == asio::error::operation_aborted || !acceptor.socket.is_open()) return;
        if (ec) {
            acceptor.pause.expires_after(AcceptPause);
            acceptor.pause.async_wait([this, &acceptor](beast::error_code waited) {
                // A cancelled wait comes with an error, and is_open covers a wait that had run out
                // just before close().
                if (!waited && acceptor.socket.is_open()) accept(acceptor);
            });
            return;
        }
        beast::error_code ignored;
        // Every message goes out at once: they are small, and a page waits for each.
        socket.set_option(tcp::no_delay(true), ignored);
        const tcp::endpoint from = socket.remote_endpoint(ec);
        SessionHub* hub = hub_->hub;
        // The remote endpoint cannot be read when the other side has already gone; that gives 0 as
        // well, without asking the hub.
        const ConnectionId id = ec || hub == nullptr ? 0 : hub->admit(peerOf(from.address()));
        // A connection not let in closes as its socket goes out of scope.
        if (id != 0) std::make_shared<HttpSession>(std::move(socket), id, hub_, times_)->run();
        accept(acceptor);
    });
}

void Listener::close() {
    beast::error_code ignored;
    for (const auto& acceptor : acceptors_) {
        acceptor->socket.close(ignored);
        acceptor->pause.cancel();
    }
}

}  // namespace classroom::net
