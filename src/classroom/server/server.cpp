/*
 * Joins the network's sessions to the class: each connection is admitted, given a number and kept
 * in links_ until closed. What a page sends goes to the room with the time, and the Outbox that
 * comes back passes through deliver, which logs, sends, closes, writes the results and sets the
 * timer for the next deadline. When that timer fires, the room's tick goes through deliver too.
 * listen must succeed before housekeeping starts, and stop ends it all once, whether called
 * directly or by the destructor.
 */
#include "classroom/server/server.h"

#include <iostream>

#include "classroom/classroom.h"
#include "classroom/results_csv.h"
#include "classroom/server/host_check.h"
#include "classroom/server/routes.h"

namespace classroom::server {

namespace asio = boost::asio;

namespace {

constexpr auto HousekeepingEvery = std::chrono::seconds(10);
// A Host not among this computer's names has them read again, at most this often.
constexpr TimeMs NamesReadAgainMs = 10 * 1000;

std::string waitText(const std::string& ms) {
    return "attesa di " + ms + " ms";
}

}  // namespace

// The handle is shared with the listener and holds a bare pointer to this server, which the
// destructor clears. Neither timer is started here.
Server::Server(asio::io_context& io, Classroom& room, Settings settings, ResultsFile& results,
               Log& log)
    : room_(room),
      settings_(settings),
      results_(results),
      log_(log),
      hub_(std::make_shared<net::HubHandle>(net::HubHandle{this})),
      listener_(io, hub_, settings.times),
      deadline_(io),
      housekeeping_(io) {}

Server::~Server() {
    stop();
    hub_->hub = nullptr;
}

bool Server::listen(std::string& error) {
    if (!listener_.listen(settings_.localOnly, settings_.port, error)) return false;
    keepHouse();
    return true;
}

// The source is called at once, so it must not be empty.
void Server::setOwnNames(std::function<std::vector<std::string>()> source) {
    namesSource_ = std::move(source);
    ownNames_ = namesSource_();
    namesReadAt_ = now();
}

void Server::stop() {
    if (stopped_) return;
    // Set before the sessions are cut off, so that what they report from then on no longer reaches
    // the room.
    stopped_ = true;
    listener_.close();
    deadline_.cancel();
    housekeeping_.cancel();
    // Each session that ends says so; the links are not walked while they go.
    std::vector<std::weak_ptr<net::Outlet>> outlets;
    // Cutting a session off may lead to closed, which erases from links_ and would spoil a loop
    // over it; hence the copy.
    for (const auto& [id, link] : links_) outlets.push_back(link.outlet);
    for (const auto& weak : outlets) {
        if (const auto outlet = weak.lock()) outlet->cutOff();
    }
    log_.flush(now(), true);
}

TimeMs Server::now() const {
    // Counts from the server's own start on the steady clock, so changing the computer's date
    // neither shortens nor lengthens a question.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 epoch_)
        .count();
}

void Server::say(Event event, ConnectionId id, std::string_view detail) {
    const auto it = links_.find(id);
    log_.say(event, id, it == links_.end() ? std::string_view("?") : it->second.peer.address,
             detail, now());
}

ConnectionId Server::admit(const net::Peer& peer) {
    // 0 means refused; real numbers start at 1 and are not reused. The total is checked before the
    // door, so a connection turned away for lack of room is not counted there.
    if (stopped_) return 0;
    if (static_cast<int>(links_.size()) >= settings_.maxConnections) {
        log_.say(Event::ServerFull, 0, peer.address, {}, now());
        return 0;
    }
    if (!door_.admit(peer.key)) {
        log_.say(Event::TooMany, 0, peer.address, {}, now());
        return 0;
    }
    const ConnectionId id = ++lastId_;
    links_[id] = Link{peer, {}, true};
    say(Event::Opened, id);
    return id;
}

bool Server::ownHost(std::string_view host) {
    if (isOwnHost(host, ownNames_)) return true;
    // The computer may have taken a new address since (a laptop moved to
    // another network).
    if (!namesSource_ || now() - namesReadAt_ < NamesReadAgainMs) return false;
    // With names read at 5000 ms, an unknown Host at 12000 is refused on the old list (7000 have
    // passed), while one at 15000 has them read again. This keeps a run of foreign Hosts from
    // causing a reading each.
    ownNames_ = namesSource_();
    namesReadAt_ = now();
    return isOwnHost(host, ownNames_);
}

net::Reply Server::refusal(int status, std::string body) const {
    net::Reply reply{status, "text/plain; charset=utf-8", std::move(body), {}, true};
    for (const auto& header : commonHeaders()) reply.headers.push_back(header);
    return reply;
}

net::Reply Server::respond(ConnectionId id, const net::RequestHead& head) {
    if (!ownHost(head.host)) {
        say(Event::Host, id, head.host);
        return refusal(421, "Questo nome non porta a zamo-classe\n");
    }
    const std::string download = results_.path().empty() ? "risultati.csv" : results_.fileName();
    net::Reply reply = route(head.method, head.target, {room_, qrSvg_, download});
    for (const auto& header : commonHeaders()) reply.headers.push_back(header);
    return reply;
}

std::optional<net::Reply> Server::upgrade(ConnectionId id, const net::RequestHead& head) {
    if (!ownHost(head.host)) {
        say(Event::Host, id, head.host);
        return refusal(421, "Questo nome non porta a zamo-classe\n");
    }
    // The whole target must match, so /ws with a query is refused too. None, at the end, lets the
    // WebSocket open.
    if (head.target != "/ws") return refusal(404, "Pagina non trovata\n");
    if (!isOwnOrigin(head.origin, head.host)) {
        say(Event::Origin, id, *head.origin);
        return refusal(403, "Solo le pagine di zamo-classe aprono il gioco\n");
    }
    return std::nullopt;
}

void Server::opened(ConnectionId id, std::weak_ptr<net::Outlet> outlet) {
    const auto it = links_.find(id);
    if (it == links_.end() || stopped_) return;
    it->second.outlet = std::move(outlet);
    room_.opened(id, it->second.peer.key);
}

void Server::received(ConnectionId id, std::string_view text) {
    if (stopped_) return;
    Outbox out = room_.received(id, text, now());
    settleIfSomebody(id);
    deliver(std::move(out));
}

// A newcomer that became a pupil or a teacher's screen leaves the door's
// count and has no deadline any more.
void Server::settleIfSomebody(ConnectionId id) {
    const auto it = links_.find(id);
    // The newcomer flag makes this happen once per connection; without it each later message would
    // take one more off the door's count.
    if (it == links_.end() || !it->second.newcomer || !room_.isSomebody(id)) return;
    it->second.newcomer = false;
    door_.left(it->second.peer.key);
    if (const auto outlet = it->second.outlet.lock()) outlet->settle(room_.isTeacher(id));
}

void Server::expired(ConnectionId id) {
    const auto it = links_.find(id);
    // Whoever has joined meanwhile is left alone, even if the deadline still fires.
    if (it == links_.end() || room_.isSomebody(id)) return;
    say(Event::Idle, id);
    if (const auto outlet = it->second.outlet.lock()) outlet->cutOff();
}

void Server::fellBehind(ConnectionId id) {
    say(Event::FellBehind, id);
}

net::Message Server::view(ConnectionId id) {
    if (stopped_) return nullptr;
    std::string text = room_.view(id, now());
    return text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text));
}

