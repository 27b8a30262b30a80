// The class around one game: which connection is which pupil or a teacher's
// screen, who may send what in which phase (RequestRules, protocol.h), how
// fast joins may come from one address (JoinGuard), and what each connection
// is sent in return. It knows no sockets: the server hands it each message
// with the connection's number and the time, and delivers the outbox it gets
// back. A connection that is nobody and was refused its join, its return or
// the teacher's screen is closed once it has the reply.
//
// A view goes out without its text: the server asks view() for it when the
// connection's turn to send comes, so a burst of changes builds it once.
// The class keeps which connection is each player's and which are the
// teacher's screens, so that an answer touches only its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "classroom/flood_gate.h"
#include "classroom/game.h"
#include "classroom/join_guard.h"
#include "classroom/messages.h"
#include "classroom/views.h"
#include "classroom/wire.h"

namespace classroom {

struct Delivery {
    ConnectionId to;
    std::string text;  // none for a view: Classroom::view builds it when it is sent
    DeliveryKind kind = DeliveryKind::Must;
};

// What the class tells the server's log about a connection.
enum class NoteKind {
    Flood,          // it sent too much: closed (the teacher's screen: the rest ignored)
    Malformed,      // a message refused as malformed; detail: why
    JoinBurst,      // a join told to wait: too many from its address; detail: the wait in ms
    PinLimit,       // a join told to wait: wrong PINs from its address; detail: the wait
    PinLimitTotal,  // a join told to wait: wrong PINs from everywhere; detail: the wait
    WrongPin,       // a join with a wrong PIN
    Full,           // a join refused: the game has all the pupils it takes
    Joined,         // a pupil joined; detail: the name (UTF-8)
    Rejoined,       // a pupil came back; detail: the name
    TeacherScreen,  // a teacher's screen came
};
struct Note {
    ConnectionId id;
    NoteKind kind;
    std::string detail;
};

struct Outbox {
    std::vector<Delivery> messages;
    std::vector<ConnectionId> closing;  // closed once their messages are sent
    std::vector<Note> notes;
    bool gameStarted = false;     // the game's results begin a new file
    bool resultsChanged = false;  // the results file is to be written again
};

class Classroom {
  public:
    Classroom(Quiz quiz, Randomness& random);

    const Game& game() const { return game_; }
    const std::string& secret() const { return secret_; }
    const ClassInfo& info() const { return info_; }
    std::optional<TimeMs> deadline() const { return game_.deadline(); }
    // The address pupils open, shown on the teacher's screen.
    void setPupilAddress(std::string address) {
        info_.pupilAddress = std::move(address);
        ++infoVersion_;
    }

    // A page's connection, from the address its limits count by.
    void opened(ConnectionId id, std::string address);
    Outbox closed(ConnectionId id, TimeMs now);
    // Whether the connection is a pupil or a teacher's screen (no longer
    // nobody), and whether it is a teacher's screen.
    bool isSomebody(ConnectionId id) const;
    bool isTeacher(ConnectionId id) const;
    Outbox received(ConnectionId id, std::string_view text, TimeMs now);
    // The open question's time is up.
    Outbox tick(TimeMs now);
    // The view of a connection that is somebody, as of now; empty for one
    // that is nobody (any more).
    std::string view(ConnectionId id, TimeMs now);
    // The server wrote the results file (error empty), or could not.
    Outbox resultsWritten(std::string fileName, std::string error, TimeMs now);

  private:
    enum class Role { Newcomer, Pupil, Teacher };
    struct Connection {
        Role role = Role::Newcomer;
        PlayerId player = 0;
        FloodGate gate;
        std::string address;
    };

    Outbox handle(ConnectionId id, Connection& from, const Request& request, TimeMs now);
    void join(Outbox& out, ConnectionId id, Connection& from, const JoinRequest& r, TimeMs now);
    void rejoin(Outbox& out, ConnectionId id, Connection& from, const RejoinRequest& r, TimeMs now);
    void answer(Outbox& out, ConnectionId id, const Connection& from, const AnswerRequest& r,
                TimeMs now);
    void command(Outbox& out, ConnectionId id, Connection& from, const TeacherRequest& r,
                 TimeMs now);
    void everyone(Outbox& out) const;
    void teachers(Outbox& out) const;
    void refuse(Outbox& out, ConnectionId id, std::string_view what, Reason reason,
                TimeMs retryMs = 0) const;
    void bind(ConnectionId id, Connection& connection, PlayerId player);
    void unbindPlayer(Outbox& out, PlayerId player, ConnectionId except);
    // A pupil's connection let go: told why (unless reason is empty), closed,
    // and nobody's any more.
    void release(Outbox& out, ConnectionId id, Connection& connection, std::string_view reason);
    void becomeTeacher(ConnectionId id, Connection& connection);
    void forget(ConnectionId id, const Connection& connection);

    Game game_;
    std::string secret_;
    ClassInfo info_;
    std::uint64_t infoVersion_ = 0;
    JoinGuard joinGuard_;
    std::unordered_map<ConnectionId, Connection> connections_;
    std::unordered_map<PlayerId, ConnectionId> playerConnections_;  // one at most each
    std::vector<ConnectionId> teachers_;                            // in the order they came
    // What the views share, for the state they were built in.
    PupilViewParts pupilParts_;
    struct TeacherViewCache {
        std::uint64_t version = 0, infoVersion = 0;
        TimeMs at = -1;
        std::string text;
    } teacherView_;
};

}  // namespace classroom
