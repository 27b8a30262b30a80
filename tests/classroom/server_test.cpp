// The server over the loopback interface: its pages and their headers, a
// question played through WebSockets, the teacher's secret, the limits on
// what a connection may send, the results file; and what a school network
// brings, each machine another 127.0.0.x address: a machine holding idle
// sockets, a token rejoining in a loop and a burst of joins while the
// teacher's screen reads nothing, thousands of phones at once, a class
// loading the real page together, PIN guessing, pages of other sites,
// names that are formulas, a removal. Each test starts its own server
// (127.0.0.1 and ::1, a free port) on a thread of its own; every loop is
// bounded in count and in time.
#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "classroom/door.h"
#include "classroom/flood_gate.h"
#include "classroom/join_guard.h"
#include "classroom/quiz.h"
#include "list/answer_rule.h"
#include "server_fixture.h"

namespace {

using namespace classroom_test;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using nlohmann::json;
using namespace classroom;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A client's socket bound to a loopback address of its own: another machine.
void openFrom(beast::tcp_stream& stream, const std::string& from) {
    stream.socket().open(tcp::v4());
    stream.socket().bind({asio::ip::make_address(from), 0});
    stream.socket().set_option(tcp::no_delay(true));
}

// An HTTP request of its own connection, with the server's own Host unless told.
http::response<http::string_body> get(unsigned short port, const std::string& target,
                                      http::verb verb = http::verb::get,
                                      const std::string& host = "") {
    asio::io_context io;
    beast::tcp_stream stream(io);
    stream.expires_after(std::chrono::seconds(10));
    stream.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));
    http::request<http::empty_body> request(verb, target, 11);
    request.set(http::field::host, host.empty() ? "127.0.0.1:" + std::to_string(port) : host);
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    return response;
}

// What a page's WebSocket may be made to say about itself.
struct From {
    From(std::string address = "127.0.0.1", std::optional<std::string> origin = std::nullopt,
         std::string host = {})
        : address(std::move(address)), origin(std::move(origin)), host(std::move(host)) {}
    std::string address;
    std::optional<std::string> origin;  // none: as a program sends
    std::string host;                   // empty: the server's own
};

// A page's WebSocket, read with a deadline.
class Socket {
  public:
    explicit Socket(unsigned short port, const From& from = {}) : ws_(io_) {
        auto& stream = beast::get_lowest_layer(ws_);
        stream.expires_after(std::chrono::seconds(10));
        openFrom(stream, from.address);
        stream.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));
        if (from.origin) {
            ws_.set_option(websocket::stream_base::decorator(
                [origin = *from.origin](websocket::request_type& request) {
                    request.set(http::field::origin, origin);
                }));
        }
        ws_.handshake(from.host.empty() ? "127.0.0.1:" + std::to_string(port) : from.host, "/ws");
    }
    void send(const json& message) { sendText(message.dump()); }
    void sendText(const std::string& text) {
        beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(10));
        ws_.write(asio::buffer(text));
    }
    // The next message (of the type wanted, skipping others).
    json next(const std::string& type = "") {
        for (;;) {
            beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(10));
            beast::flat_buffer buffer;
            ws_.read(buffer);
            json m = json::parse(beast::buffers_to_string(buffer.data()));
            if (type.empty() || m["type"] == type) return m;
        }
    }
    // Whether the server ends the connection (within the deadline).
    bool endsSoon() {
        try {
            for (int i = 0; i < 1000; ++i) next();
        } catch (const beast::system_error& e) {
            return e.code() != beast::error::timeout;
        }
        return false;
    }

    // A page that goes closes its socket as a browser does.
    ~Socket() {
        try {
            beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(2));
            ws_.close(websocket::close_code::going_away);
        } catch (const beast::system_error&) {
        }
    }

  private:
    asio::io_context io_;
    websocket::stream<beast::tcp_stream> ws_;
};