void Server::failed(ConnectionId id, std::string_view what, std::string_view error) {
    say(Event::Failed, id, std::string(what) + ": " + std::string(error));
}

void Server::closed(ConnectionId id) {
    const auto it = links_.find(id);
    if (it == links_.end()) return;
    // Logged before the link is erased, because say takes the address from it. The door is told
    // only for a newcomer: the others left its count when they joined.
    say(Event::Closed, id);
    if (it->second.newcomer) door_.left(it->second.peer.key);
    links_.erase(it);
    if (stopped_) return;
    deliver(room_.closed(id, now()));
}

void Server::sayNote(const Note& note) {
    switch (note.kind) {
        case NoteKind::Flood:
            return say(Event::Flood, note.id, note.detail);
        case NoteKind::Malformed:
            return say(Event::Malformed, note.id, note.detail);
        case NoteKind::JoinBurst:
            // Here, and for the two PIN limits, the detail is a number of milliseconds: "1500" is
            // logged as "attesa di 1500 ms".
            return say(Event::JoinBurst, note.id, waitText(note.detail));
        case NoteKind::PinLimit:
            return say(Event::PinLimit, note.id, waitText(note.detail));
        case NoteKind::PinLimitTotal:
            return say(Event::PinLimitTotal, note.id, waitText(note.detail));
        case NoteKind::WrongPin:
            return say(Event::WrongPin, note.id);
        case NoteKind::Full:
            return say(Event::GameFull, note.id);
        case NoteKind::Joined:
            return say(Event::Joined, note.id, note.detail);
        case NoteKind::Rejoined:
            return say(Event::Rejoined, note.id, note.detail);
        case NoteKind::TeacherScreen:
            return say(Event::TeacherScreen, note.id);
    }
}

