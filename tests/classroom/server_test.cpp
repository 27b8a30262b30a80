// The server over the loopback interface: its pages and their headers, a
// question played through WebSockets, the teacher's secret, the limits on
// what a connection may send, the results file. Each test starts its own
// server (127.0.0.1 and ::1, a free port) on a thread of its own.
#include "classroom/server/server.h"

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "classroom/classroom.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using nlohmann::json;
using namespace classroom;

// A countdown of one second keeps the test short when a question is left to run out. The last
// number of a question is its right answer counted from 1: 2 means "4" and 1 means "Roma".
Quiz twoQuestions(const std::string& listPath) {
    Quiz quiz;
    quiz.listPath = listPath;
    quiz.questions.push_back({1, "Quanto fa 2+2?", {"3", "4", "5"}, 2});
    quiz.questions.push_back({2, "Capitale d'Italia?", {"Roma", "Milano", "Napoli"}, 1});
    quiz.askCount = 2;
    quiz.answerSeconds = 1;
    return quiz;
}

// Runs the real server on serverIo in a thread of its own while the test body talks to it through
// blocking sockets. web is built from serverIo, room and results and declared after them, so it is
// destroyed before them.
class LoopbackServer : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    SeededRandomness random{17};
    std::unique_ptr<Classroom> room;
    std::unique_ptr<server::ResultsFile> results;
    asio::io_context serverIo;
    std::unique_ptr<server::Server> web;
    std::thread thread;
    unsigned short port = 0;
    std::string secret, pin;

    void SetUp() override {
        // A folder named after the test, so tests running side by side do not share one; what an
        // earlier run left is removed.
        dir = std::filesystem::temp_directory_path() /
              ("zamo-classe-server-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::string list = (dir / "VERIFICA.ZMO").string();
        room = std::make_unique<Classroom>(twoQuestions(list), random);
        results = std::make_unique<server::ResultsFile>(list);
        web =
            std::make_unique<server::Server>(serverIo, *room, server::Settings{true, 0}, *results);
        std::string error;
        ASSERT_TRUE(web->listen(error)) << error;
        port = web->port();
        // The secret and the PIN are copied before the thread starts. From then on the server's
        // thread uses room, and reading it from a test could be a data race.
        secret = room->secret();
        pin = room->game().pin();
        web->setQrSvg("<svg/>");
        thread = std::thread([this] { serverIo.run(); });
    }
    void TearDown() override {
        // Stopping is posted so that it runs on the server's thread, between its handlers. If
        // listen failed in SetUp there is no thread to join. The folder goes last, once the server
        // can no longer write a results file into it.
        asio::post(serverIo, [this] {
            web->stop();
            serverIo.stop();
        });
        if (thread.joinable()) thread.join();
        std::filesystem::remove_all(dir);
    }

    // Opens a new connection for one request and waits for the whole answer. The calls block, so
    // io is not run, and a failed step throws, which fails the test. 11 is HTTP/1.1.
    http::response<http::string_body> get(const std::string& target,
                                          http::verb verb = http::verb::get) {
        asio::io_context io;
        beast::tcp_stream stream(io);
        stream.expires_after(std::chrono::seconds(10));
        stream.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));
        http::request<http::empty_body> request(verb, target, 11);
        request.set(http::field::host, "127.0.0.1");
        http::write(stream, request);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(stream, buffer, response);
        return response;
    }
};

// A page's WebSocket, read with a deadline.
class Socket {
  public:
    explicit Socket(unsigned short port) : ws_(io_) {
        beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(10));
        beast::get_lowest_layer(ws_).connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));
        ws_.handshake("127.0.0.1", "/ws");
    }
    void send(const json& message) { sendText(message.dump()); }
    void sendText(const std::string& text) {
        beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(10));
        ws_.write(asio::buffer(text));
    }
    // The next message (of the type wanted, skipping others).
    json next(const std::string& type = "") {
        // With a type given, other messages are read and lost: next("pupil") after joining passes
        // over the welcome. When the connection ends, read throws, which endsSoon relies on.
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
        // Replies sent before the close may still be waiting, so up to 1000 messages are taken off
        // until next throws. A timeout counts as not ended.
        try {
            for (int i = 0; i < 1000; ++i) next();
        } catch (const beast::system_error& e) {
            return e.code() != beast::error::timeout;
        }
        return false;
    }

  private:
    asio::io_context io_;
    websocket::stream<beast::tcp_stream> ws_;
};

TEST_F(LoopbackServer, ListensOnTheLoopbackAddressesOnly) {
    const std::vector<tcp::endpoint> at = web->endpoints();
    ASSERT_FALSE(at.empty());
    for (const tcp::endpoint& e : at) {
        EXPECT_TRUE(e.address().is_loopback()) << e.address().to_string();
        EXPECT_EQ(e.port(), port);
    }
}