// Many pages at once, from the addresses they are given, on an io_context
// of the test's own: each connects, may first load the page as a browser
// does (its connections kept open), opens its WebSocket, may send a first
// message, and reads until the server ends it. What they got is counted.
class Crowd {
  public:
    explicit Crowd(unsigned short port) : port_(port) {}

    struct Arrival {
        std::string from;
        int count = 1;
        std::function<std::string(int)> first;  // the first message of the n-th, if any
        bool loadsThePage = false;
        int withinMs = 0;  // arriving at random moments within this time
    };
    void arrive(const Arrival& a) {
        std::uniform_int_distribution<int> delay(0, std::max(0, a.withinMs));
        for (int i = 0; i < a.count; ++i) {
            auto member =
                std::make_shared<Member>(*this, a.from, a.first ? a.first(next_++) : std::string());
            member->loadsThePage = a.loadsThePage;
            members_.push_back(member);
            member->start(a.withinMs > 0 ? delay(random_) : 0);
        }
    }
    // Runs the crowd until done() holds, or the time is up (false).
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (!done()) {
            if (Clock::now() >= end) return false;
            io_.run_for(10ms);
            if (io_.stopped()) io_.restart();
        }
        return true;
    }
    // Every member's end seen (or its refusal at the door).
    bool allEnded() const { return ended + refused == static_cast<int>(members_.size()); }

    int opened = 0;                           // WebSockets open
    int refused = 0;                          // never got a WebSocket
    int ended = 0;                            // WebSockets ended by the server
    std::map<std::string, int> firstReplies;  // "welcome", "refused:full" ...

  private:
    struct Member : std::enable_shared_from_this<Member> {
        Member(Crowd& crowd, std::string from, std::string first)
            : crowd(crowd),
              from(std::move(from)),
              first(std::move(first)),
              ws(crowd.io_),
              page(crowd.io_),
              favicon(crowd.io_),
              timer(crowd.io_) {}
        Crowd& crowd;
        std::string from, first;
        bool loadsThePage = false;
        websocket::stream<beast::tcp_stream> ws;
        beast::tcp_stream page, favicon;  // a browser's connections for the page
        beast::flat_buffer buffer;
        http::request<http::empty_body> request;
        http::response<http::string_body> response;
        asio::steady_timer timer;
        std::vector<std::string> toLoad = {"/", "/alunno.css", "/alunno.js"};
        bool replied = false;

        tcp::endpoint server() const { return {asio::ip::address_v4::loopback(), crowd.port_}; }
        void start(int delayMs) {
            timer.expires_after(std::chrono::milliseconds(delayMs));
            timer.async_wait([self = shared_from_this()](beast::error_code) {
                if (self->loadsThePage) return self->load();
                self->openSocket();
            });
        }
        // The page, its style and its script on one connection, the icon
        // on another; both left open, as a browser leaves them.
        void load() {
            openFrom(favicon, from);
            favicon.expires_after(10s);
            favicon.async_connect(server(), [self = shared_from_this()](beast::error_code ec) {
                if (ec) return;
                self->favicon.expires_never();
                auto icon = std::make_shared<http::request<http::empty_body>>(http::verb::get,
                                                                              "/favicon.ico", 11);
                icon->set(http::field::host, "127.0.0.1:" + std::to_string(self->crowd.port_));
                http::async_write(self->favicon, *icon,
                                  [self, icon](beast::error_code, std::size_t) {});
            });
            openFrom(page, from);
            page.expires_after(10s);
            page.async_connect(server(), [self = shared_from_this()](beast::error_code ec) {
                if (ec) return self->refusedAtDoor();
                self->loadNext();
            });
        }
        void loadNext() {
            if (toLoad.empty()) return openSocket();
            request = {http::verb::get, toLoad.front(), 11};
            request.set(http::field::host, "127.0.0.1:" + std::to_string(crowd.port_));
            toLoad.erase(toLoad.begin());
            http::async_write(page, request,
                              [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                  if (ec) return self->refusedAtDoor();
                                  self->response = {};
                                  http::async_read(self->page, self->buffer, self->response,
                                                   [self](beast::error_code ec, std::size_t) {
                                                       if (ec || self->response.result_int() != 200)
                                                           return self->refusedAtDoor();
                                                       self->loadNext();
                                                   });
                              });
        }
        void openSocket() {
            auto& stream = beast::get_lowest_layer(ws);
            openFrom(stream, from);
            stream.expires_after(10s);
            stream.async_connect(server(), [self = shared_from_this()](beast::error_code ec) {
                if (ec) return self->refusedAtDoor();
                const std::string host = "127.0.0.1:" + std::to_string(self->crowd.port_);
                self->ws.async_handshake(host, "/ws", [self](beast::error_code ec) {
                    if (ec) return self->refusedAtDoor();
                    beast::get_lowest_layer(self->ws).expires_never();
                    ++self->crowd.opened;
                    if (!self->first.empty()) {
                        auto text = std::make_shared<std::string>(self->first);
                        self->ws.async_write(asio::buffer(*text),
                                             [self, text](beast::error_code, std::size_t) {});
                    }
                    self->read();
                });
            });
        }
        void read() {
            buffer.clear();
            ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
                if (ec) {
                    ++self->crowd.ended;
                    return;
                }
                if (!self->replied) {
                    self->replied = true;
                    const json m = json::parse(beast::buffers_to_string(self->buffer.data()));
                    std::string kind = m.value("type", "");
                    if (kind == "refused") kind += ":" + m.value("reason", "");
                    ++self->crowd.firstReplies[kind];
                }
                self->read();
            });
        }
        void refusedAtDoor() { ++crowd.refused; }
    };

    asio::io_context io_;
    unsigned short port_;
    std::vector<std::shared_ptr<Member>> members_;
    std::mt19937 random_{3};
    int next_ = 1;
};

