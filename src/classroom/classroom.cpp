#include "classroom/classroom.h"

#include <algorithm>
#include <utility>

#include "classroom/messages.h"
#include "platform/cp437.h"

namespace classroom {

// clang-format off
const std::array<RequestRule, 8> RequestRules = {{
    // request              sent by           lobby  question reveal ranking end    refused as
    {RequestKind::Join,    Sender::Newcomer, {true,  true,  true,  true,  false}, "over"},
    {RequestKind::Rejoin,  Sender::Newcomer, {true,  true,  true,  true,  true},  "phase"},
    {RequestKind::Answer,  Sender::Pupil,    {false, true,  false, false, false}, "closed"},
    {RequestKind::Hello,   Sender::Teacher,  {true,  true,  true,  true,  true},  "phase"},
    {RequestKind::Start,   Sender::Teacher,  {true,  false, false, false, false}, "phase"},
    {RequestKind::Next,    Sender::Teacher,  {false, false, true,  true,  false}, "phase"},
    {RequestKind::Remove,  Sender::Teacher,  {true,  true,  true,  true,  true},  "phase"},
    {RequestKind::NewGame, Sender::Teacher,  {false, false, false, false, true},  "phase"},
}};
// clang-format on

namespace {

const char* kindName(RequestKind kind) {
    switch (kind) {
        case RequestKind::Join:
            return "join";
        case RequestKind::Rejoin:
            return "rejoin";
        case RequestKind::Answer:
            return "answer";
        case RequestKind::Hello:
            return "hello";
        case RequestKind::Start:
            return "start";
        case RequestKind::Next:
            return "next";
        case RequestKind::Remove:
            return "remove";
        case RequestKind::NewGame:
            return "new-game";
    }
    return "";
}

const char* joinReason(JoinResult result) {
    switch (result) {
        case JoinResult::Joined:
            return "";
        case JoinResult::WrongPin:
            return "pin";
        case JoinResult::NameEmpty:
            return "name-empty";
        case JoinResult::NameTooLong:
            return "name-long";
        case JoinResult::NameBadCharacter:
            return "name-characters";
        case JoinResult::NameTaken:
            return "name-taken";
        case JoinResult::Full:
            return "full";
        case JoinResult::GameOver:
            return "over";
    }
    return "";
}

const char* answerReason(AnswerResult result) {
    switch (result) {
        case AnswerResult::Taken:
            return "";
        case AnswerResult::Closed:
            return "closed";
        case AnswerResult::OtherQuestion:
            return "other-question";
        case AnswerResult::Twice:
            return "twice";
        case AnswerResult::Late:
            return "late";
        case AnswerResult::BadChoice:
            return "choice";
    }
    return "";
}

const RequestRule& ruleFor(RequestKind kind) {
    return *std::find_if(RequestRules.begin(), RequestRules.end(),
                         [kind](const RequestRule& rule) { return rule.kind == kind; });
}

}  // namespace

RequestKind kindOf(const Request& request) {
    if (std::holds_alternative<JoinRequest>(request)) return RequestKind::Join;
    if (std::holds_alternative<RejoinRequest>(request)) return RequestKind::Rejoin;
    if (std::holds_alternative<AnswerRequest>(request)) return RequestKind::Answer;
    switch (std::get<TeacherRequest>(request).command) {
        case Command::Hello:
            return RequestKind::Hello;
        case Command::Start:
            return RequestKind::Start;
        case Command::Next:
            return RequestKind::Next;
        case Command::Remove:
            return RequestKind::Remove;
        case Command::NewGame:
            return RequestKind::NewGame;
    }
    return RequestKind::Hello;
}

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

Outbox Classroom::closed(ConnectionId id, TimeMs now) {
    Outbox out;
    const auto it = connections_.find(id);
    if (it == connections_.end()) return out;
    const Connection gone = it->second;
    connections_.erase(it);
    if (gone.role == Role::Pupil) {
        game_.setConnected(gone.player, false);
        teachers(out, now);
    }
    return out;
}

Outbox Classroom::received(ConnectionId id, std::string_view text, TimeMs now) {
    Outbox out;
    const auto it = connections_.find(id);
    if (it == connections_.end()) return out;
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
        refuse(out, id, "message", "malformed");
        return out;
    }
    return handle(id, from, parsed.request, now);
}

