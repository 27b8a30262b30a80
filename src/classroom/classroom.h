// The class around one game: which connection is which pupil or a teacher's
// screen, who may send what in which phase (one table), and what each
// connection is sent in return. It knows no sockets: the server hands it each
// message with the connection's number and the time, and delivers the
// outbox it gets back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "classroom/flood_gate.h"
#include "classroom/game.h"
#include "classroom/messages.h"
#include "classroom/views.h"

namespace classroom {

using ConnectionId = std::uint64_t;

struct Delivery {
    ConnectionId to;
    std::string text;
};

struct Outbox {
    std::vector<Delivery> messages;
    std::vector<ConnectionId> closing;  // closed once their messages are sent
    bool gameStarted = false;           // the game's results begin a new file
    bool resultsChanged = false;        // the results file is to be written again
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

    void opened(ConnectionId id);
    Outbox closed(ConnectionId id, TimeMs now);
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
    void refuse(Outbox& out, ConnectionId id, std::string_view what, std::string_view reason) const;
    void unbindPlayer(Outbox& out, PlayerId player, ConnectionId except);
    // A pupil's connection let go: told why (unless reason is empty), closed,
    // and nobody's any more.
    static void release(Outbox& out, ConnectionId id, Connection& connection,
                        std::string_view reason);

    Game game_;
    std::string secret_;
    ClassInfo info_;
    std::unordered_map<ConnectionId, Connection> connections_;
};

RequestKind kindOf(const Request& request);

}  // namespace classroom
