/*
 * Carries a connection from its first HTTP request to its end. HttpSession reads a request, has
 * the hub make the reply, writes it and reads again, until an upgrade at /ws hands the socket to a
 * WebSocketSession, which passes messages both ways. Each pending operation holds a shared_ptr to
 * its session, so a session lives while something is pending and needs no other owner. An opened
 * WebSocket ends through finish, which tells the hub once.
 */
#include "classroom/server/sessions.h"

#include <boost/asio/dispatch.hpp>
#include <chrono>

#include "classroom/messages.h"

namespace classroom::server {
namespace {

constexpr auto HttpTimeout = std::chrono::seconds(20);
constexpr std::uint32_t HeaderLimitBytes = 8 * 1024;

}  // namespace

HttpSession::HttpSession(tcp::socket socket, SessionHub& hub, LiveCount live)
    : stream_(std::move(socket)), hub_(hub), live_(std::move(live)) {
    // Counted here and taken off in the destructor, so the server's cap covers every living
    // session of both kinds.
    ++*live_;
}

HttpSession::~HttpSession() {
    --*live_;
}

void HttpSession::run() {
    // The first read is started here and not in the constructor, where shared_from_this does not
    // work yet.
    boost::asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->read(); });
}

void HttpSession::read() {
    // A parser serves one message only, so each request gets a new one; buffer_ stays, as it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(HeaderLimitBytes);
    // Requests are expected without a body: one that announces a body fails the read and ends the
    // connection.
    parser_->body_limit(0);
    // The time is set once a round, so it covers the wait for the request, its reading and the
    // writing of the reply.
    stream_.expires_after(HttpTimeout);
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
}

void HttpSession::onRead(beast::error_code ec) {
    // The browser has closed its side between two requests: a normal end, answered by closing this
    // side too.
    if (ec == http::error::end_of_stream) {
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
        return;
    }
    if (ec) return;
    http::request<http::empty_body> request = parser_->release();
    // An upgrade at any other path is answered as an ordinary request.
    if (websocket::is_upgrade(request) && request.target() == "/ws") {
        std::make_shared<WebSocketSession>(stream_.release_socket(), hub_, live_)
            ->run(std::move(request));
        return;
    }
    const beast::string_view method = request.method_string(), target = request.target();
    Reply reply = hub_.respond({method.data(), method.size()}, {target.data(), target.size()});
    // The response is a member because it must outlive the asynchronous write.
    response_.emplace(static_cast<http::status>(reply.status), request.version());
    response_->set(http::field::server, "zamo-classe");
    response_->set(http::field::content_type, reply.contentType);
    for (const auto& [name, value] : commonHeaders()) response_->set(name, value);
    // set replaces a header of the same name, so the reply's own headers win over the common ones.
    for (const auto& [name, value] : reply.headers) response_->set(name, value);
    response_->keep_alive(request.keep_alive() && ++requests_ < MaxRequests);
    // HEAD announces the length GET would have, but sends no body.
    if (request.method() == http::verb::head) {
        response_->content_length(reply.body.size());
    } else {
        response_->body() = std::move(reply.body);
        response_->prepare_payload();
    }
    const bool close = response_->need_eof();
    http::async_write(stream_, *response_,
                      [self = shared_from_this(), close](beast::error_code ec, std::size_t) {
                          self->onWrite(ec, close);
                      });
}

void HttpSession::onWrite(beast::error_code ec, bool close) {
    if (ec) return;
    if (close) {
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
        return;
    }
    response_.reset();
    read();
}

WebSocketSession::WebSocketSession(tcp::socket socket, SessionHub& hub, LiveCount live)
    : ws_(std::move(socket)), hub_(hub), live_(std::move(live)) {
    ++*live_;
}

WebSocketSession::~WebSocketSession() {
    --*live_;
}

void WebSocketSession::run(http::request<http::empty_body> request) {
    // The WebSocket has timeouts of its own, set below; the one left from HTTP would cut it off
    // after 20 seconds.
    beast::get_lowest_layer(ws_).expires_never();
    // Pings keep a quiet connection alive; one that stops answering them (a
    // phone gone to sleep, out of the network) ends after the idle time.
    websocket::stream_base::timeout timeout =
        websocket::stream_base::timeout::suggested(beast::role_type::server);
    timeout.idle_timeout = std::chrono::seconds(30);
    ws_.set_option(timeout);
    ws_.read_message_max(MaxMessageBytes);
    ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& response) {
        response.set(http::field::server, "zamo-classe");
    }));
    ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
        if (ec) return;
        // Until now the hub does not know this session: a failed handshake leaves open_ false, and
        // there is nothing to close.
        self->open_ = true;
        self->id_ = self->hub_.opened(self->weak_from_this());
        self->read();
    });
}

void WebSocketSession::read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t bytes) {
        self->onRead(ec, bytes);
    });
}

void WebSocketSession::onRead(beast::error_code ec, std::size_t bytes) {
    if (ec || finished_) return finish();
    // Copied out before consume, which gives the buffer's bytes up for the next message.
    const std::string text = beast::buffers_to_string(buffer_.data());
    buffer_.consume(bytes);
    hub_.received(id_, text);
    // The hub may have cut this session off while it handled the message, so finished_ is looked
    // at again.
    if (!finished_) read();
}

void WebSocketSession::send(std::shared_ptr<const std::string> message) {
    if (!open_ || closing_ || finished_) return;
    // A page that does not keep up with its messages is dropped, rather than letting its queue
    // grow without end.
    if (queue_.size() > MaxQueued) return cutOff();
    queue_.push_back(std::move(message));
    // Only one write may run at a time. A message stays at the front while it is written, so a
    // size of 1 means none was running; otherwise onWrite goes on with the queue.
    if (queue_.size() == 1) write();
}

void WebSocketSession::write() {
    ws_.text(true);
    // The message stays alive with the write, whatever happens to the queue.
    const std::shared_ptr<const std::string> message = queue_.front();
    ws_.async_write(boost::asio::buffer(*message),
                    [self = shared_from_this(), message](beast::error_code ec, std::size_t) {
                        self->onWrite(ec);
                    });
}

void WebSocketSession::onWrite(beast::error_code ec) {
    if (ec || finished_) return finish();
    queue_.pop_front();
    if (!queue_.empty()) return write();
    // closeAfterSending found messages still waiting and left the closing to this point, after the
    // last one.
    if (closing_) {
        ws_.async_close(websocket::close_code::normal,
                        [self = shared_from_this()](beast::error_code) { self->finish(); });
    }
}

void WebSocketSession::closeAfterSending() {
    if (closing_ || finished_) return;
    closing_ = true;
    if (queue_.empty()) {
        ws_.async_close(websocket::close_code::normal,
                        [self = shared_from_this()](beast::error_code) { self->finish(); });
    }
}

void WebSocketSession::cutOff() {
    if (finished_) return;
    beast::error_code ignored;
    // Closing the socket ends the pending operations with an error; their handlers call finish,
    // which by then does nothing.
    beast::get_lowest_layer(ws_).socket().close(ignored);
    finish();
}

void WebSocketSession::finish() {
    if (finished_) return;
    // Set before the hub is told, because closed can deliver messages and come back to this
    // session, which must then refuse them.
    finished_ = true;
    queue_.clear();
    if (open_) hub_.closed(id_);
}

}  // namespace classroom::server
