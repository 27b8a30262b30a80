// The class around one game: which connection is which pupil or a teacher's
// screen, who may send what in which phase (one table), how fast joins may
// come from one address (JoinGuard), and what each connection is sent in
// return. It knows no sockets: the server hands it each message with the
// connection's number and the time, and delivers the outbox it gets back.
// A connection that is nobody and was refused its join, its return or the
// teacher's screen is closed once it has the reply.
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
    std::string text;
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

enum class RequestKind { Join, Rejoin, Answer, Hello, Start, Next, Remove, NewGame };
// Who may send a request: a connection that is nobody yet (a page that has
// not joined), a pupil's connection, or anyone holding the teacher's secret.
enum class Sender { Newcomer, Pupil, Teacher };

struct RequestRule {
    RequestKind kind;
    Sender sender;
    std::array<bool, PhaseCount> phases;  // lobby, question, reveal, ranking, end
    const char* outOfPhase;               // the reason given in any other phase
};
extern const std::array<RequestRule, 8> RequestRules;

class Classroom {
  public:
    Classroom(Quiz quiz, Randomness& random);

    const Game& game() const { return game_; }
    const std::string& secret() const { return secret_; }
    const ClassInfo& info() const { return info_; }
    std::optional<TimeMs> deadline() const { return game_.deadline(); }
    // The address pupils open, shown on the teacher's screen.
    void setPupilAddress(std::string address) { info_.pupilAddress = std::move(address); }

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
    void everyone(Outbox& out, TimeMs now) const;
    void teachers(Outbox& out, TimeMs now) const;
    void refuse(Outbox& out, ConnectionId id, std::string_view what, std::string_view reason,
                TimeMs retryMs = 0) const;
    void unbindPlayer(Outbox& out, PlayerId player, ConnectionId except);
    // A pupil's connection let go: told why (unless reason is empty), closed,
    // and nobody's any more.
    static void release(Outbox& out, ConnectionId id, Connection& connection,
                        std::string_view reason);

    Game game_;
    std::string secret_;
    ClassInfo info_;
    JoinGuard joinGuard_;
    std::unordered_map<ConnectionId, Connection> connections_;
};

RequestKind kindOf(const Request& request);

}  // namespace classroom
