// What the terminal is told about the connections. By default concisely:
// each kind of trouble from one address once a minute, then how many more
// times it came in that minute. With --verbose, every event as it comes,
// and each connection's comings and goings too. One line an event, with
// the connection's number and address.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace classroom::server {

enum class Event {
    // Said by default:
    Idle,           // closed: it did not join in time
    TooMany,        // not let in: its address has its fill of connections that are nobody yet
    ServerFull,     // not let in: the server holds all the connections it can
    JoinBurst,      // a join told to wait: too many from its address (detail: the wait)
    PinLimit,       // a join told to wait: wrong PINs from its address (detail: the wait)
    PinLimitTotal,  // a join told to wait: wrong PINs from everywhere (detail: the wait)
    Origin,         // a WebSocket refused: a page of another site (detail: the Origin)
    Host,           // a request refused: Host names another computer (detail: the Host)
    Flood,          // it sent too many messages
    FellBehind,     // cut off: it stopped reading what it was sent
    Failed,         // ended by a fault (detail: what and why)
    GameFull,       // a join refused: the game has all its pupils
    // Said with --verbose only:
    Opened,         // let in
    Joined,         // a pupil joined (detail: the name)
    Rejoined,       // a pupil came back (detail: the name)
    TeacherScreen,  // a teacher's screen came
    WrongPin,       // a join with a wrong PIN
    Malformed,      // a message refused (detail: why)
    Closed,         // gone
};

class Log {
  public:
    static constexpr std::int64_t HoldMs = 60 * 1000;

    Log(std::ostream& out, bool verbose) : out_(out), verbose_(verbose) {}

    void say(Event event, std::uint64_t connection, std::string_view address,
             std::string_view detail, std::int64_t nowMs);
    // Says how many more times what was held back came, for each minute
    // that is over (every one when all).
    void flush(std::int64_t nowMs, bool all = false);

  private:
    struct Held {
        std::int64_t sinceMs = 0;
        int more = 0;
        std::string text;
    };
    void sayHeld(const std::string& address, const Held& held);

    std::ostream& out_;
    bool verbose_;
    std::map<std::pair<Event, std::string>, Held> held_;
};

}  // namespace classroom::server