Outbox Classroom::handle(ConnectionId id, Connection& from, const Request& request, TimeMs now) {
    Outbox out;
    const RequestRule& rule = ruleFor(kindOf(request));
    const auto refused = [&](std::string_view reason) {
        refuse(out, id, kindName(rule.kind), reason);
        return out;
    };
    switch (rule.sender) {
        case Sender::Newcomer:
            if (from.role != Role::Newcomer) return refused("already");
            break;
        case Sender::Pupil:
            if (from.role != Role::Pupil) return refused("not-joined");
            break;
        case Sender::Teacher:
            // A pupil's page is never the teacher's, whatever it sends; a
            // connection that is nobody and has the wrong secret is done.
            if (from.role == Role::Pupil ||
                !sameSecret(std::get<TeacherRequest>(request).secret, secret_)) {
                if (from.role == Role::Newcomer) out.closing.push_back(id);
                return refused("secret");
            }
            break;
    }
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
    if (wait.ms > 0) {
        const NoteKind kind = wait.why == JoinGuard::Why::Burst       ? NoteKind::JoinBurst
                              : wait.why == JoinGuard::Why::WrongPins ? NoteKind::PinLimit
                                                                      : NoteKind::PinLimitTotal;
        out.notes.push_back({id, kind, std::to_string(wait.ms)});
        refuse(out, id, "join", "wait", wait.ms);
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
    from.role = Role::Pupil;
    from.player = joined;
    const Player& player = *game_.player(joined);
    out.notes.push_back({id, NoteKind::Joined, cp437::toUtf8(player.name)});
    out.messages.push_back({id, welcomeMessage(player), DeliveryKind::Must});
    out.messages.push_back({id, pupilView(game_, player, now), DeliveryKind::View});
    teachers(out, now);
}

void Classroom::rejoin(Outbox& out, ConnectionId id, Connection& from, const RejoinRequest& r,
                       TimeMs now) {
    const Player* player = game_.playerWithToken(r.token);
    if (player == nullptr) {
        refuse(out, id, "rejoin", "token");
        out.closing.push_back(id);
        return;
    }
    // The page that comes back takes over from the one it was.
    unbindPlayer(out, player->id, id);
    from.role = Role::Pupil;
    from.player = player->id;
    game_.setConnected(player->id, true);
    out.notes.push_back({id, NoteKind::Rejoined, cp437::toUtf8(player->name)});
    out.messages.push_back({id, welcomeMessage(*player), DeliveryKind::Must});
    out.messages.push_back({id, pupilView(game_, *player, now), DeliveryKind::View});
    teachers(out, now);
}

void Classroom::answer(Outbox& out, ConnectionId id, const Connection& from, const AnswerRequest& r,
                       TimeMs now) {
    const AnswerResult result = game_.answer(from.player, r.question, r.choice, now);
    if (result != AnswerResult::Taken) return refuse(out, id, "answer", answerReason(result));
    out.messages.push_back({id, ackMessage(game_, *game_.player(from.player)), DeliveryKind::Must});
    if (game_.phase() == Phase::Reveal) {
        out.resultsChanged = true;
        everyone(out, now);
        return;
    }
    const std::string count = countMessage(game_);
    for (const auto& [other, connection] : connections_) {
        if (connection.role == Role::Teacher)
            out.messages.push_back({other, count, DeliveryKind::Detail});
    }
}

void Classroom::command(Outbox& out, ConnectionId id, Connection& from, const TeacherRequest& r,
                        TimeMs now) {
    switch (r.command) {
        case Command::Hello:
            if (from.role != Role::Teacher) out.notes.push_back({id, NoteKind::TeacherScreen, {}});
            from.role = Role::Teacher;
            out.messages.push_back({id, teacherView(game_, info_, now), DeliveryKind::View});
            return;
        case Command::Start:
            if (!game_.start(now)) return refuse(out, id, "start", "no-pupils");
            out.gameStarted = true;
            everyone(out, now);
            return;
        case Command::Next:
            game_.next(now);
            everyone(out, now);
            return;
        case Command::Remove: {
            const Phase before = game_.phase();
            if (!game_.remove(r.player, now)) return refuse(out, id, "remove", "no-player");
            unbindPlayer(out, r.player, 0);
            out.resultsChanged = game_.questionNumber() > 0;
            if (game_.phase() != before) {
                everyone(out, now);
            } else {
                teachers(out, now);
            }
            return;
        }
        case Command::NewGame:
            game_.newGame();
            info_.resultsFile.clear();
            info_.resultsError.clear();
            // The pupils of the last game are nobody in this one.
            for (auto& [other, connection] : connections_) {
                if (connection.role == Role::Pupil) release(out, other, connection, "new-game");
            }
            teachers(out, now);
            return;
    }
}

void Classroom::unbindPlayer(Outbox& out, PlayerId player, ConnectionId except) {
    for (auto& [other, connection] : connections_) {
        if (other == except || connection.role != Role::Pupil || connection.player != player)
            continue;
        release(out, other, connection, except == 0 ? "teacher" : "");
    }
}

void Classroom::release(Outbox& out, ConnectionId id, Connection& connection,
                        std::string_view reason) {
    if (!reason.empty()) out.messages.push_back({id, removedMessage(reason), DeliveryKind::Must});
    out.closing.push_back(id);
    connection.role = Role::Newcomer;
    connection.player = 0;
}

Outbox Classroom::tick(TimeMs now) {
    Outbox out;
    if (game_.timeUp(now)) {
        out.resultsChanged = true;
        everyone(out, now);
    }
    return out;
}

Outbox Classroom::resultsWritten(std::string fileName, std::string error, TimeMs now) {
    Outbox out;
    if (fileName == info_.resultsFile && error == info_.resultsError) return out;
    info_.resultsFile = std::move(fileName);
    info_.resultsError = std::move(error);
    teachers(out, now);
    return out;
}

void Classroom::everyone(Outbox& out, TimeMs now) const {
    const std::vector<const Player*> ranking = game_.ranking();
    for (const auto& [id, connection] : connections_) {
        if (connection.role == Role::Pupil) {
            out.messages.push_back(
                {id, pupilView(game_, *game_.player(connection.player), ranking, now),
                 DeliveryKind::View});
        }
    }
    teachers(out, now);
}

void Classroom::teachers(Outbox& out, TimeMs now) const {
    std::string view;
    for (const auto& [id, connection] : connections_) {
        if (connection.role != Role::Teacher) continue;
        if (view.empty()) view = teacherView(game_, info_, now);
        out.messages.push_back({id, view, DeliveryKind::View});
    }
}

void Classroom::refuse(Outbox& out, ConnectionId id, std::string_view what, std::string_view reason,
                       TimeMs retryMs) const {
    out.messages.push_back({id, refusedMessage(what, reason, retryMs), DeliveryKind::Must});
}

}  // namespace classroom
