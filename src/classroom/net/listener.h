// Listens on IPv4 and IPv6 at one port (all the computer's addresses, or
// only the loopback ones), asks the server whether each connection may come
// in, and starts its HTTP session.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <memory>
#include <string>
#include <vector>

#include "classroom/net/session_hub.h"

namespace classroom::net {

class Listener {
  public:
    Listener(boost::asio::io_context& io, HubLink hub, SessionTimes times);

    // Binds and starts accepting; false with an Italian reason.
    bool listen(bool localOnly, unsigned short port, std::string& error);
    unsigned short port() const { return port_; }
    std::vector<boost::asio::ip::tcp::endpoint> endpoints() const;
    void close();

  private:
    struct Acceptor {
        explicit Acceptor(boost::asio::io_context& io) : socket(io), pause(io) {}
        boost::asio::ip::tcp::acceptor socket;
        boost::asio::steady_timer pause;  // after an accept that failed
    };
    bool open(Acceptor& acceptor, const boost::asio::ip::tcp::endpoint& at, bool v6Only,
              std::string& error);
    void accept(Acceptor& acceptor);

    boost::asio::io_context& io_;
    HubLink hub_;
    SessionTimes times_;
    std::vector<std::unique_ptr<Acceptor>> acceptors_;
    unsigned short port_ = 0;
};

}  // namespace classroom::net