void Server::deliver(Outbox out) {
    for (const Note& note : out.notes) sayNote(note);
    // Must come before the results are written further down, or a new game's first results would
    // go to the previous game's file.
    if (out.gameStarted) results_.beginGame();
    for (Delivery& d : out.messages) {
        // Looked up again for each message, since a connection may have gone in the meantime; its
        // messages are then dropped.
        const auto it = links_.find(d.to);
        if (it == links_.end()) continue;
        if (const auto outlet = it->second.outlet.lock()) {
            // A view is built when the page's turn to be sent comes.
            outlet->send(d.kind, d.kind == DeliveryKind::View && d.text.empty()
                                     ? nullptr
                                     : std::make_shared<const std::string>(std::move(d.text)));
        }
    }
    // Closing comes after the messages, so that a page still receives the last ones meant for it.
    for (const ConnectionId id : out.closing) {
        const auto it = links_.find(id);
        if (it == links_.end()) continue;
        if (const auto outlet = it->second.outlet.lock()) outlet->closeAfterSending();
    }
    if (out.resultsChanged) {
        std::string error;
        // A failure already held by the room is not printed again, so a disk that stays full does
        // not repeat the same line at every question.
        if (!results_.write(resultsCsv(room_.game()), error) && error != room_.info().resultsError)
            std::cerr << "zamo-classe: " << error << std::endl;
        // The outcome goes back to the room, success included (error is then empty), and its
        // answer is delivered by a nested call.
        deliver(room_.resultsWritten(results_.fileName(), error, now()));
    }
    armDeadline();
}

void Server::armDeadline() {
    const std::optional<TimeMs> due = room_.deadline();
    // Nothing to do when the timer already waits for this very time, as after most messages within
    // one question.
    if (due == armedFor_) return;
    armedFor_ = due;
    if (!due) {
        deadline_.cancel();
        return;
    }
    // Moving the expiry cancels the wait in progress, whose handler then gets an error and returns
    // without ticking.
    deadline_.expires_at(epoch_ + std::chrono::milliseconds(*due));
    deadline_.async_wait([this](const boost::system::error_code& ec) {
        if (ec) return;
        // Forgotten before the tick, so that armDeadline starts the timer again even if the room
        // gives the same time once more.
        armedFor_.reset();
        deliver(room_.tick(now()));
    });
}

void Server::keepHouse() {
    housekeeping_.expires_after(HousekeepingEvery);
    housekeeping_.async_wait([this](const boost::system::error_code& ec) {
        // The error is tested first: a wait cancelled by the server's destruction must not read
        // its members.
        if (ec || stopped_) return;
        log_.flush(now());
        keepHouse();
    });
}

}  // namespace classroom::server
