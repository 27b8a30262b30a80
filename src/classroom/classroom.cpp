/*
 * Turns what connections send, and the passing of time, into changes of one game and an Outbox of
 * what to send, note and close; nothing is sent or closed here. A message goes through received()
 * (rate gate, parsing) and handle() (sender, phase) to join(), rejoin(), answer() or command().
 * Messages of kind View carry no text: view() builds it for a connection from the state at the
 * time of the call. connections_, playerConnections_ and teachers_ must agree, which bind(),
 * becomeTeacher(), forget() and release() see to.
 */
#include "classroom/classroom.h"

#include <algorithm>
#include <utility>

#include "classroom/messages.h"
#include "platform/cp437.h"

namespace classroom {

namespace {

// join() asks only about refusals, so Joined shares a reason merely to cover the enum; the last
// return serves values outside it.
Reason joinReason(JoinResult result) {
    switch (result) {
        case JoinResult::Joined:
        case JoinResult::WrongPin:
            return Reason::Pin;
        case JoinResult::NameEmpty:
            return Reason::NameEmpty;
        case JoinResult::NameTooLong:
            return Reason::NameLong;
        case JoinResult::NameBadCharacter:
            return Reason::NameCharacters;
        case JoinResult::NameTaken:
            return Reason::NameTaken;
        case JoinResult::Full:
            return Reason::Full;
        case JoinResult::GameOver:
            return Reason::Over;
    }
    return Reason::Pin;
}

Reason answerReason(AnswerResult result) {
    switch (result) {
        case AnswerResult::Taken:
        case AnswerResult::Closed:
            return Reason::Closed;
        case AnswerResult::OtherQuestion:
            return Reason::OtherQuestion;
        case AnswerResult::Twice:
            return Reason::Twice;
        case AnswerResult::Late:
            return Reason::Late;
        case AnswerResult::BadChoice:
            return Reason::Choice;
    }
    return Reason::Closed;
}

}  // namespace

Classroom::Classroom(Quiz quiz, Randomness& random)
    : game_(std::move(quiz), random), secret_(makeSecret(random)) {}

void Classroom::opened(ConnectionId id, std::string address) {
    Connection connection;
    connection.address = std::move(address);
    connections_[id] = std::move(connection);
}

bool Classroom::isSomebody(ConnectionId id) const {
    const auto it = connections_.find(id);
    return it != connections_.end() && it->second.role != Role::Newcomer;
}

bool Classroom::isTeacher(ConnectionId id) const {
    const auto it = connections_.find(id);
    return it != connections_.end() && it->second.role == Role::Teacher;
}

Outbox Classroom::closed(ConnectionId id, TimeMs) {
    Outbox out;
    const auto it = connections_.find(id);
    if (it == connections_.end()) return out;
    // A copy, since the entry is erased before the role and player are last read.
    const Connection gone = it->second;
    forget(id, gone);
    connections_.erase(it);
    // The player stays in the game, marked as not connected, and can come back by rejoin(). A
    // connection that release() has already let go is a Newcomer here, so its late closing does
    // not mark a player who is back on another page.
    if (gone.role == Role::Pupil) {
        game_.setConnected(gone.player, false);
        teachers(out);
    }
    return out;
}

// Out of the indexes of the players' connections and the teacher's screens.
void Classroom::forget(ConnectionId id, const Connection& connection) {
    if (connection.role == Role::Pupil) {
        const auto bound = playerConnections_.find(connection.player);
        // Another connection may have been bound to the player since; its entry must survive the
        // old one's leaving.
        if (bound != playerConnections_.end() && bound->second == id)
            playerConnections_.erase(bound);
    }
    if (connection.role == Role::Teacher)
        teachers_.erase(std::remove(teachers_.begin(), teachers_.end(), id), teachers_.end());
}

Outbox Classroom::received(ConnectionId id, std::string_view text, TimeMs now) {
    Outbox out;
    const auto it = connections_.find(id);
    if (it == connections_.end()) return out;
    // The reference stays valid through handle(): requests only list ids in out.closing, and
    // entries are erased in closed() alone.
    Connection& from = it->second;
    if (!from.gate.admit(now)) {
        // A page that floods is closed without a word; the teacher's screen
        // (a key held down) only loses what it sent too fast.
        const bool teacher = from.role == Role::Teacher;
        out.notes.push_back({id, NoteKind::Flood, teacher ? "quelli in più ignorati" : "chiusa"});
        if (!teacher) out.closing.push_back(id);
        return out;
    }
    const ParsedMessage parsed = parseMessage(text);
    if (!parsed.ok) {
        out.notes.push_back({id, NoteKind::Malformed, parsed.problem});
        refuse(out, id, "message", Reason::Malformed);
        return out;
    }
    return handle(id, from, parsed.request, now);
}

Outbox Classroom::handle(ConnectionId id, Connection& from, const Request& request, TimeMs now) {
    Outbox out;
    const RequestRule& rule = ruleFor(kindOf(request));
    // Returns a copy of out as it stands, so an id to be closed must be added before the call.
    const auto refused = [&](Reason reason) {
        refuse(out, id, rule.type, reason);
        return out;
    };
    switch (rule.sender) {
        case Sender::Newcomer:
            if (from.role != Role::Newcomer) return refused(Reason::Already);
            break;
        case Sender::Pupil:
            if (from.role != Role::Pupil) return refused(Reason::NotJoined);
            break;
        case Sender::Teacher:
            // A pupil's page is never the teacher's, whatever it sends; a
            // connection that is nobody and has the wrong secret is done.
            if (from.role == Role::Pupil ||
                !sameSecret(std::get<TeacherRequest>(request).secret, secret_)) {
                if (from.role == Role::Newcomer) out.closing.push_back(id);
                return refused(Reason::Secret);
            }
            break;
    }
    // phases is indexed by the number of the Phase, so its entries must keep the enum's order. A
    // newcomer whose join or rejoin comes in the wrong phase is closed as well as refused; one
    // with the teacher's secret stays open.
    if (!rule.phases[static_cast<int>(game_.phase())]) {
        if (from.role == Role::Newcomer && rule.sender == Sender::Newcomer)
            out.closing.push_back(id);
        return refused(rule.outOfPhase);
    }
    if (const auto* r = std::get_if<JoinRequest>(&request)) join(out, id, from, *r, now);
    if (const auto* r = std::get_if<RejoinRequest>(&request)) rejoin(out, id, from, *r, now);
    if (const auto* r = std::get_if<AnswerRequest>(&request)) answer(out, id, from, *r, now);
    if (const auto* r = std::get_if<TeacherRequest>(&request)) command(out, id, from, *r, now);
    return out;
}

void Classroom::join(Outbox& out, ConnectionId id, Connection& from, const JoinRequest& r,
                     TimeMs now) {
    // Whatever the reply, a join refused is the connection's last word.
    const JoinGuard::Wait wait = joinGuard_.admit(from.address, now);
    // Refused before game_.join() sees it, so a PIN sent during a wait is neither tried nor
    // counted as wrong.
    if (wait.ms > 0) {
        const NoteKind kind = wait.why == JoinGuard::Why::Burst       ? NoteKind::JoinBurst
                              : wait.why == JoinGuard::Why::WrongPins ? NoteKind::PinLimit
                                                                      : NoteKind::PinLimitTotal;
        out.notes.push_back({id, kind, std::to_string(wait.ms)});
        refuse(out, id, "join", Reason::Wait, wait.ms);
        out.closing.push_back(id);
        return;
    }
    PlayerId joined = 0;
    const JoinResult result = game_.join(r.pin, r.name, joined);
    if (result != JoinResult::Joined) {
        if (result == JoinResult::WrongPin) {
            joinGuard_.wrongPin(from.address, now);
            out.notes.push_back({id, NoteKind::WrongPin, {}});
        }
        if (result == JoinResult::Full) out.notes.push_back({id, NoteKind::Full, {}});
        refuse(out, id, "join", joinReason(result));
        out.closing.push_back(id);
        return;
    }
    bind(id, from, joined);
    const Player& player = *game_.player(joined);
    out.notes.push_back({id, NoteKind::Joined, cp437::toUtf8(player.name)});
    out.messages.push_back({id, welcomeMessage(player), DeliveryKind::Must});
    out.messages.push_back({id, {}, DeliveryKind::View});
    teachers(out);
}

// Writes both directions, connection to player and player to connection. Whatever page held the
// player before must be released first: once its entry is overwritten, unbindPlayer() can no
// longer find it.
void Classroom::bind(ConnectionId id, Connection& connection, PlayerId player) {
    connection.role = Role::Pupil;
    connection.player = player;
    playerConnections_[player] = id;
}

void Classroom::rejoin(Outbox& out, ConnectionId id, Connection& from, const RejoinRequest& r,
                       TimeMs) {
    const Player* player = game_.playerWithToken(r.token);
    if (player == nullptr) {
        refuse(out, id, "rejoin", Reason::Token);
        out.closing.push_back(id);
        return;
    }
    // The page that comes back takes over from the one it was.
    unbindPlayer(out, player->id, id);
    bind(id, from, player->id);
    game_.setConnected(player->id, true);
    out.notes.push_back({id, NoteKind::Rejoined, cp437::toUtf8(player->name)});
    out.messages.push_back({id, welcomeMessage(*player), DeliveryKind::Must});
    out.messages.push_back({id, {}, DeliveryKind::View});
    teachers(out);
}

void Classroom::answer(Outbox& out, ConnectionId id, const Connection& from, const AnswerRequest& r,
                       TimeMs now) {
    const AnswerResult result = game_.answer(from.player, r.question, r.choice, now);
    if (result != AnswerResult::Taken) return refuse(out, id, "answer", answerReason(result));
    out.messages.push_back({id, ackMessage(game_, *game_.player(from.player)), DeliveryKind::Must});
    // If the answer leaves the game in Reveal, everyone needs a new view; otherwise only the
    // teacher's screens get the new count, made once for all of them.
    if (game_.phase() == Phase::Reveal) {
        out.resultsChanged = true;
        everyone(out);
        return;
    }
    if (teachers_.empty()) return;
    const std::string count = countMessage(game_);
    for (const ConnectionId teacher : teachers_)
        out.messages.push_back({teacher, count, DeliveryKind::Detail});
}

void Classroom::becomeTeacher(ConnectionId id, Connection& connection) {
    // A second Hello must not enter the id twice, or the screen would get every view twice.
    if (connection.role == Role::Teacher) return;
    connection.role = Role::Teacher;
    teachers_.push_back(id);
}

void Classroom::command(Outbox& out, ConnectionId id, Connection& from, const TeacherRequest& r,
                        TimeMs now) {
    // Only Hello makes a connection a teacher's screen; the other commands work on the secret
    // alone and add nothing to teachers_.
    switch (r.command) {
        case Command::Hello:
            if (from.role != Role::Teacher) out.notes.push_back({id, NoteKind::TeacherScreen, {}});
            becomeTeacher(id, from);
            out.messages.push_back({id, {}, DeliveryKind::View});
            return;
        case Command::Start:
            if (!game_.start(now)) return refuse(out, id, "start", Reason::NoPupils);
            out.gameStarted = true;
            everyone(out);
            return;
        case Command::Next:
            game_.next(now);
            everyone(out);
            return;
        case Command::Remove: {
            // Kept to see whether the removal itself moves the game on: then pupils need new views
            // too, otherwise only the teacher's screens do.
            const Phase before = game_.phase();
            if (!game_.remove(r.player, now)) return refuse(out, id, "remove", Reason::NoPlayer);
            // After the removal succeeds, so an unknown player disturbs no connection. The 0
            // spares nobody and makes release() tell the page why.
            unbindPlayer(out, r.player, 0);
            out.resultsChanged = game_.questionNumber() > 0;
            if (game_.phase() != before) {
                everyone(out);
            } else {
                teachers(out);
            }
            return;
        }
        case Command::NewGame:
            game_.newGame();
            info_.resultsFile.clear();
            info_.resultsError.clear();
            // The cached teacher's view depends on info_ too, which game_.version() does not
            // cover.
            ++infoVersion_;
            // The pupils of the last game are nobody in this one.
            for (auto& [other, connection] : connections_) {
                // release() changes entries but erases none of connections_, so the loop may go
                // on.
                if (connection.role == Role::Pupil) release(out, other, connection, "new-game");
            }
            teachers(out);
            return;
        default:
            return;
    }
}

// Lets go of the page that plays this player, unless it is except. With an except of 0 (a removal)
// the page is told "teacher"; with a real id (a rejoin) the old page is closed without a message.
// So 0 must not be the id of a connection.
void Classroom::unbindPlayer(Outbox& out, PlayerId player, ConnectionId except) {
    const auto bound = playerConnections_.find(player);
    if (bound == playerConnections_.end() || bound->second == except) return;
    const auto it = connections_.find(bound->second);
    if (it == connections_.end()) return;
    release(out, it->first, it->second, except == 0 ? "teacher" : "");
}

void Classroom::release(Outbox& out, ConnectionId id, Connection& connection,
                        std::string_view reason) {
    if (!reason.empty()) out.messages.push_back({id, removedMessage(reason), DeliveryKind::Must});
    out.closing.push_back(id);
    // Before the role is reset, since forget() finds the index entry by role and player. With the
    // role gone, a later closed() changes nothing in the game.
    forget(id, connection);
    connection.role = Role::Newcomer;
    connection.player = 0;
}

Outbox Classroom::tick(TimeMs now) {
    Outbox out;
    if (game_.timeUp(now)) {
        out.resultsChanged = true;
        everyone(out);
    }
    return out;
}

Outbox Classroom::resultsWritten(std::string fileName, std::string error, TimeMs) {
    Outbox out;
    if (fileName == info_.resultsFile && error == info_.resultsError) return out;
    info_.resultsFile = std::move(fileName);
    info_.resultsError = std::move(error);
    ++infoVersion_;
    teachers(out);
    return out;
}

// Every pupil, in the order they joined, then the teacher's screens.
void Classroom::everyone(Outbox& out) const {
    out.messages.reserve(out.messages.size() + game_.players().size() + teachers_.size());
    for (const Player& player : game_.players()) {
        const auto bound = playerConnections_.find(player.id);
        if (bound != playerConnections_.end())
            out.messages.push_back({bound->second, {}, DeliveryKind::View});
    }
    teachers(out);
}

void Classroom::teachers(Outbox& out) const {
    for (const ConnectionId id : teachers_) out.messages.push_back({id, {}, DeliveryKind::View});
}

// Builds the text at the time of the call, so a View message delivered late still shows the
// current state. An unknown connection, a newcomer or a pupil no longer in the game gets an empty
// string.
std::string Classroom::view(ConnectionId id, TimeMs now) {
    const auto it = connections_.find(id);
    if (it == connections_.end()) return {};
    if (it->second.role == Role::Pupil) {
        const Player* player = game_.player(it->second.player);
        if (player == nullptr) return {};
        // What pupils share is built once per game version: 25 pupils asking after one change cost
        // one pupilViewParts() and 25 pupilView() calls, which add the player and the time.
        if (!pupilParts_.built || pupilParts_.version != game_.version())
            pupilParts_ = pupilViewParts(game_);
        return pupilView(pupilParts_, game_, *player, now);
    }
    if (it->second.role == Role::Teacher) {
        // The teacher's screens of one moment share one view.
        TeacherViewCache& cached = teacherView_;
        // now is part of the key because the teacher's view is built with it: two screens at 5000
        // share one, a third at 5001 builds anew.
        if (cached.at != now || cached.version != game_.version() ||
            cached.infoVersion != infoVersion_) {
            cached = {game_.version(), infoVersion_, now, teacherView(game_, info_, now)};
        }
        return cached.text;
    }
    return {};
}

// what names the kind of request refused, or "message" when it could not be parsed. It only
// replies: closing the connection is up to the caller.
void Classroom::refuse(Outbox& out, ConnectionId id, std::string_view what, Reason reason,
                       TimeMs retryMs) const {
    out.messages.push_back({id, refusedMessage(what, reason, retryMs), DeliveryKind::Must});
}

}  // namespace classroom
