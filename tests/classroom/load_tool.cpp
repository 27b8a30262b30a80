// A class of simulated pupils against a real zamo-classe, over 127.0.0.1
// only: the tool starts the server on a list of its own, joins N pupils and
// a teacher's screen, and plays Q questions, each pupil answering at a random
// moment. It measures what a class feels: the time from an answer sent to
// its acknowledgement, the time from "Inizia"/"Avanti" to the last pupil's
// screen showing the question, and the server's peak memory and CPU per
// question (from /proc). Every wait is bounded; the whole run too.
//   zamo_classroom_load --server ZAMO_CLASSE [--pupils N] [--questions Q]
//                       [--seconds T] [--spread-ms S] [--limit-s L]
// Exit code 0 when the whole game was played, 1 otherwise.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio/connect.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "question_record.h"

extern char** environ;

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point from, Clock::time_point to = Clock::now()) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Settings {
    std::string server;
    int pupils = 50;
    int questions = 1;
    int seconds = 10;
    int spreadMs = 3000;
    int limitS = 120;
};

// Builds the list to play: a header whose text is seconds * 100 (10 s gives 1000) and whose last
// byte is the number of questions, then the questions. The right answer goes round 1, 2, 3, so
// question 4 has (4 - 1) % 3 + 1 = 1 again.
std::string writeList(const std::filesystem::path& dir, const Settings& s) {
    std::string bytes = questionRecord(std::to_string(s.seconds * 100),
                                       {"ZAMO V5.0", "Data: oggi", ""}, s.questions);
    for (int n = 1; n <= s.questions; ++n) {
        bytes += questionRecord("Domanda di prova numero " + std::to_string(n),
                                {"uno", "due", "tre"}, (n - 1) % 3 + 1);
    }
    const std::string path = (dir / "CARICO.ZMO").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the server is started on it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// What startServer learns. It reports success once port and PIN are both filled in; main uses pid
// to stop the child even when the start failed after the spawn.
struct ServerProcess {
    pid_t pid = -1;
    unsigned short port = 0;
    std::string secret, pin;
};

// Starts zamo-classe and reads what it prints until the teacher's address.
bool startServer(const Settings& s, const std::string& list, ServerProcess& out) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> args = {
        s.server, list,           "--local", "--port",
        "0",      "--no-browser", "--time",  std::to_string(s.seconds)};
    // argv points into the strings of args, so args must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int status =
        posix_spawn(&out.pid, s.server.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process kept its own write end open, fgets would get no end of file from a server
    // that exits early.
    close(pipeFds[1]);
    if (status != 0) return false;
    FILE* printed = fdopen(pipeFds[0], "r");
    const std::regex teacher(R"(http://127\.0\.0\.1:(\d+)/insegnante#k=([0-9a-f]{32}))");
    const std::regex pin(R"(PIN della partita: (\d{6}))");
    char line[4096];
    // The loop ends at the teacher's address, so the PIN has to be printed on that line or an
    // earlier one.
    for (int lines = 0; lines < 200 && fgets(line, sizeof line, printed); ++lines) {
        std::cmatch m;
        if (std::regex_search(line, m, pin)) out.pin = m[1];
        if (std::regex_search(line, m, teacher)) {
            out.port = static_cast<unsigned short>(std::stoi(m[1]));
            out.secret = m[2];
            break;
        }
    }
    // The rest of its output is not read: it goes nowhere.
    fclose(printed);
    return out.port != 0 && !out.pin.empty();
}

// /proc/PID figures: peak resident memory (kB) and CPU time (ms).
long peakKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == "VmHWM:") {
            in >> value;
            return value;
        }
    }
    return 0;
}

double cpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The command name stands in parentheses and may itself hold blanks or parentheses, so
    // counting begins after the last one, with field 3. Fields 14 and 15 are user and system time
    // in clock ticks: at 100 ticks a second, 25 + 5 give 300 ms.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return 1000.0 * static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

class Run;

// One page's WebSocket: a reader that hands each message on, a queue of
// what is to be sent.
class Page : public std::enable_shared_from_this<Page> {
  public:
    Page(asio::io_context& io, Run& run, int index) : ws_(io), run_(run), index_(index) {}
    void open(unsigned short port);
    void send(const json& message);
    bool failed = false;
    int index() const { return index_; }

  private:
    void read();
    void write();
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    Run& run_;
    int index_;  // -1: the teacher's screen
};

// What is kept for a pupil between messages; the timer holds the answer back for its random delay.
struct PupilState {
    int lastQuestion = 0;
    Clock::time_point answerSent;
    std::unique_ptr<asio::steady_timer> timer;
};

