// One session a connection: an HTTP session answers requests until the page
// asks for the WebSocket, and hands its socket to a WebSocket session, which
// reads one message at a time and sends what the server gives it in the
// order of Outgoing, so a slow reader never holds up the others. Each
// session ends in one place (fail, then finish), and says so to the server
// once.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <memory>
#include <optional>

#include "classroom/net/outgoing.h"
#include "classroom/net/session_hub.h"

namespace classroom::net {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;

class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    static constexpr int MaxRequests = 100;  // on one connection, then it closes

    HttpSession(tcp::socket socket, ConnectionId id, HubLink hub, SessionTimes times);
    // The server hears of the end here, unless a WebSocket took the socket.
    ~HttpSession();
    void run();

  private:
    void read();
    void onRead(beast::error_code ec);
    void answer(const http::request<http::empty_body>& request, Reply reply);
    void onWrite(beast::error_code ec, bool close);
    void fail(beast::error_code ec, const char* what);

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::empty_body>> parser_;
    std::optional<http::response<http::string_body>> response_;
    ConnectionId id_;
    HubLink hub_;
    SessionTimes times_;
    int requests_ = 0;
    bool handedOver_ = false;
    bool failed_ = false;
};

class WebSocketSession : public Outlet, public std::enable_shared_from_this<WebSocketSession> {
  public:
    WebSocketSession(tcp::socket socket, ConnectionId id, HubLink hub, SessionTimes times);
    ~WebSocketSession() override;
    void run(http::request<http::empty_body> request);

    void send(DeliveryKind kind, Message message) override;
    void closeAfterSending() override;
    void cutOff() override;
    void settle(bool teacher) override;

  private:
    void read();
    void onRead(beast::error_code ec, std::size_t bytes);
    void write();
    void onWrite(beast::error_code ec);
    void onJoinDeadline(beast::error_code ec);
    void fail(beast::error_code ec, const char* what);
    void finish();

    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    boost::asio::steady_timer joinDeadline_;
    Outgoing outgoing_;
    ConnectionId id_;
    HubLink hub_;
    SessionTimes times_;
    bool open_ = false;
    bool writing_ = false;
    bool closing_ = false;
    bool settled_ = false;
    bool cut_ = false;
    bool finished_ = false;
};

}  // namespace classroom::net