TEST_F(LoopbackServer, ServesThePagesAndNothingElse) {
    // One request and what must come back; holds is text the body must contain. The cache and
    // security headers are checked on refusals as well as on pages.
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
        const auto response = get(c.target);
        EXPECT_EQ(response.result_int(), c.status);
        EXPECT_EQ(response[http::field::content_type], c.type);
        EXPECT_NE(response.body().find(c.holds), std::string::npos);
        EXPECT_EQ(response[http::field::cache_control], "no-store");
        EXPECT_NE(std::string(response["Content-Security-Policy"]).find("default-src 'none'"),
                  std::string::npos);
    }
    EXPECT_GT(get("/pc.ttf").body().size(), 10000u);
    EXPECT_EQ(get("/", http::verb::post).result_int(), 405u);
    EXPECT_NE(std::string(get("/risultati.csv?k=" + secret)[http::field::content_disposition])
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
    // The server writes the file on its own thread, perhaps after the reveal has arrived, so the
    // folder is searched up to 200 times, 10 ms apart, about 2 seconds in all. An empty path means
    // no file appeared.
    const std::filesystem::path file = [&] {
        for (int i = 0; i < 200; ++i) {
            for (const auto& e : std::filesystem::directory_iterator(dir)) {
                if (e.path().extension() == ".csv") return e.path();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::filesystem::path();
    }();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.filename().string().substr(0, 9), "VERIFICA-");
    std::ifstream in(file);
    const std::string csv{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(csv.find("1,Anna,100,1,"), std::string::npos) << csv;
    // The second question runs out by itself.
    teacher.send({{"type", "next"}, {"secret", secret}});
    // With a question left, next leads from the reveal to the ranking, and from there to the
    // second question.
    EXPECT_EQ(anna.next("pupil")["phase"], "ranking");
    teacher.send({{"type", "next"}, {"secret", secret}});
    EXPECT_EQ(anna.next("pupil")["phase"], "question");
    // The clock starts when the pupil sees the question, a little after the server began counting,
    // so the measured wait may fall short of the window; 100 ms are allowed for that.
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(anna.next("pupil")["phase"], "reveal");
    const auto waitedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - asked)
                              .count();
    EXPECT_GE(waitedMs, answerWindowMs(1) - 100);
    teacher.send({{"type", "next"}, {"secret", secret}});
    // Both questions of askCount are played, so next goes from the reveal straight to the end.
    // Anna's 100 points from the first one keep her on the podium.
    const json end = anna.next("pupil");
    EXPECT_EQ(end["phase"], "end");
    EXPECT_EQ(end["podium"][0]["name"], "Anna");
}

TEST_F(LoopbackServer, ControlWithoutTheSecretIsRefused) {
    Socket anna(port);
    anna.send({{"type", "join"}, {"pin", pin}, {"name", "Anna"}});
    // Reads past the welcome to the lobby screen, so the next message Anna gets is the refusal.
    anna.next("pupil");
    Socket stranger(port);
    stranger.send({{"type", "start"}, {"secret", std::string(32, 'a')}});
    EXPECT_EQ(stranger.next()["reason"], "secret");
    // The right secret is refused too on a connection that has joined as a pupil.
    anna.send({{"type", "start"}, {"secret", secret}});
    EXPECT_EQ(anna.next()["reason"], "secret");
    stranger.send({{"type", "hello"}, {"secret", secret}});
    EXPECT_EQ(stranger.next()["phase"], "lobby");  // the game did not start
}

TEST_F(LoopbackServer, AConnectionThatFloodsIsClosed) {
    Socket flood(port);
    // Three times the burst, sent without a pause. The server may close while the loop still
    // sends, which makes a send throw; that is an expected end and not a failure.
    for (int i = 0; i < 3 * FloodGate::Burst; ++i) {
        try {
            flood.send({{"type", "hello"}, {"secret", "x"}});
        } catch (const beast::system_error&) {
            break;  // closed already
        }
    }
    EXPECT_TRUE(flood.endsSoon());
    // The others go on.
    Socket anna(port);
    // A new connection from the same address can still join, so one flooding connection does not
    // shut out the rest of a class.
    anna.send({{"type", "join"}, {"pin", pin}, {"name", "Anna"}});
    EXPECT_EQ(anna.next("pupil")["phase"], "lobby");
}

TEST_F(LoopbackServer, AMessageTooLongClosesTheConnection) {
    Socket big(port);
    // Four times the limit, taken from the constant so that the test follows it when it changes.
    big.sendText(std::string(MaxMessageBytes * 4, 'x'));
    EXPECT_TRUE(big.endsSoon());
}

}  // namespace