// Drives the game from the messages that arrive: received starts it once the pupils are in and
// times their answers, teacherSaw moves it on. The handlers run inside io_.run() on one thread, so
// the counters need no lock.
class Run {
  public:
    Run(const Settings& s, const ServerProcess& server) : s_(s), server_(server), random_(42) {}

    // Connects the pages with blocking calls, then runs their handlers. Replies wait until
    // io_.run(), so states_ has its full size before received takes references into it; growing it
    // later could leave those dangling. If a connection fails, fail has already stopped io_ and
    // run returns at once.
    bool play() {
        teacher_ = std::make_shared<Page>(io_, *this, -1);
        teacher_->open(server_.port);
        teacher_->send({{"type", "hello"}, {"secret", server_.secret}});
        for (int i = 0; i < s_.pupils; ++i) {
            pupils_.push_back(std::make_shared<Page>(io_, *this, i));
            states_.emplace_back();
            states_.back().timer = std::make_unique<asio::steady_timer>(io_);
            pupils_.back()->open(server_.port);
            pupils_.back()->send({{"type", "join"},
                                  {"pin", server_.pin},
                                  {"name", "Alunno " + std::to_string(i + 1)}});
        }
        asio::steady_timer limit(io_, std::chrono::seconds(s_.limitS));
        limit.async_wait([this](beast::error_code ec) {
            if (!ec) fail("the run took longer than its limit");
        });
        io_.run();
        return done_ && !failed_;
    }

    void fail(const std::string& why) {
        if (!failed_) std::cerr << "zamo_classroom_load: " << why << '\n';
        failed_ = true;
        io_.stop();
    }

    void received(Page& page, const json& m) {
        if (page.index() < 0) return teacherSaw(m);
        PupilState& state = states_[page.index()];
        const std::string type = m.value("type", "");
        if (type == "refused") return fail("refused: " + m.dump());
        if (type == "ack") {
            ackMs_.push_back(msSince(state.answerSent));
            return;
        }
        if (type != "pupil") return;
        const std::string phase = m["phase"];
        if (phase == "lobby" && ++joined_ == s_.pupils) startQuestion();
        // The number must exceed the last one seen, so a repeated screen is ignored and a pupil
        // counts once in shown_ and sets one timer per question.
        if (phase == "question" && m["question"]["number"] > state.lastQuestion) {
            const int number = m["question"]["number"];
            state.lastQuestion = number;
            if (++shown_ == s_.pupils) shownMs_.push_back(msSince(asked_));
            std::uniform_int_distribution<int> delay(0, s_.spreadMs), choice(1, 3);
            state.timer->expires_after(std::chrono::milliseconds(delay(random_)));
            state.timer->async_wait(
                [&page, &state, number, c = choice(random_)](beast::error_code ec) {
                    // Setting the timer again for a new question cancels a wait still pending;
                    // that handler comes here with an error and sends no answer.
                    if (ec) return;
                    state.answerSent = Clock::now();
                    page.send({{"type", "answer"}, {"question", number}, {"choice", c}});
                });
        }
    }

    // Answers reveal with next, and ranking by starting the following question. moved_ makes each
    // step happen once: a repeated reveal finds it set, a repeated ranking finds it cleared by
    // startQuestion. Two questions thus take start and three times next before end.
    void teacherSaw(const json& m) {
        if (m.value("type", "") != "teacher") return;
        const std::string phase = m["phase"];
        if (phase == "reveal" && !moved_) {
            moved_ = true;
            teacher_->send({{"type", "next"}, {"secret", server_.secret}});
        } else if (phase == "ranking" && moved_) {
            startQuestion();
        } else if (phase == "end") {
            done_ = true;
            endCpuMs_ = cpuMs(server_.pid);
            io_.stop();
        }
    }

    // The server's CPU time is read on the first call alone, so its start-up and the joining stay
    // out of the figure. asked_ is taken just before the send, as the start of the wait for the
    // last pupil's screen.
    void startQuestion() {
        if (startCpuMs_ < 0) startCpuMs_ = cpuMs(server_.pid);
        shown_ = 0;
        moved_ = false;
        asked_ = Clock::now();
        teacher_->send({{"type", asked++ == 0 ? "start" : "next"}, {"secret", server_.secret}});
    }

