/*
 * Stands between the connections and the room. Messages, closings and timer ticks go into the room
 * with the time, and the Outbox that comes back goes through deliver, which sends, closes, writes
 * the results and sets the timer again. One thread runs it all, so there are no locks. The map
 * holds sessions weakly, because they keep themselves alive through their pending operations.
 * listen comes before the loop runs; stop is final, as stopped_ is never cleared.
 */
#include "classroom/server/server.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <iostream>

#include "classroom/results_csv.h"

namespace classroom::server {

namespace asio = boost::asio;

Server::Server(asio::io_context& io, Classroom& room, Settings settings, ResultsFile& results)
    : io_(io), room_(room), settings_(settings), results_(results), deadline_(io) {}

Server::~Server() {
    stop();
}

// Each step runs only if the ones before it succeeded, so ec keeps the first error.
bool Server::open(tcp::acceptor& acceptor, const tcp::endpoint& at, bool v6Only,
                  std::string& error) {
    beast::error_code ec;
    acceptor.open(at.protocol(), ec);
    if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    // Without this an IPv6 socket on all addresses may claim IPv4 too, and clash with the first
    // acceptor on the same port.
    if (!ec && v6Only) acceptor.set_option(asio::ip::v6_only(true), ec);
    if (!ec) acceptor.bind(at, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = ec == asio::error::address_in_use
                    ? "la porta " + std::to_string(at.port()) + " è già in uso"
                    : "non si può aprire " + at.address().to_string() + " porta " +
                          std::to_string(at.port()) + ": " + ec.message();
        return false;
    }
    return true;
}

bool Server::listen(std::string& error) {
    const asio::ip::address v4 = settings_.localOnly
                                     ? asio::ip::address(asio::ip::address_v4::loopback())
                                     : asio::ip::address(asio::ip::address_v4::any());
    const asio::ip::address v6 = settings_.localOnly
                                     ? asio::ip::address(asio::ip::address_v6::loopback())
                                     : asio::ip::address(asio::ip::address_v6::any());
    auto first = std::make_unique<tcp::acceptor>(io_);
    if (!open(*first, {v4, settings_.port}, false, error)) return false;
    // With port 0 the system picks one; it is read back so that IPv6 asks for the same.
    port_ = first->local_endpoint().port();
    acceptors_.push_back(std::move(first));
    // IPv6 on the same port, where the computer has it.
    auto second = std::make_unique<tcp::acceptor>(io_);
    std::string ignored;
    if (open(*second, {v6, port_}, true, ignored)) acceptors_.push_back(std::move(second));
    for (const auto& acceptor : acceptors_) accept(*acceptor);
    return true;
}

std::vector<tcp::endpoint> Server::endpoints() const {
    std::vector<tcp::endpoint> out;
    for (const auto& acceptor : acceptors_) out.push_back(acceptor->local_endpoint());
    return out;
}

void Server::accept(tcp::acceptor& acceptor) {
    // The handler keeps a reference to the acceptor, which stays valid because acceptors_ holds
    // pointers: the vector may grow without moving it.
    acceptor.async_accept(io_, [this, &acceptor](beast::error_code ec, tcp::socket socket) {
        // Closing the acceptor ends the loop here; after any other error it goes on accepting.
        if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
        if (!ec) {
            if (*live_ < MaxConnections) {
                std::make_shared<HttpSession>(std::move(socket), *this, live_)->run();
            }
            // Beyond the cap the socket closes as it goes out of scope.
        }
        accept(acceptor);
    });
}

void Server::stop() {
    // Set first: cutOff below comes back through closed, which must then leave the room alone. A
    // second call, from the destructor, finds no session left.
    stopped_ = true;
    beast::error_code ignored;
    for (const auto& acceptor : acceptors_) acceptor->close(ignored);
    deadline_.cancel();
    // Each session that ends says so; the map is not walked while it shrinks.
    const auto sessions = std::move(sessions_);
    sessions_.clear();
    for (const auto& [id, weak] : sessions) {
        if (const auto session = weak.lock()) session->cutOff();
    }
}

TimeMs Server::now() const {
    // The steady clock, counted from the server's creation, does not jump when the computer's time
    // is corrected. armDeadline adds the same epoch_ back.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 epoch_)
        .count();
}

Reply Server::respond(std::string_view method, std::string_view target) {
    const std::string download = results_.path().empty() ? "risultati.csv" : results_.fileName();
    return route(method, target, {room_, qrSvg_, download});
}

ConnectionId Server::opened(std::weak_ptr<WebSocketSession> session) {
    // Numbers start at 1 and are not used again, so a late message cannot reach a newer
    // connection.
    const ConnectionId id = ++lastId_;
    sessions_[id] = std::move(session);
    room_.opened(id);
    return id;
}

void Server::received(ConnectionId id, std::string_view text) {
    if (stopped_) return;
    deliver(room_.received(id, text, now()));
}

void Server::closed(ConnectionId id) {
    if (stopped_) return;
    sessions_.erase(id);
    deliver(room_.closed(id, now()));
}

void Server::deliver(Outbox out) {
    // Before the results are written, so that a new game's go to its own file.
    if (out.gameStarted) results_.beginGame();
    for (Delivery& d : out.messages) {
        const auto it = sessions_.find(d.to);
        // send may cut a session off, which comes back through closed, erases its entry and
        // delivers again inside this loop. Each id is therefore looked up afresh, and the iterator
        // is not touched after the send.
        if (it == sessions_.end()) continue;
        if (const auto session = it->second.lock()) {
            session->send(std::make_shared<const std::string>(std::move(d.text)));
        }
    }
    for (const ConnectionId id : out.closing) {
        const auto it = sessions_.find(id);
        if (it == sessions_.end()) continue;
        if (const auto session = it->second.lock()) session->closeAfterSending();
    }
    if (out.resultsChanged) {
        std::string error;
        // An error equal to the one the room already holds is not printed again.
        if (!results_.write(resultsCsv(room_.game()), error) && error != room_.info().resultsError)
            std::cerr << "zamo-classe: " << error << std::endl;
        // The room's answer is delivered by this same method, so it must not set resultsChanged
        // again, or the calls would never end.
        deliver(room_.resultsWritten(results_.fileName(), error, now()));
    }
    armDeadline();
}

void Server::armDeadline() {
    const std::optional<TimeMs> due = room_.deadline();
    // The timer already waits for this moment, or for none: most deliveries stop here.
    if (due == armedFor_) return;
    armedFor_ = due;
    if (!due) {
        deadline_.cancel();
        return;
    }
    // Setting a new time cancels the earlier wait, whose handler then gets an error and returns.
    deadline_.expires_at(epoch_ + std::chrono::milliseconds(*due));
    deadline_.async_wait([this](beast::error_code ec) {
        if (ec) return;
        // This wait is spent. If armedFor_ kept its value and the room gave the same deadline
        // again, armDeadline would take it for armed and no tick would follow.
        armedFor_.reset();
        deliver(room_.tick(now()));
    });
}

}  // namespace classroom::server
