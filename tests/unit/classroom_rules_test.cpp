// The class's rules through its messages, as the server hands them over:
// who may send what in which phase (the table walked row by row), the
// teacher's secret, the flood limit, coming back, removal, a new game.
#include <functional>
#include <map>
#include <set>

#include "classroom_fixture.h"

namespace classroom_test {
namespace {

using nlohmann::json;

std::vector<json> messagesTo(Classroom& room, const Outbox& out, ConnectionId id, TimeMs now) {
    std::vector<json> found;
    for (const Delivery& d : out.messages) {
        if (d.to != id) continue;
        found.push_back(json::parse(d.kind == DeliveryKind::View ? room.view(id, now) : d.text));
    }
    return found;
}

class Class : public ::testing::Test {
  protected:
    // Declared before room because members are built in the order of declaration and room is built
    // from it. The fixed seed makes each run the same.
    SeededRandomness random{11};
    // A game from this quiz asks two questions, which is why driveTo reaches the end after the
    // second one.
    Classroom room{numberedQuiz(4, 2, 10), random};
    // The milliseconds that send passes on with each message. It stands still unless a test moves
    // it, so messages sent in a row arrive at the same moment.
    TimeMs now = 1000;
    ConnectionId lastConnection = 0;

    // A page's connection, from a machine of its own unless told.
    ConnectionId connect(const std::string& address = "") {
        ++lastConnection;
        room.opened(lastConnection,
                    address.empty() ? "10.0.0." + std::to_string(lastConnection) : address);
        return lastConnection;
    }
    Outbox send(ConnectionId from, const json& message) {
        return room.received(from, message.dump(), now);
    }
    json teacherMessage(const char* type, json extra = json::object()) {
        extra["type"] = type;
        extra["secret"] = room.secret();
        return extra;
    }
    // The messages the outbox holds for one connection (a view as it is
    // built when sent).
    std::vector<json> to(const Outbox& out, ConnectionId id) {
        return messagesTo(room, out, id, now);
    }
    static bool closes(const Outbox& out, ConnectionId id) {
        return std::find(out.closing.begin(), out.closing.end(), id) != out.closing.end();
    }
    ConnectionId joinPupil(const std::string& name) {
        const ConnectionId c = connect();
        const Outbox out = send(c, {{"type", "join"}, {"pin", room.game().pin()}, {"name", name}});
        EXPECT_EQ(to(out, c).at(0)["type"], "welcome") << out.messages.at(0).text;
        return c;
    }
    ConnectionId teacher() {
        const ConnectionId c = connect();
        send(c, teacherMessage("hello"));
        return c;
    }
    void answerFrom(ConnectionId pupil, int choice) {
        send(pupil,
             {{"type", "answer"}, {"question", room.game().questionNumber()}, {"choice", choice}});
    }
    // A game of two pupils brought to the phase wanted.
    void driveTo(Phase phase, ConnectionId screen, ConnectionId a, ConnectionId b) {
        if (phase == Phase::Lobby) return;
        send(screen, teacherMessage("start"));
        if (phase == Phase::Question) return;
        answerFrom(a, 1);
        answerFrom(b, 2);
        if (phase == Phase::Reveal) return;
        send(screen, teacherMessage("next"));
        if (phase == Phase::Ranking) return;
        send(screen, teacherMessage("next"));
        answerFrom(a, 1);
        answerFrom(b, 2);
        send(screen, teacherMessage("next"));
    }
};

// Builds a well-formed request of each kind. Only the teacher's kinds get teacherExtra merged in;
// join, rejoin and answer return early and never carry the secret.
json requestOf(RequestKind kind, const Classroom& room, const json& teacherExtra) {
    json m;
    switch (kind) {
        case RequestKind::Join:
            return {{"type", "join"}, {"pin", room.game().pin()}, {"name", "Nuovo"}};
        case RequestKind::Rejoin:
            // A token of the right length that belongs to nobody, so where the phase allows a
            // rejoin it is refused for the token and not for the phase.
            return {{"type", "rejoin"}, {"token", std::string(32, 'f')}};
        case RequestKind::Answer:
            return {{"type", "answer"},
                    {"question", std::max(1, room.game().questionNumber())},
                    {"choice", 3}};
        case RequestKind::Hello:
            m["type"] = "hello";
            break;
        case RequestKind::Start:
            m["type"] = "start";
            break;
        case RequestKind::Next:
            m["type"] = "next";
            break;
        case RequestKind::Remove:
            m["type"] = "remove";
            // No pupil has this id. In a phase that allows removal the request fails for its own
            // reason and both pupils stay in the game.
            m["player"] = 999;
            break;
        case RequestKind::NewGame:
            m["type"] = "new-game";
            break;
    }
    m.update(teacherExtra);
    return m;
}

// Each row of the table, in each phase: from its sender it is taken where
// the row says (or refused for the request's own reasons), and refused with
// the row's reason elsewhere; from any other sender it is refused.
TEST_F(Class, WhoMaySendWhatInWhichPhase) {
    const std::map<Sender, std::string> wrongSenderReason = {
        {Sender::Newcomer, "already"}, {Sender::Pupil, "not-joined"}, {Sender::Teacher, "secret"}};
    for (const RequestRule& rule : RequestRules) {
        for (int p = 0; p < PhaseCount; ++p) {
            const Phase phase = static_cast<Phase>(p);
            SeededRandomness seeded(5);
            Classroom fresh(numberedQuiz(4, 2, 10), seeded);
            ConnectionId next = 0;
            const auto open = [&] {
                ++next;
                fresh.opened(next, "10.0.1." + std::to_string(next));
                return next;
            };
            const auto say = [&](ConnectionId c, const json& m) {
                return fresh.received(c, m.dump(), now);
            };
            const json secret = {{"secret", fresh.secret()}};
            const ConnectionId screen = open();
            say(screen, requestOf(RequestKind::Hello, fresh, secret));
            std::vector<ConnectionId> pupils;
            for (const char* name : {"Anna", "Bruno"}) {
                pupils.push_back(open());
                say(pupils.back(), {{"type", "join"}, {"pin", fresh.game().pin()}, {"name", name}});
            }
            // The same steps as driveTo, on this classroom.
            const auto step = [&](RequestKind kind) {
                say(screen, requestOf(kind, fresh, secret));
            };
            const auto bothAnswer = [&] {
                for (int i = 0; i < 2; ++i) {
                    say(pupils[i], {{"type", "answer"},
                                    {"question", fresh.game().questionNumber()},
                                    {"choice", i + 1}});
                }
            };
            if (p >= 1) step(RequestKind::Start);
            if (p >= 2) bothAnswer();
            if (p >= 3) step(RequestKind::Next);
            if (p >= 4) {
                step(RequestKind::Next);
                bothAnswer();
                step(RequestKind::Next);
            }
            ASSERT_EQ(fresh.game().phase(), phase);

            SCOPED_TRACE(std::string(phaseName(phase)) + " " +
                         requestOf(rule.kind, fresh, secret).dump());
            const auto replyTo = [&](const Outbox& out, ConnectionId c) {
                return messagesTo(fresh, out, c, now);
            };
            // The wrong sender first (it changes nothing): a pupil for the
            // newcomer's and the teacher's requests, a newcomer for the
            // pupil's.
            const ConnectionId wrong = rule.sender == Sender::Pupil ? open() : pupils[1];
            const std::vector<json> refused =
                replyTo(say(wrong, requestOf(rule.kind, fresh, secret)), wrong);
            ASSERT_FALSE(refused.empty());
            EXPECT_EQ(refused[0]["type"], "refused");
            EXPECT_EQ(refused[0]["reason"], wrongSenderReason.at(rule.sender));
            ASSERT_EQ(fresh.game().phase(), phase);

            const ConnectionId sender = rule.sender == Sender::Pupil ? pupils[0] : open();
            const std::vector<json> replies =
                replyTo(say(sender, requestOf(rule.kind, fresh, secret)), sender);
            const bool refusedForPhase =
                !replies.empty() && replies[0]["type"] == "refused" &&
                replies[0]["reason"] == std::string(reasonCode(rule.outOfPhase));
            EXPECT_EQ(refusedForPhase, !rule.phases[p]);
            if (replies.empty() || replies[0]["type"] != "refused") {
                EXPECT_TRUE(rule.phases[p]);
            }
        }
    }
}

// Only the teacher's secret controls the game: no secret, another one, or
// the right one from a pupil's page changes nothing.
TEST_F(Class, EveryControlMessageWithoutTheSecretIsRefused) {
    const ConnectionId anna = joinPupil("Anna");
    const ConnectionId stranger = connect();
    for (const char* type : {"hello", "start", "next", "new-game", "remove"}) {
        SCOPED_TRACE(type);
        json wrong = {{"type", type}, {"secret", std::string(32, '0')}};
        json none = {{"type", type}};
        // The remove request gets its player field in both versions, so a missing player cannot be
        // the cause of the refusal.
        if (std::string(type) == "remove") wrong["player"] = none["player"] = 1;
        EXPECT_EQ(to(send(stranger, wrong), stranger).at(0)["reason"], "secret");
        EXPECT_EQ(to(send(stranger, none), stranger).at(0)["reason"], "malformed");
        // Differs from wrong only in the secret, so the refusal comes from Anna's connection being
        // a pupil's.
        json right = wrong;
        right["secret"] = room.secret();
        EXPECT_EQ(to(send(anna, right), anna).at(0)["reason"], "secret");
    }
    // After all the attempts nothing was started and Anna was not removed.
    EXPECT_EQ(room.game().phase(), Phase::Lobby);
    EXPECT_EQ(room.game().players().size(), 1u);
    // The stranger was never made a teacher's screen: the next join reaches
    // the teacher's screens only.
    const Outbox joined =
        send(connect(), {{"type", "join"}, {"pin", room.game().pin()}, {"name", "Bruno"}});
    EXPECT_TRUE(to(joined, stranger).empty());
    EXPECT_EQ(room.secret().size(), 32u);
}

// Past the burst a page is closed without a word; the teacher's screen (a
// key held down) only loses what came too fast.
TEST_F(Class, AConnectionThatFloodsIsClosed) {
    struct Case {
        const char* who;
        std::function<ConnectionId()> open;
        json message;
        bool closed;
    };
    const json answer = {{"type", "answer"}, {"question", 1}, {"choice", 1}};
    const Case cases[] = {
        {"a newcomer", [&] { return connect(); }, answer, true},
        {"a pupil", [&] { return joinPupil("Anna"); }, answer, true},
        {"the teacher", [&] { return teacher(); }, teacherMessage("next"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        now += 60000;
        const ConnectionId id = c.open();
        const int sent = c.who == std::string("a newcomer") ? 0 : 1;  // the join or the hello
        for (int i = sent; i < FloodGate::Burst; ++i) {
            const Outbox out = send(id, c.message);
            ASSERT_FALSE(closes(out, id)) << i;
            ASSERT_EQ(to(out, id).size(), 1u) << i;  // its refusal
        }
        const Outbox out = send(id, c.message);
        EXPECT_EQ(closes(out, id), c.closed);
        EXPECT_TRUE(out.messages.empty());
        ASSERT_EQ(out.notes.size(), 1u);
        EXPECT_EQ(out.notes[0].kind, NoteKind::Flood);
    }
}

TEST_F(Class, AMalformedMessageIsRefusedAndChangesNothing) {
    const ConnectionId c = connect();
    // One byte over the limit. It goes to the room directly because send would turn it into JSON.
    const Outbox out = room.received(c, std::string(MaxMessageBytes + 1, ' '), now);
    EXPECT_EQ(to(out, c).at(0)["reason"], "malformed");
    EXPECT_FALSE(closes(out, c));
}

// A page that reloads comes back with its token as the same player: the same
// points, its answer to the open question, and the old connection closed.
TEST_F(Class, APupilComesBackAsTheSamePlayer) {
    const ConnectionId screen = teacher();
    const ConnectionId anna = joinPupil("Anna");
    // Bruno never answers, and that keeps the question open after Anna's answer. With Anna alone
    // the game would go on to the reveal and the rejoin would not meet an open question.
    joinPupil("Bruno");
    send(screen, teacherMessage("start"));
    now += 2500;
    // Asked of the running game, so the test does not depend on which question is open. It can
    // only be read after the start.
    const int right = rightChoice(room.game());
    const Outbox ack = send(anna, {{"type", "answer"}, {"question", 1}, {"choice", right}});
    EXPECT_EQ(to(ack, anna).at(0)["type"], "ack");
    EXPECT_EQ(to(ack, anna).at(0)["points"], 800);  // 8 seconds left of 10
    EXPECT_EQ(to(ack, screen).at(0)["type"], "count");
    EXPECT_EQ(to(ack, screen).at(0)["answered"], 1);
    const std::string token = room.game().players()[0].token;

    // A closed connection only marks the player as not connected. The record with points, answer
    // and token stays for the rejoin.
    room.closed(anna, now);
    EXPECT_FALSE(room.game().players()[0].connected);
    const ConnectionId reloaded = connect();
    const Outbox back = send(reloaded, {{"type", "rejoin"}, {"token", token}});
    const std::vector<json> replies = to(back, reloaded);
    // Two messages in a fixed order: first the welcome, then the state of the game with the
    // pupil's own points and answer.
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0]["type"], "welcome");
    EXPECT_EQ(replies[1]["phase"], "question");
    EXPECT_EQ(replies[1]["points"], 800);
    EXPECT_EQ(replies[1]["question"]["answer"]["choice"], right);
    EXPECT_TRUE(room.game().players()[0].connected);
    // A second page with the same token takes over from the first.
    const ConnectionId other = connect();
    const Outbox twice = send(other, {{"type", "rejoin"}, {"token", token}});
    EXPECT_TRUE(closes(twice, reloaded));
    // A connection that already is a player cannot rejoin, even with its own valid token.
    EXPECT_EQ(to(send(other, {{"type", "rejoin"}, {"token", token}}), other).at(0)["reason"],
              "already");
    const ConnectionId stranger = connect();
    EXPECT_EQ(to(send(stranger, {{"type", "rejoin"}, {"token", std::string(32, 'a')}}), stranger)
                  .at(0)["reason"],
              "token");
}

TEST_F(Class, ARemovedPupilIsToldAndCannotComeBack) {
    const ConnectionId screen = teacher();
    const ConnectionId anna = joinPupil("Anna");
    // Kept before the removal, because afterwards the player's record is gone from the list.
    const std::string token = room.game().players()[0].token;
    const Outbox out =
        send(screen, teacherMessage("remove", {{"player", room.game().players()[0].id}}));
    EXPECT_EQ(to(out, anna).at(0)["type"], "removed");
    EXPECT_EQ(to(out, anna).at(0)["reason"], "teacher");
    EXPECT_TRUE(closes(out, anna));
    EXPECT_TRUE(to(out, screen).at(0)["players"].empty());
    const ConnectionId again = connect();
    // The token of a removed pupil gets the same reason as one that never existed.
    EXPECT_EQ(to(send(again, {{"type", "rejoin"}, {"token", token}}), again).at(0)["reason"],
              "token");
    EXPECT_EQ(to(send(screen, teacherMessage("remove", {{"player", 1}})), screen).at(0)["reason"],
              "no-player");
}

// The time runs out on the server's clock: the pupils see the right answer,
// the results are to be written.
TEST_F(Class, TheTimeRunsOutOnTheServersClock) {
    const ConnectionId screen = teacher();
    const ConnectionId anna = joinPupil("Anna");
    const Outbox started = send(screen, teacherMessage("start"));
    EXPECT_TRUE(started.gameStarted);
    EXPECT_EQ(to(started, anna).at(0)["question"]["msLeft"], answerrule::windowMs(10));
    ASSERT_TRUE(room.deadline());
    EXPECT_EQ(*room.deadline(), now + answerrule::windowMs(10));
    EXPECT_TRUE(room.tick(*room.deadline() - 1).messages.empty());
    const Outbox over = room.tick(*room.deadline());
    EXPECT_TRUE(over.resultsChanged);
    EXPECT_EQ(to(over, anna).at(0)["phase"], "reveal");
    EXPECT_EQ(to(over, anna).at(0)["correct"], room.game().currentQuestion().correctAnswer);
    EXPECT_EQ(to(over, screen).at(0)["counts"], json::array({0, 0, 0}));
    EXPECT_FALSE(room.deadline());
}

TEST_F(Class, ANewGameSendsThePupilsBackToTheDoor) {
    const ConnectionId screen = teacher();
    const ConnectionId anna = joinPupil("Anna");
    const ConnectionId bruno = joinPupil("Bruno");
    driveTo(Phase::End, screen, anna, bruno);
    ASSERT_EQ(room.game().phase(), Phase::End);
    // Kept from the old game, to show that the new one has another PIN and the old one lets nobody
    // in by chance.
    const std::string pin = room.game().pin();
    const Outbox out = send(screen, teacherMessage("new-game"));
    EXPECT_EQ(to(out, anna).at(0)["reason"], "new-game");
    EXPECT_TRUE(closes(out, bruno));
    EXPECT_NE(to(out, screen).at(0)["pin"], pin);
    EXPECT_EQ(to(out, screen).at(0)["phase"], "lobby");
}

// A connection that is nobody and is refused its join, its return or the
// teacher's screen is closed once told; a pupil's refused answer is not.
TEST_F(Class, ARefusedJoinIsTheConnectionsLastWord) {
    joinPupil("Anna");
    const std::string pin = room.game().pin();
    const std::string wrongPin = pin == "999999" ? "100000" : "999999";
    struct Case {
        json message;
        const char* reason;
    };
    const Case cases[] = {
        {{{"type", "join"}, {"pin", wrongPin}, {"name", "Bruno"}}, "pin"},
        {{{"type", "join"}, {"pin", pin}, {"name", " "}}, "name-empty"},
        {{{"type", "join"}, {"pin", pin}, {"name", "ANNA"}}, "name-taken"},
        {{{"type", "rejoin"}, {"token", std::string(32, 'e')}}, "token"},
        {{{"type", "hello"}, {"secret", std::string(32, '1')}}, "secret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.dump());
        const ConnectionId page = connect();
        const Outbox out = send(page, c.message);
        EXPECT_EQ(to(out, page).at(0)["reason"], c.reason);
        EXPECT_TRUE(closes(out, page));
        EXPECT_FALSE(room.isSomebody(page));
    }
    const ConnectionId bruno = joinPupil("Bruno");
    EXPECT_TRUE(room.isSomebody(bruno));
    EXPECT_FALSE(room.isTeacher(bruno));
    const Outbox early = send(bruno, {{"type", "answer"}, {"question", 1}, {"choice", 1}});
    EXPECT_EQ(to(early, bruno).at(0)["reason"], "closed");
    EXPECT_FALSE(closes(early, bruno));
    EXPECT_TRUE(room.isTeacher(teacher()));
}

// A class behind one router joins at once; beyond the burst each join is
// told how long to wait (and the page tries again), while a pupil of
// another address joins at once. Wrong PINs make their address wait.
TEST_F(Class, JoinsFromOneAddressWaitTheirTurn) {
    for (int i = 0; i < JoinGuard::JoinBurst; ++i) {
        const ConnectionId c = connect("192.168.1.1");
        const Outbox out = send(
            c, {{"type", "join"}, {"pin", room.game().pin()}, {"name", "A" + std::to_string(i)}});
        ASSERT_EQ(to(out, c).at(0)["type"], "welcome") << i;
    }
    const ConnectionId late = connect("192.168.1.1");
    const Outbox told =
        send(late, {{"type", "join"}, {"pin", room.game().pin()}, {"name", "Ultimo"}});
    EXPECT_EQ(to(told, late).at(0)["reason"], "wait");
    EXPECT_EQ(to(told, late).at(0)["retryMs"], JoinGuard::JoinRefillMs);
    EXPECT_TRUE(closes(told, late));
    EXPECT_EQ(told.notes.at(0).kind, NoteKind::JoinBurst);
    const ConnectionId other = connect("192.168.1.2");
    EXPECT_EQ(
        to(send(other, {{"type", "join"}, {"pin", room.game().pin()}, {"name", "Altro"}}), other)
            .at(0)["type"],
        "welcome");
    now += JoinGuard::JoinRefillMs;
    const ConnectionId again = connect("192.168.1.1");
    EXPECT_EQ(
        to(send(again, {{"type", "join"}, {"pin", room.game().pin()}, {"name", "Ultimo"}}), again)
            .at(0)["type"],
        "welcome");

    const std::string wrong = room.game().pin() == "999999" ? "100000" : "999999";
    std::vector<std::string> reasons;
    for (int i = 0; i <= JoinGuard::FreeWrongPins + 1; ++i) {
        const ConnectionId c = connect("192.168.1.9");
        reasons.push_back(
            to(send(c, {{"type", "join"}, {"pin", wrong}, {"name", "X"}}), c).at(0)["reason"]);
    }
    EXPECT_EQ(reasons.back(), "wait");
    EXPECT_EQ(reasons[JoinGuard::FreeWrongPins], "pin");
}

// Every refusal carries the text its page shows, from the one table of
// reasons: the pages keep no words of their own for them.
TEST_F(Class, EveryRefusalCarriesItsText) {
    std::map<std::string, std::string> texts;
    for (const ReasonRow& row : Reasons) {
        EXPECT_TRUE(texts.emplace(row.code, row.text).second) << "two rows for " << row.code;
        EXPECT_FALSE(std::string(row.text).empty()) << row.code;
    }
    const ConnectionId screen = teacher();
    const ConnectionId anna = joinPupil("Anna");
    const std::string wrongPin = room.game().pin() == "999999" ? "100000" : "999999";
    const std::vector<std::pair<ConnectionId, json>> refused = {
        {connect(), {{"type", "join"}, {"pin", wrongPin}, {"name", "Bruno"}}},
        {connect(), {{"type", "join"}, {"pin", room.game().pin()}, {"name", "anna"}}},
        {connect(), {{"type", "join"}, {"pin", room.game().pin()}, {"name", std::string(17, 'x')}}},
        {connect(), {{"type", "rejoin"}, {"token", std::string(32, 'e')}}},
        {connect(), {{"type", "answer"}, {"question", 1}, {"choice", 1}}},
        {anna, {{"type", "answer"}, {"question", 1}, {"choice", 1}}},
        {screen, teacherMessage("next")},
        {screen, teacherMessage("remove", {{"player", 99}})},
        {connect(), {{"type", "dance"}}},
    };
    std::set<std::string> seen;
    for (const auto& [from, message] : refused) {
        SCOPED_TRACE(message.dump());
        const std::vector<json> replies = to(send(from, message), from);
        ASSERT_FALSE(replies.empty());
        ASSERT_EQ(replies[0]["type"], "refused");
        const std::string code = replies[0]["reason"];
        ASSERT_EQ(texts.count(code), 1u) << code;
        EXPECT_EQ(replies[0]["text"], texts[code]);
        seen.insert(code);
    }
    EXPECT_EQ(seen.size(), refused.size());  // each a reason of its own
}

// The countdown reaches the pages as the server's clock has it: the seconds
// it shows and when it next shows one less, the same on every screen.
TEST_F(Class, TheCountdownIsTheServers) {
    const ConnectionId screen = teacher();
    const ConnectionId anna = joinPupil("Anna");
    joinPupil("Bruno");
    const TimeMs start = now;
    send(screen, teacherMessage("start"));
    struct Case {
        TimeMs elapsedMs;
        int shown;
        TimeMs nextMs;
    };
    for (const Case c : {Case{0, 10, 1000}, Case{2500, 8, 500}, Case{9999, 1, 1}, Case{10000, 0, 0},
                         Case{10979, 0, 0}}) {
        SCOPED_TRACE(c.elapsedMs);
        for (const ConnectionId page : {anna, screen}) {
            const json question = json::parse(room.view(page, start + c.elapsedMs))["question"];
            EXPECT_EQ(question["secondsShown"], c.shown);
            EXPECT_EQ(question["nextSecondMs"], c.nextMs);
            EXPECT_EQ(question["msLeft"], answerrule::windowMs(10) - c.elapsedMs);
        }
    }
}

// A view goes out without its text and is built when it is sent: it shows
// the state of then (a burst of joins, one view with them all), and a
// connection that is nobody any more has none.
TEST_F(Class, AViewIsBuiltWhenItIsSent) {
    const ConnectionId screen = teacher();
    const Outbox first =
        send(connect(), {{"type", "join"}, {"pin", room.game().pin()}, {"name", "Anna"}});
    bool viewForScreen = false;
    for (const Delivery& d : first.messages) {
        if (d.to != screen) continue;
        EXPECT_EQ(d.kind, DeliveryKind::View);
        EXPECT_TRUE(d.text.empty());
        viewForScreen = true;
    }
    EXPECT_TRUE(viewForScreen);
    joinPupil("Bruno");
    joinPupil("Carla");
    EXPECT_EQ(json::parse(room.view(screen, now))["players"].size(), 3u);
    const ConnectionId carla = lastConnection;
    EXPECT_EQ(json::parse(room.view(carla, now))["name"], "Carla");
    send(screen, teacherMessage("remove", {{"player", room.game().players()[2].id}}));
    EXPECT_EQ(room.view(carla, now), "");
    EXPECT_EQ(room.view(connect(), now), "");
    room.closed(screen, now);
    EXPECT_EQ(room.view(screen, now), "");
}

// Names and texts reach the pages as JSON strings, whatever they hold.
TEST_F(Class, TheTeachersScreenSeesTheNamesAsTyped) {
    // The screen has to be there before the join, since the list of players reaches it as a result
    // of that join.
    const ConnectionId screen = teacher();
    const Outbox out =
        send(connect(), {{"type", "join"}, {"pin", room.game().pin()}, {"name", "<img src=x>\"'"}});
    EXPECT_EQ(to(out, screen).at(0)["players"][0]["name"], "<img src=x>\"'");
}

}  // namespace
}  // namespace classroom_test