    void report() const {
        std::vector<double> acks = ackMs_;
        std::sort(acks.begin(), acks.end());
        std::vector<double> shown = shownMs_;
        std::sort(shown.begin(), shown.end());
        // Picks the value at index q * size, rounded down and held to the last one: of 50 sorted
        // times the median is index 25 and p99 index 49.
        const auto at = [](const std::vector<double>& v, double q) {
            return v.empty() ? 0.0
                             : v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))];
        };
        std::printf("pupils %d, questions %d, answers %zu\n", s_.pupils, s_.questions, acks.size());
        std::printf("answer -> ack: median %.2f ms, p99 %.2f ms, max %.2f ms\n", at(acks, 0.5),
                    at(acks, 0.99), acks.empty() ? 0.0 : acks.back());
        std::printf("Inizia/Avanti -> last pupil's question: median %.2f ms, max %.2f ms\n",
                    at(shown, 0.5), shown.empty() ? 0.0 : shown.back());
        std::printf("server peak memory: %.1f MB\n", peakKb(server_.pid) / 1024.0);
        std::printf("server CPU per question: %.1f ms\n",
                    (endCpuMs_ - startCpuMs_) / std::max(1, s_.questions));
    }

    int asked = 0;

  private:
    asio::io_context io_;
    Settings s_;
    ServerProcess server_;
    std::mt19937 random_;
    std::shared_ptr<Page> teacher_;
    std::vector<std::shared_ptr<Page>> pupils_;
    std::vector<PupilState> states_;
    std::vector<double> ackMs_, shownMs_;
    Clock::time_point asked_;
    int joined_ = 0, shown_ = 0;
    bool moved_ = false, done_ = false, failed_ = false;
    double startCpuMs_ = -1, endCpuMs_ = 0;
};

void Page::open(unsigned short port) {
    beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(10));
    beast::error_code ec;
    beast::get_lowest_layer(ws_).connect(tcp::endpoint(asio::ip::address_v4::loopback(), port), ec);
    if (!ec) ws_.handshake("127.0.0.1", "/ws", ec);
    if (ec) return run_.fail("no connection: " + ec.message());
    // Without this the ten seconds would also run out on the reads that follow, which can wait
    // longer between two messages.
    beast::get_lowest_layer(ws_).expires_never();
    read();
}

// A new read starts once the message has been handled, so a single read is pending at a time. The
// captured self keeps the page alive until the handler has run.
void Page::read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) return self->run_.fail("a page lost its connection: " + ec.message());
        const json m = json::parse(beast::buffers_to_string(self->buffer_.data()), nullptr, false);
        // async_read appends to the buffer, so this message must be dropped before the next read.
        self->buffer_.consume(self->buffer_.size());
        self->run_.received(*self, m);
        self->read();
    });
}

// A WebSocket stream allows one async_write at a time, so a write starts here only if the queue
// was empty. Of two sends in a row, the second waits for write's handler to reach it.
void Page::send(const json& message) {
    queue_.push_back(message.dump());
    if (queue_.size() == 1) write();
}

void Page::write() {
    // The buffer does not own its bytes, so the text stays at the front of the queue until the
    // write is done; push_back on a deque does not move it.
    ws_.async_write(asio::buffer(queue_.front()),
                    [self = shared_from_this()](beast::error_code ec, std::size_t) {
                        if (ec) return self->run_.fail("a page could not send: " + ec.message());
                        self->queue_.pop_front();
                        if (!self->queue_.empty()) self->write();
                    });
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--server")
            s.server = value;
        else if (name == "--pupils")
            s.pupils = std::clamp(std::stoi(value), 1, 300);
        else if (name == "--questions")
            s.questions = std::clamp(std::stoi(value), 1, 50);
        else if (name == "--seconds")
            s.seconds = std::clamp(std::stoi(value), 1, 99);
        else if (name == "--spread-ms")
            s.spreadMs = std::max(0, std::stoi(value));
        else if (name == "--limit-s")
            s.limitS = std::clamp(std::stoi(value), 1, 600);
    }
    if (s.server.empty()) {
        std::cerr << "usage: zamo_classroom_load --server ZAMO_CLASSE [--pupils N] [--questions Q]"
                     " [--seconds T] [--spread-ms S] [--limit-s L]\n";
        return 2;
    }
    // Answers come within the countdown.
    s.spreadMs = std::min(s.spreadMs, s.seconds * 1000 - 100);
    // Writing to a closed connection then returns an error that fail can report, instead of ending
    // the tool. The spawned server inherits the setting, so this comes before startServer, which
    // closes the pipe the server prints into.
    signal(SIGPIPE, SIG_IGN);
    char pattern[] = "/tmp/zamo-classe-load.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::filesystem::path dir(pattern);
    ServerProcess server;
    const std::string list = writeList(dir, s);
    bool played = false;
    if (startServer(s, list, server)) {
        Run run(s, server);
        played = run.play();
        // The report reads the server's peak memory from /proc, so the server must still be
        // running here.
        run.report();
    } else {
        std::cerr << "zamo_classroom_load: zamo-classe did not start\n";
    }
    if (server.pid > 0) {
        // Waiting for the server's end before the folder is removed keeps it from writing there
        // during the removal.
        kill(server.pid, SIGTERM);
        waitpid(server.pid, nullptr, 0);
    }
    std::filesystem::remove_all(dir);
    return played ? 0 : 1;
}
