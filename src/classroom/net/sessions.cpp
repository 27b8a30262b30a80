/*
 * Runs a connection from its first HTTP request to its end, as a chain of asynchronous steps whose
 * handlers keep the session alive through a shared pointer. HttpSession alternates read and answer
 * until an upgrade is granted, then gives its socket and number to a WebSocketSession. That one
 * keeps a read going while it writes one message at a time from its queue. Both look up the hub
 * through the link before each call, since it may be gone. The flags finished_ and handedOver_ see
 * to it that closed is reported once for a number.
 */
#include "classroom/net/sessions.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <chrono>

namespace classroom::net {
namespace {

constexpr std::uint32_t HeaderLimitBytes = 8 * 1024;

SessionHub* hubOf(const HubLink& link) {
    return link ? link->hub : nullptr;
}

std::string_view view(beast::string_view s) {
    return {s.data(), s.size()};
}

// The views point into the request, which must stay in place while the head is used. A missing
// Host gives an empty view, a missing Origin gives nullopt.
RequestHead headOf(const http::request<http::empty_body>& request) {
    RequestHead head{view(request.method_string()), view(request.target()),
                     view(request[http::field::host]), std::nullopt};
    if (const auto it = request.find(http::field::origin); it != request.end())
        head.origin = view(it->value());
    return head;
}

// The ends that are no fault: the other side closed, or this one did.
bool normalEnd(beast::error_code ec) {
    return ec == websocket::error::closed || ec == boost::asio::error::operation_aborted ||
           ec == boost::asio::error::eof || ec == http::error::end_of_stream;
}

}  // namespace

HttpSession::HttpSession(tcp::socket socket, ConnectionId id, HubLink hub, SessionTimes times)
    : stream_(std::move(socket)), id_(id), hub_(std::move(hub)), times_(times) {}

// The session dies when its last handler lets go of it, so a path that starts nothing new ends the
// connection here.
HttpSession::~HttpSession() {
    if (handedOver_) return;
    if (SessionHub* hub = hubOf(hub_)) hub->closed(id_);
}

// This cannot be done in the constructor: shared_from_this needs the shared pointer that owns the
// session.
void HttpSession::run() {
    boost::asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->read(); });
}

void HttpSession::read() {
    // A parser serves one message, so each request gets a new one; buffer_ stays, as it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(HeaderLimitBytes);
    parser_->body_limit(0);
    // The deadline is not set again for the answer, so reading a request and writing its reply
    // share this time.
    stream_.expires_after(std::chrono::milliseconds(times_.httpIdleMs));
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
}

void HttpSession::onRead(beast::error_code ec) {
    if (ec) return fail(ec, "richiesta");
    SessionHub* hub = hubOf(hub_);
    if (hub == nullptr) return;
    http::request<http::empty_body> request = parser_->release();
    const RequestHead head = headOf(request);
    if (websocket::is_upgrade(request)) {
        if (std::optional<Reply> refusal = hub->upgrade(id_, head)) {
            refusal->close = true;
            return answer(request, std::move(*refusal));
        }
        // From here the WebSocketSession reports the end of this number; without the flag the
        // destructor would report it too.
        handedOver_ = true;
        std::make_shared<WebSocketSession>(stream_.release_socket(), id_, hub_, times_)
            ->run(std::move(request));
        return;
    }
    answer(request, hub->respond(id_, head));
}

void HttpSession::answer(const http::request<http::empty_body>& request, Reply reply) {
    // The response is a member because the asynchronous write uses it after this method has
    // returned.
    response_.emplace(static_cast<http::status>(reply.status), request.version());
    response_->set(http::field::server, "zamo-classe");
    response_->set(http::field::content_type, reply.contentType);
    for (const auto& [name, value] : reply.headers) response_->set(name, value);
    // The count comes last, so it goes up just when the connection could otherwise stay open. The
    // 100th request makes 100 < 100 false, and its reply closes the connection.
    response_->keep_alive(!reply.close && request.keep_alive() && ++requests_ < MaxRequests);
    if (request.method() == http::verb::head) {
        // A HEAD reply states the length the body would have, but carries none.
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
    if (ec) return fail(ec, "risposta");
    if (close) {
        // The other side sees the end after the whole reply. No new read starts, so the session is
        // then destroyed.
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
        return;
    }
    response_.reset();
    read();
}

void HttpSession::fail(beast::error_code ec, const char* what) {
    if (failed_) return;
    failed_ = true;
    // A connection kept for the next request that none came on is closed as
    // it should be.
    const bool idle = ec == beast::error::timeout && !parser_->got_some();
    if (ec == http::error::end_of_stream) {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }
    if (normalEnd(ec) || idle) return;
    if (SessionHub* hub = hubOf(hub_)) hub->failed(id_, what, ec.message());
}

WebSocketSession::WebSocketSession(tcp::socket socket, ConnectionId id, HubLink hub,
                                   SessionTimes times)
    : ws_(std::move(socket)),
      joinDeadline_(ws_.get_executor()),
      id_(id),
      hub_(std::move(hub)),
      times_(times) {}

// Reached unfinished when the handlers were dropped without running, or when no hub was found
// after the handshake.
WebSocketSession::~WebSocketSession() {
    if (finished_) return;
    finished_ = true;
    if (SessionHub* hub = hubOf(hub_)) hub->closed(id_);
}

void WebSocketSession::run(http::request<http::empty_body> request) {
    // The WebSocket stream has its own timeouts, set below; a deadline on the TCP stream beneath
    // would interfere with them.
    beast::get_lowest_layer(ws_).expires_never();
    // Pings keep a quiet connection alive; one that stops answering them (a
    // phone gone to sleep, out of the network) ends after the idle time. A
    // closing handshake takes no longer than joining may.
    websocket::stream_base::timeout timeout =
        websocket::stream_base::timeout::suggested(beast::role_type::server);
    timeout.handshake_timeout = std::chrono::milliseconds(times_.joinWithinMs);
    timeout.idle_timeout = std::chrono::milliseconds(times_.pingIdleMs);
    ws_.set_option(timeout);
    ws_.read_message_max(MaxMessageBytes);
    ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& response) {
        response.set(http::field::server, "zamo-classe");
    }));
    ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
        if (ec) return self->fail(ec, "apertura");
        SessionHub* hub = hubOf(self->hub_);
        if (hub == nullptr) return;
        // This must come before opened, because send drops what it is given while open_ is false.
        self->open_ = true;
        hub->opened(self->id_, self->weak_from_this());
        if (self->finished_) return;
        // The hub may have settled the page during opened, and then no deadline is started.
        if (!self->settled_) {
            self->joinDeadline_.expires_after(std::chrono::milliseconds(self->times_.joinWithinMs));
            self->joinDeadline_.async_wait(
                [self](beast::error_code ec) { self->onJoinDeadline(ec); });
        }
        self->read();
    });
}

