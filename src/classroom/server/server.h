// The classroom's server: HTTP and WebSocket (Boost.Beast) on one thread, one
// io_context. It listens on IPv4 and IPv6 at one port (all the computer's
// addresses, or only the loopback ones), hands each page's messages to the
// class with the time, delivers what comes back, closes each question when
// its time is up, and writes the results file whenever they change.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "classroom/classroom.h"
#include "classroom/server/results_file.h"
#include "classroom/server/session_hub.h"
#include "classroom/server/sessions.h"

namespace classroom::server {

struct Settings {
    bool localOnly = false;   // 127.0.0.1 and ::1 only
    unsigned short port = 0;  // 0: any free port
};

inline constexpr int MaxConnections = 700;  // 300 pupils, their reloads, the teacher's screens

class Server : public SessionHub {
  public:
    Server(boost::asio::io_context& io, Classroom& room, Settings settings, ResultsFile& results);
    ~Server() override;

    // Binds and starts accepting; false with an Italian reason.
    bool listen(std::string& error);
    unsigned short port() const { return port_; }
    std::vector<tcp::endpoint> endpoints() const;
    // The QR code's picture for the teacher's screen.
    void setQrSvg(std::string svg) { qrSvg_ = std::move(svg); }
    void stop();

    TimeMs now() const;

    Reply respond(std::string_view method, std::string_view target) override;
    ConnectionId opened(std::weak_ptr<WebSocketSession> session) override;
    void received(ConnectionId id, std::string_view text) override;
    void closed(ConnectionId id) override;

  private:
    bool open(tcp::acceptor& acceptor, const tcp::endpoint& at, bool v6Only, std::string& error);
    void accept(tcp::acceptor& acceptor);
    void deliver(Outbox out);
    void armDeadline();

    boost::asio::io_context& io_;
    Classroom& room_;
    Settings settings_;
    ResultsFile& results_;
    std::vector<std::unique_ptr<tcp::acceptor>> acceptors_;
    boost::asio::steady_timer deadline_;
    std::optional<TimeMs> armedFor_;
    std::unordered_map<ConnectionId, std::weak_ptr<WebSocketSession>> sessions_;
    ConnectionId lastId_ = 0;
    LiveCount live_ = std::make_shared<int>(0);
    std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
    unsigned short port_ = 0;
    std::string qrSvg_;
    bool stopped_ = false;
};

}  // namespace classroom::server
