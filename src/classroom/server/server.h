// The classroom's server: it lets connections in (Door: a bounded number of
// nobodies per address, and no more connections than the file descriptors
// allow), answers HTTP requests whose Host is this computer's, opens
// WebSockets for the pages' own Origin, hands each page's messages to the
// class with the time, delivers what comes back, closes a socket that has
// not joined in time, closes each question when its time is up, writes the
// results file whenever they change, and tells the log. One thread, one
// io_context; the network itself is classroom/net/.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "classroom/door.h"
#include "classroom/net/listener.h"
#include "classroom/net/session_hub.h"
#include "classroom/server/log.h"
#include "classroom/server/results_file.h"
#include "classroom/time_ms.h"

namespace classroom {
class Classroom;
struct Outbox;
struct Note;
}  // namespace classroom

namespace classroom::server {

struct Settings {
    bool localOnly = false;   // 127.0.0.1 and ::1 only
    unsigned short port = 0;  // 0: any free port
    // Connections at once, whatever they are: what the file descriptors
    // allow (main works it out).
    int maxConnections = 1000;
    net::SessionTimes times;
};

class Server : public net::SessionHub {
  public:
    Server(boost::asio::io_context& io, Classroom& room, Settings settings, ResultsFile& results,
           Log& log);
    ~Server() override;

    // Binds and starts accepting; false with an Italian reason.
    bool listen(std::string& error);
    unsigned short port() const { return listener_.port(); }
    std::vector<boost::asio::ip::tcp::endpoint> endpoints() const { return listener_.endpoints(); }
    // The QR code's picture for the teacher's screen.
    void setQrSvg(std::string svg) { qrSvg_ = std::move(svg); }
    // Where this computer's names and addresses come from (read again, at
    // most every few seconds, when a Host is not among them).
    void setOwnNames(std::function<std::vector<std::string>()> source);
    void stop();

    TimeMs now() const;
    int connections() const { return static_cast<int>(links_.size()); }

    ConnectionId admit(const net::Peer& peer) override;
    net::Reply respond(ConnectionId id, const net::RequestHead& head) override;
    std::optional<net::Reply> upgrade(ConnectionId id, const net::RequestHead& head) override;
    void opened(ConnectionId id, std::weak_ptr<net::Outlet> outlet) override;
    void received(ConnectionId id, std::string_view text) override;
    void expired(ConnectionId id) override;
    void fellBehind(ConnectionId id) override;
    net::Message view(ConnectionId id) override;
    void failed(ConnectionId id, std::string_view what, std::string_view error) override;
    void closed(ConnectionId id) override;

  private:
    struct Link {
        net::Peer peer;
        std::weak_ptr<net::Outlet> outlet;  // once it is a WebSocket
        bool newcomer = true;               // counted at the door
    };

    void deliver(Outbox out);
    void settleIfSomebody(ConnectionId id);
    void say(Event event, ConnectionId id, std::string_view detail = {});
    void sayNote(const Note& note);
    bool ownHost(std::string_view host);
    net::Reply refusal(int status, std::string body) const;
    void armDeadline();
    void keepHouse();

    Classroom& room_;
    Settings settings_;
    ResultsFile& results_;
    Log& log_;
    net::HubLink hub_;
    net::Listener listener_;
    Door door_;
    std::unordered_map<ConnectionId, Link> links_;
    ConnectionId lastId_ = 0;
    boost::asio::steady_timer deadline_;
    std::optional<TimeMs> armedFor_;
    boost::asio::steady_timer housekeeping_;
    std::function<std::vector<std::string>()> namesSource_;
    std::vector<std::string> ownNames_;
    TimeMs namesReadAt_ = 0;
    std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
    std::string qrSvg_;
    bool stopped_ = false;
};

}  // namespace classroom::server