void WebSocketSession::onJoinDeadline(beast::error_code ec) {
    // The flags are tested too, since the timer may have run out just before settle or finish
    // cancelled it.
    if (ec || settled_ || finished_) return;
    if (SessionHub* hub = hubOf(hub_)) hub->expired(id_);
}

void WebSocketSession::read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t bytes) {
        self->onRead(ec, bytes);
    });
}

// The message is copied out and the buffer emptied before the hub sees it, ready for the next
// read. Reading goes on while closing, with the text ignored, because Beast handles pings and
// pongs as part of a read.
void WebSocketSession::onRead(beast::error_code ec, std::size_t bytes) {
    if (ec) return fail(ec, "lettura");
    if (finished_) return;
    const std::string text = beast::buffers_to_string(buffer_.data());
    buffer_.consume(bytes);
    // What comes after the server's last word is not read: a refused join
    // is the connection's last.
    if (SessionHub* hub = hubOf(hub_); hub != nullptr && !closing_) hub->received(id_, text);
    if (!finished_) read();
}

// Beast allows one write at a time, so a message just waits in the queue while writing_ is set;
// onWrite then fetches it. When push refuses, the hub hears fellBehind first and closed later,
// through the finish that cutOff posts.
void WebSocketSession::send(DeliveryKind kind, Message message) {
    if (!open_ || closing_ || finished_) return;
    if (!outgoing_.push(kind, std::move(message))) {
        if (SessionHub* hub = hubOf(hub_)) hub->fellBehind(id_);
        return cutOff();
    }
    if (!writing_) write();
}

// Called just when no write is running. A view without text is built here, at its turn. An empty
// queue means rest, or the closing handshake if closing_ is set.
void WebSocketSession::write() {
    const Message message = outgoing_.take([this]() -> Message {
        SessionHub* hub = hubOf(hub_);
        return hub != nullptr ? hub->view(id_) : nullptr;
    });
    if (!message) {
        if (closing_) {
            ws_.async_close(websocket::close_code::normal,
                            [self = shared_from_this()](beast::error_code) { self->finish(); });
        }
        return;
    }
    writing_ = true;
    ws_.text(true);
    // The message stays alive with the write, whatever becomes of the queue.
    ws_.async_write(boost::asio::buffer(*message),
                    [self = shared_from_this(), message](beast::error_code ec, std::size_t) {
                        self->onWrite(ec);
                    });
}

void WebSocketSession::onWrite(beast::error_code ec) {
    writing_ = false;
    if (ec) return fail(ec, "invio");
    if (!finished_) write();
}

void WebSocketSession::closeAfterSending() {
    if (closing_ || finished_) return;
    // From now on send adds nothing, so the queue can only drain. A running write carries on to
    // the end of it through onWrite; otherwise write is started here.
    closing_ = true;
    if (!writing_) write();
}

void WebSocketSession::cutOff() {
    if (finished_ || cut_) return;
    cut_ = true;
    beast::error_code ignored;
    // Closing the socket ends the pending read and write with operation_aborted, which normalEnd
    // does not count as a failure. Whether their handlers or the posted one come first, finish
    // does its work once.
    beast::get_lowest_layer(ws_).socket().close(ignored);
    // The server hears of it after the call that cut it off has returned.
    boost::asio::post(ws_.get_executor(), [self = shared_from_this()] { self->finish(); });
}

void WebSocketSession::settle(bool teacher) {
    settled_ = true;
    joinDeadline_.cancel();
    if (teacher) outgoing_.removeBound();
}

// The hub hears failed before closed, while the number is still in use.
void WebSocketSession::fail(beast::error_code ec, const char* what) {
    if (finished_) return;
    if (!normalEnd(ec)) {
        if (SessionHub* hub = hubOf(hub_)) hub->failed(id_, what, ec.message());
    }
    finish();
}

void WebSocketSession::finish() {
    if (finished_) return;
    // Set before the hub is called, so that a call back into this session finds it finished and
    // does nothing.
    finished_ = true;
    outgoing_.clear();
    // The waiting handler holds a shared pointer to the session; without the cancel it would keep
    // it alive until the deadline.
    joinDeadline_.cancel();
    if (SessionHub* hub = hubOf(hub_)) hub->closed(id_);
}

}  // namespace classroom::net
