// One connection each: an HTTP session answers requests until the page asks
// for the WebSocket at /ws, and hands its socket to a WebSocket session,
// which reads one message at a time and sends from a queue of its own, so a
// slow reader never holds up the others (one that falls too far behind is
// cut off).
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "classroom/server/session_hub.h"

namespace classroom::server {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;

// How many sessions are alive, for the cap on connections; shared so that a
// session outliving the server (its handlers dropped by the io_context)
// still has it.
using LiveCount = std::shared_ptr<int>;

class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    static constexpr int MaxRequests = 100;  // on one connection, then it closes

    HttpSession(tcp::socket socket, SessionHub& hub, LiveCount live);
    ~HttpSession();
    void run();

  private:
    void read();
    void onRead(beast::error_code ec);
    void onWrite(beast::error_code ec, bool close);

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::empty_body>> parser_;
    std::optional<http::response<http::string_body>> response_;
    SessionHub& hub_;
    LiveCount live_;
    int requests_ = 0;
};

class WebSocketSession : public std::enable_shared_from_this<WebSocketSession> {
  public:
    static constexpr std::size_t MaxQueued = 64;  // messages behind the one being sent

    WebSocketSession(tcp::socket socket, SessionHub& hub, LiveCount live);
    ~WebSocketSession();
    void run(http::request<http::empty_body> request);
    void send(std::shared_ptr<const std::string> message);
    // Ends the connection once what is queued has been sent.
    void closeAfterSending();
    // Ends it now, dropping what is queued.
    void cutOff();

  private:
    void read();
    void onRead(beast::error_code ec, std::size_t bytes);
    void write();
    void onWrite(beast::error_code ec);
    void finish();

    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::shared_ptr<const std::string>> queue_;
    SessionHub& hub_;
    LiveCount live_;
    ConnectionId id_ = 0;
    bool open_ = false;
    bool closing_ = false;
    bool finished_ = false;
};

}  // namespace classroom::server