std::string joinText(const std::string& pin, const std::string& name) {
    return json({{"type", "join"}, {"pin", pin}, {"name", name}}).dump();
}

// The address of the n-th machine of a crowd: 127.0.1.1, 127.0.1.2 ...
std::string machine(int n) {
    return "127.0." + std::to_string(1 + n / 250) + "." + std::to_string(1 + n % 250);
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(LoopbackServer, ListensOnTheLoopbackAddressesOnly) {
    const std::vector<tcp::endpoint> at = web->endpoints();
    ASSERT_FALSE(at.empty());
    for (const tcp::endpoint& e : at) {
        EXPECT_TRUE(e.address().is_loopback()) << e.address().to_string();
        EXPECT_EQ(e.port(), port);
    }
}

TEST_F(LoopbackServer, ServesThePagesAndNothingElse) {
    struct Case {
        std::string target;
        unsigned status;
        std::string type;
        std::string holds;
    };
    const Case cases[] = {
        {"/", 200, "text/html; charset=utf-8", "/alunno.js"},
        {"/alunno.js", 200, "text/javascript; charset=utf-8", "rejoin"},
        {"/insegnante", 200, "text/html; charset=utf-8", "/insegnante.js"},
        {"/insegnante.css", 200, "text/css; charset=utf-8", "ZAMO PC"},
        {"/pc.ttf", 200, "font/ttf", ""},
        {"/qr.svg", 200, "image/svg+xml", "<svg/>"},
        {"/../etc/passwd", 404, "text/plain; charset=utf-8", ""},
        {"/risultati.csv", 403, "text/plain; charset=utf-8", ""},
        {"/risultati.csv?k=" + std::string(32, '0'), 403, "text/plain; charset=utf-8", ""},
        {"/risultati.csv?k=" + secret, 200, "text/csv; charset=utf-8", "posto,nome"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const auto response = get(port, c.target);
        EXPECT_EQ(response.result_int(), c.status);
        EXPECT_EQ(response[http::field::content_type], c.type);
        EXPECT_NE(response.body().find(c.holds), std::string::npos);
        EXPECT_EQ(response[http::field::cache_control], "no-store");
        EXPECT_NE(std::string(response["Content-Security-Policy"]).find("default-src 'none'"),
                  std::string::npos);
    }
    EXPECT_GT(get(port, "/pc.ttf").body().size(), 10000u);
    EXPECT_EQ(get(port, "/", http::verb::post).result_int(), 405u);
    EXPECT_NE(std::string(get(port, "/risultati.csv?k=" + secret)[http::field::content_disposition])
                  .find("attachment"),
              std::string::npos);
}

// A question from start to its end on the server's own clock, and the
// results file beside the list once it closed.
TEST_F(LoopbackServer, AQuestionIsPlayedAndItsResultsWritten) {
    Socket teacher(port);
    teacher.send({{"type", "hello"}, {"secret", secret}});
    EXPECT_EQ(teacher.next("teacher")["phase"], "lobby");
    Socket anna(port);
    anna.send({{"type", "join"}, {"pin", pin}, {"name", "Anna"}});
    const json welcome = anna.next("welcome");
    EXPECT_EQ(welcome["token"].get<std::string>().size(), 32u);
    EXPECT_EQ(anna.next("pupil")["phase"], "lobby");
    teacher.send({{"type", "start"}, {"secret", secret}});
    const json question = anna.next("pupil");
    ASSERT_EQ(question["phase"], "question");
    anna.send({{"type", "answer"}, {"question", 1}, {"choice", 2}});
    const json ack = anna.next("ack");
    EXPECT_TRUE(ack["right"]);
    EXPECT_EQ(ack["points"], 100);  // within the first of 1 second
    // Anna was the only pupil: the question closes at once.
    EXPECT_EQ(anna.next("pupil")["phase"], "reveal");
    const std::string csv = resultsFile();
    EXPECT_NE(csv.find("1,Anna,100,1,"), std::string::npos) << csv;
    bool named = false;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        named |= e.path().filename().string().substr(0, 9) == "VERIFICA-";
    EXPECT_TRUE(named);
    // The second question runs out by itself.
    teacher.send({{"type", "next"}, {"secret", secret}});
    EXPECT_EQ(anna.next("pupil")["phase"], "ranking");
    teacher.send({{"type", "next"}, {"secret", secret}});
    EXPECT_EQ(anna.next("pupil")["phase"], "question");
    const auto asked = Clock::now();
    EXPECT_EQ(anna.next("pupil")["phase"], "reveal");
    const auto waitedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count();
    EXPECT_GE(waitedMs, answerrule::windowMs(1) - 100);
    teacher.send({{"type", "next"}, {"secret", secret}});
    const json end = anna.next("pupil");
    EXPECT_EQ(end["phase"], "end");
    EXPECT_EQ(end["podium"][0]["name"], "Anna");
}

// A connection that is nobody and gives the wrong secret is closed once
// told; a pupil's page stays a pupil's.
TEST_F(LoopbackServer, ControlWithoutTheSecretIsRefused) {
    Socket anna(port);
    anna.send({{"type", "join"}, {"pin", pin}, {"name", "Anna"}});
    anna.next("pupil");
    Socket stranger(port);
    stranger.send({{"type", "start"}, {"secret", std::string(32, 'a')}});
    EXPECT_EQ(stranger.next()["reason"], "secret");
    EXPECT_TRUE(stranger.endsSoon());
    anna.send({{"type", "start"}, {"secret", secret}});
    EXPECT_EQ(anna.next()["reason"], "secret");
    Socket screen(port);
    screen.send({{"type", "hello"}, {"secret", secret}});
    EXPECT_EQ(screen.next()["phase"], "lobby");  // the game did not start
}

TEST_F(LoopbackServer, AConnectionThatFloodsIsClosed) {
    Socket flood(port);
    flood.send({{"type", "join"}, {"pin", pin}, {"name", "Anna"}});
    flood.next("pupil");
    for (int i = 0; i < 3 * FloodGate::Burst; ++i) {
        try {
            flood.send({{"type", "answer"}, {"question", 1}, {"choice", 1}});
        } catch (const beast::system_error&) {
            break;  // closed already
        }
    }
    EXPECT_TRUE(flood.endsSoon());
    // The others go on.
    Socket bruno(port);
    bruno.send({{"type", "join"}, {"pin", pin}, {"name", "Bruno"}});
    EXPECT_EQ(bruno.next("pupil")["phase"], "lobby");
    EXPECT_EQ(count(logText(), ": troppi messaggi (chiusa)"), 1) << logText();
}

TEST_F(LoopbackServer, AMessageTooLongClosesTheConnection) {
    Socket big(port);
    // Four times the limit, taken from the constant so that the test follows it when it changes.
    big.sendText(std::string(MaxMessageBytes * 4, 'x'));
    EXPECT_TRUE(big.endsSoon());
}

class PatientLoopbackServer : public LoopbackServer {
  protected:
    server::Settings settings() const override {
        server::Settings s = LoopbackServer::settings();
        s.times.joinWithinMs = 4000;  // longer than 700 connections take on a busy machine
        return s;
    }
};

// One machine opens 700 WebSockets and never joins: it gets the door's
// number of them, each closed once the time to join is over, and the
// teacher and a pupil from other machines come in all along.
TEST_F(PatientLoopbackServer, IdleSocketsOfOneMachineKeepNobodyOut) {
    Crowd idle(port);
    idle.arrive({"127.0.0.2", 700, {}, false, 0});
    ASSERT_TRUE(idle.runUntil([&] { return idle.opened + idle.refused == 700; }, 20s));
    EXPECT_EQ(idle.opened, Door::NewcomersPerAddress);
    Socket teacher(port, {"127.0.0.1"});
    teacher.send({{"type", "hello"}, {"secret", secret}});
    EXPECT_EQ(teacher.next("teacher")["phase"], "lobby");
    Socket anna(port, {"127.0.0.3"});
    anna.send({{"type", "join"}, {"pin", pin}, {"name", "Anna"}});
    EXPECT_EQ(anna.next("pupil")["phase"], "lobby");
    EXPECT_EQ(teacher.next("teacher")["players"].size(), 1u);
    // Each idle one is closed once its time to join is over.
    EXPECT_TRUE(idle.runUntil([&] { return idle.allEnded(); }, 10s)) << idle.ended;
    EXPECT_TRUE(eventually([&] { return connections() == 2; })) << connections();
    // The log says so concisely: once each, then how many more.
    const std::string text = logText();
    EXPECT_EQ(count(text, "non è entrata nella partita in tempo"), 1) << text;
    EXPECT_EQ(count(text, "non ancora in gioco"), 1) << text;
    EXPECT_NE(text.find("una connessione da 127.0.0.2: rifiutata"), std::string::npos) << text;
}

// A screen needs the latest view: a token rejoining for 10 s and 150 joins
// at once, while the teacher's screen reads nothing, never cut it off, and
// it finds the latest state when it reads again.
TEST_F(LoopbackServer, RejoinsAndJoinBurstsNeverCutTheTeachersScreenOff) {
    Socket teacher(port, {"127.0.0.1"});
    teacher.send({{"type", "hello"}, {"secret", secret}});
    teacher.next("teacher");
    std::string token;
    {
        Socket anna(port, {"127.0.0.4"});
        anna.send({{"type", "join"}, {"pin", pin}, {"name", "Anna"}});
        token = anna.next("welcome")["token"];
    }
    int rejoins = 0;
    for (const auto end = Clock::now() + 10s; Clock::now() < end && rejoins < 20000; ++rejoins) {
        Socket again(port, {"127.0.0.4"});
        again.send({{"type", "rejoin"}, {"token", token}});
        ASSERT_EQ(again.next("welcome")["token"], token);
    }
    EXPECT_GT(rejoins, 50);
    Crowd burst(port);
    for (int m = 0; m < 15; ++m) {
        burst.arrive({machine(m), 10,
                      [&](int n) { return joinText(pin, "Alunno " + std::to_string(n)); }, false,
                      0});
    }
    ASSERT_TRUE(burst.runUntil([&] { return burst.firstReplies["welcome"] == 150; }, 20s))
        << burst.firstReplies["welcome"];
    // Now the teacher's screen reads: what was on its way, then the latest
    // view, with every pupil.
    json last;
    for (const auto end = Clock::now() + 20s; Clock::now() < end;) {
        last = teacher.next("teacher");
        if (last["players"].size() == 151u) break;
    }
    EXPECT_EQ(last["players"].size(), 151u);
    EXPECT_EQ(logText().find("non legge"), std::string::npos) << logText();
    EXPECT_EQ(burst.ended, 0);
}

// Phones arriving together find their way in or a clear refusal: with room
// for 300 pupils, 3000 at once give 300 players and 2700 refused and closed,
// and the teacher then starts the game for the 300.
TEST_F(LoopbackServer, ThreeThousandPhonesAtOnceThenTheTeacherStarts) {
    if (fileLimit < 7000) GTEST_SKIP() << "fewer than 7000 files may be open";
    Socket teacher(port, {"127.0.0.1"});
    teacher.send({{"type", "hello"}, {"secret", secret}});
    teacher.next("teacher");
    Crowd phones(port);
    for (int m = 0; m < 100; ++m) {
        phones.arrive({machine(m), 30,
                       [&](int n) { return joinText(pin, "Alunno " + std::to_string(n)); }, false,
                       0});
    }
    ASSERT_TRUE(phones.runUntil(
        [&] {
            return phones.firstReplies["welcome"] + phones.firstReplies["refused:full"] == 3000 &&
                   phones.ended == 2700;
        },
        60s))
        << phones.firstReplies["welcome"] << " " << phones.firstReplies["refused:full"] << " "
        << phones.ended << " " << phones.refused;
    EXPECT_EQ(phones.firstReplies["welcome"], DefaultMaxPupils);
    // The server lets the refused go as soon as they answer its close.
    EXPECT_TRUE(eventually([&] { return connections() == DefaultMaxPupils + 1; })) << connections();
    teacher.send({{"type", "start"}, {"secret", secret}});
    json view = json::object();
    for (const auto end = Clock::now() + 20s; Clock::now() < end && view["phase"] != "question";)
        view = teacher.next("teacher");
    EXPECT_EQ(view["phase"], "question");
    EXPECT_EQ(view["players"].size(), static_cast<std::size_t>(DefaultMaxPupils));
}

class SlowLoopbackServer : public LoopbackServer {
  protected:
    int answerSeconds() const override { return 20; }
};

// 300 pupils open the real page within 5 s, ten classes behind ten routers:
// each loads the page over two connections it keeps, then joins. All get in.
TEST_F(SlowLoopbackServer, ThreeHundredPagesWithinFiveSecondsAllJoin) {
    Crowd classes(port);
    for (int m = 0; m < 10; ++m) {
        classes.arrive({machine(m), 30,
                        [&](int n) { return joinText(pin, "Alunno " + std::to_string(n)); }, true,
                        5000});
    }
    ASSERT_TRUE(classes.runUntil([&] { return classes.firstReplies["welcome"] == 300; }, 30s))
        << classes.firstReplies["welcome"] << " joined, " << classes.refused << " refused";
    EXPECT_EQ(classes.refused, 0);
    EXPECT_EQ(players(), 300u);
}

// PINs guessed as fast as one machine can: one a connection, the first few
// looked at, then one after a wait that doubles, every other one told to
// wait without being looked at; a pupil of another machine joins at once
// all along.
TEST_F(SlowLoopbackServer, GuessingThePinFromOneMachineIsSlow) {
    const std::string wrong = pin == "999999" ? "100000" : "999999";
    // Several guesses on one connection: only the first is looked at.
    {
        Socket guesser(port, {"127.0.0.9"});
        for (int i = 0; i < 10; ++i)
            guesser.send({{"type", "join"}, {"pin", wrong}, {"name", "X"}});
        EXPECT_EQ(guesser.next()["reason"], "pin");
        EXPECT_TRUE(guesser.endsSoon());
    }
    int checked = 1, waited = 0, others = 0;
    long longestWaitMs = 0;
    const auto start = Clock::now();
    for (int guesses = 0; Clock::now() - start < 3s && guesses < 20000; ++guesses) {
        Socket guesser(port, {"127.0.0.9"});
        guesser.send({{"type", "join"}, {"pin", wrong}, {"name", "X"}});
        const json reply = guesser.next();
        if (reply["reason"] == "pin") ++checked;
        if (reply["reason"] == "wait") {
            ++waited;
            longestWaitMs = std::max<long>(longestWaitMs, reply["retryMs"].get<long>());
        }
        EXPECT_TRUE(guesser.endsSoon());
        if (guesses % 100 == 0) {
            Socket pupil(port, {"127.0.0." + std::to_string(20 + others)});
            pupil.send(
                {{"type", "join"}, {"pin", pin}, {"name", "Alunno " + std::to_string(others)}});
            EXPECT_EQ(pupil.next()["type"], "welcome");
            ++others;
        }
    }
    // 5 free, then waits of 1 and 2 s: at most 8 looked at in 3 s.
    EXPECT_GE(checked, JoinGuard::FreeWrongPins + 1);
    EXPECT_LE(checked, JoinGuard::FreeWrongPins + 3);
    EXPECT_GT(waited, 10);
    EXPECT_GE(longestWaitMs, JoinGuard::FirstWaitMs);
    EXPECT_GT(others, 0);
    EXPECT_NE(logText().find("troppi PIN sbagliati da questo indirizzo"), std::string::npos);
}

// A page of another site in the teacher's browser, or a name of another
// site leading here, reaches nothing; the program's own names do.
TEST_F(LoopbackServer, AForeignOriginOrHostIsRefused) {
    const std::string own = hostHeader();
    struct Case {
        std::optional<std::string> origin;
        std::string host;
        bool opens;
    };
    const Case cases[] = {
        {std::nullopt, own, true},
        {"http://" + own, own, true},
        {"HTTP://" + own, own, true},
        {"http://localhost:" + std::to_string(port), "localhost:" + std::to_string(port), true},
        {std::nullopt, "[::1]:" + std::to_string(port), true},
        {"http://evil.example", own, false},
        {"http://127.0.0.1:1", own, false},
        {"null", own, false},
        {"http://evil.example:" + std::to_string(port), "evil.example:" + std::to_string(port),
         false},
        {std::nullopt, "evil.example", false},
        {std::nullopt, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host + " " + c.origin.value_or("(none)"));
        bool opened = true;
        try {
            Socket page(port, {"127.0.0.5", c.origin, c.host.empty() ? " " : c.host});
            page.send({{"type", "hello"}, {"secret", secret}});
            opened = page.next()["type"] == "teacher";
        } catch (const beast::system_error&) {
            opened = false;
        }
        EXPECT_EQ(opened, c.opens);
    }
    EXPECT_EQ(get(port, "/", http::verb::get, "evil.example").result_int(), 421u);
    EXPECT_EQ(get(port, "/", http::verb::get, "localhost").result_int(), 200u);
    const std::string text = logText();
    EXPECT_NE(text.find("viene dalla pagina di un altro sito (http://evil.example)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("non è di questo computer (evil.example"), std::string::npos) << text;
}

// Names a spreadsheet would run are written as text; a pupil taken out
// stays in the results, marked, with what they answered.
TEST_F(SlowLoopbackServer, TheResultsHoldNoFormulaAndKeepAPupilTakenOut) {
    Socket teacher(port);
    teacher.send({{"type", "hello"}, {"secret", secret}});
    const std::vector<std::string> names = {"=1+1", "@SUM(A1)", "+39 Anna", "-Bruno",
                                            "=HYPERLINK(\"x\")"};
    std::vector<std::unique_ptr<Socket>> pupils;
    for (std::size_t i = 0; i < names.size(); ++i) {
        pupils.push_back(std::make_unique<Socket>(port, From{"127.0.0." + std::to_string(30 + i)}));
        pupils.back()->send({{"type", "join"}, {"pin", pin}, {"name", names[i]}});
        pupils.back()->next("pupil");
    }
    teacher.send({{"type", "start"}, {"secret", secret}});
    for (auto& p : pupils) {
        p->next("pupil");
        p->send({{"type", "answer"}, {"question", 1}, {"choice", 3}});
        p->next("ack");
    }
    json view = json::object();
    for (const auto end = Clock::now() + 10s; Clock::now() < end && view["phase"] != "reveal";)
        view = teacher.next("teacher");
    const int bruno = [&] {
        for (const json& p : view["players"])
            if (p["name"] == "-Bruno") return p["id"].get<int>();
        return 0;
    }();
    teacher.send({{"type", "remove"}, {"secret", secret}, {"player", bruno}});
    EXPECT_EQ(pupils[3]->next("removed")["reason"], "teacher");
    std::string csv;
    for (int i = 0; i < 300 && csv.find("tolto") == std::string::npos; ++i) {
        csv = resultsFile();
        std::this_thread::sleep_for(10ms);
    }
    for (const std::string& cell : std::vector<std::string>{"'=1+1,", "'@SUM(A1),", "'+39 Anna,",
                                                            "\"'=HYPERLINK(\"\"x\"\")\","})
        EXPECT_NE(csv.find("," + cell), std::string::npos) << cell << "\n" << csv;
    EXPECT_EQ(csv.find(",=1+1"), std::string::npos) << csv;
    // Bruno's row: out of the ranking, last, with his answer and its time.
    const std::size_t row = csv.find("\r\ntolto,'-Bruno,0,0,");
    ASSERT_NE(row, std::string::npos) << csv;
    EXPECT_EQ(csv.find("\r\n", row + 2), csv.size() - 2) << csv;
    EXPECT_NE(csv.find(",3,", row), std::string::npos) << csv;
}

class VerboseLoopbackServer : public LoopbackServer {
  protected:
    bool verbose() const override { return true; }
};

// By default the log says only what is wrong; --verbose says who comes and
// goes. A normal end is never a fault.
TEST_F(VerboseLoopbackServer, TheVerboseLogSaysWhoComesAndGoes) {
    {
        Socket anna(port, {"127.0.0.6"});
        anna.send({{"type", "join"}, {"pin", pin}, {"name", "Anna"}});
        anna.next("pupil");
        anna.sendText("{");
        anna.next("refused");
    }
    EXPECT_EQ(get(port, "/").result_int(), 200u);
    std::string text;
    for (int i = 0; i < 300 && count(text, ": chiusa") < 2; ++i) {
        std::this_thread::sleep_for(10ms);
        text = logText();
    }
    EXPECT_NE(text.find("da 127.0.0.6: aperta"), std::string::npos) << text;
    EXPECT_NE(text.find("da 127.0.0.6: entra (Anna)"), std::string::npos) << text;
    EXPECT_NE(text.find("da 127.0.0.6: messaggio rifiutato (non è JSON)"), std::string::npos)
        << text;
    EXPECT_EQ(count(text, ": chiusa\n"), 2) << text;
    EXPECT_EQ(text.find("errore"), std::string::npos) << text;
}

TEST_F(LoopbackServer, TheConciseLogSaysNothingOfAGoodGame) {
    {
        Socket anna(port, {"127.0.0.6"});
        anna.send({{"type", "join"}, {"pin", pin}, {"name", "Anna"}});
        anna.next("pupil");
    }
    EXPECT_EQ(get(port, "/").result_int(), 200u);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(logText(), "");
}

}  // namespace
