// A class of simulated pupils against a real zamo-classe, over the loopback
// interface only: the tool starts the server on a list of its own, brings N
// pupils from machines of their own (127.0.x.y addresses, P pupils behind
// each, a class behind a router), all at once, and a teacher's screen, and
// plays Q questions, each pupil answering at a random moment. Another
// machine may hold idle sockets all along (opened again as the server
// closes them). It measures what a class feels: the time from an answer
// sent to its acknowledgement, the time from "Inizia"/"Avanti" to the last
// pupil's screen showing the question, the server's peak memory and CPU per
// question (from /proc), and how often the teacher's screen was cut off.
// With --peer, the same class (the same arrivals, the same answers at the
// same moments) then plays against the minimal Node.js server of
// tests/classroom/peer/ (NODE_PATH from --node-modules), and the figures
// stand side by side with their ratio. Every wait is bounded; each run too.
//   zamo_classroom_load --server ZAMO_CLASSE [--pupils N] [--max-alunni M]
//                       [--per-address P] [--idle I] [--questions Q]
//                       [--seconds T] [--spread-ms S] [--limit-s L]
//                       [--peer PEER.JS [--node-modules DIR]]
// Exit code 0 when the whole game was played (by both) and the teacher's
// screen was never cut off, 1 otherwise, 77 when the peer's ws is missing.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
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

// POSIX leaves the declaration of environ to the program. startServer hands it to the child, so
// the NODE_PATH that main sets reaches node.
extern char** environ;

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The default of the second argument is evaluated at each call, so msSince(asked_) measures up to
// now.
double msSince(Clock::time_point from, Clock::time_point to = Clock::now()) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Settings {
    std::string server;
    int pupils = 50;
    int maxPupils = 300;  // the program's own
    int perAddress = 30;
    int idle = 0;
    int questions = 1;
    int seconds = 10;
    // The longest random delay before an answer. main cuts it to seconds * 1000 - 100, so a
    // countdown of 10 s allows at most 9900 ms.
    int spreadMs = 3000;
    int limitS = 120;
    std::string peer;         // the peer's script, for a second run beside it
    std::string nodeModules;  // where its npm packages are
};

// What one run measured.
struct Figures {
    // joined counts pupils seen in the lobby and full those turned away, while waits counts each
    // refusal that says to wait, so one pupil can add several.
    int joined = 0, full = 0, waits = 0, answers = 0;
    // idleHeld is the most held at one moment, not a total. idleRefused counts attempts, and as a
    // refused idle socket is tried again, it can pass the number wanted.
    int idleHeld = 0, idleRefused = 0, teacherCutOffs = 0;
    double arrivedMs = 0;
    double ackMedianMs = 0, ackP99Ms = 0, ackMaxMs = 0;
    double lastShownMedianMs = 0, lastShownMaxMs = 0;
    double firstShownMedianMs = 0, firstShownMaxMs = 0;
    double peakMb = 0, cpuPerQuestionMs = 0;
};

// The head record carries the time as seconds * 100, "1000" for 10 s, and the number of questions.
// The question records follow, their last argument going 1, 2, 3, 1 and so on.
std::string writeList(const std::filesystem::path& dir, const Settings& s) {
    std::string bytes = questionRecord(std::to_string(s.seconds * 100),
                                       {"ZAMO V5.0", "Data: oggi", ""}, s.questions);
    for (int n = 1; n <= s.questions; ++n) {
        bytes += questionRecord("Domanda di prova numero " + std::to_string(n),
                                {"uno", "due", "tre"}, (n - 1) % 3 + 1);
    }
    const std::string path = (dir / "CARICO.ZMO").string();
    // The stream is a temporary that ends with this statement, so the file is flushed and closed
    // before a server is given its path.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

struct ServerProcess {
    // Stays -1 until a process is started. playAgainst signals only a pid above 0, because kill
    // with -1 would reach every process the user may signal.
    pid_t pid = -1;
    unsigned short port = 0;
    std::string secret, pin;
};

// Starts zamo-classe (or the peer, under node) and reads what it prints
// until the teacher's address.
bool startServer(const Settings& s, const std::string& list, bool peer, ServerProcess& out) {
    // The child's standard output goes into this pipe and is read here line by line. When the
    // child runs but prints no address or PIN, the result is false with out.pid already set, so
    // the caller still has to stop it.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // Port 0 lets the system pick a free port, which is why the port has to be read back from the
    // printed address.
    std::vector<std::string> args = {s.server,
                                     list,
                                     "--local",
                                     "--port",
                                     "0",
                                     "--no-browser",
                                     "--time",
                                     std::to_string(s.seconds),
                                     "--max-alunni",
                                     std::to_string(s.maxPupils)};
    // The command becomes node, the peer's script, the list and then the same options, so both
    // servers play under equal settings.
    if (peer) {
        args[0] = s.peer;
        args.insert(args.begin(), "node");
    }
    // argv points into the strings of args, so args must not change between here and the spawn; an
    // insert after this would leave the pointers dangling. The null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int status = posix_spawnp(&out.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go first. While it is open, fgets would block for
    // ever on a server that quit early, as the pipe would never report its end.
    close(pipeFds[1]);
    if (status != 0) return false;
    FILE* printed = fdopen(pipeFds[0], "r");
    const std::regex teacher(R"(http://127\.0\.0\.1:(\d+)/insegnante#k=([0-9a-f]{32}))");
    const std::regex pin(R"(PIN della partita: (\d{6}))");
    char line[4096];
    // The loop stops at the teacher's address, so the PIN must be printed before it or on the same
    // line; otherwise the start counts as failed.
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
    // Goes word by word to the VmHWM: label, whose next word is the figure. A process that is gone
    // has no such file and gives 0, so this must run before the server is reaped.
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
    // The command name stands in parentheses and may itself hold blanks or brackets, so counting
    // starts behind the last one. Skipping two characters makes field 3 the first, hence i from 3;
    // fields 14 and 15 are user and system time in clock ticks. At 100 ticks a second, 25 + 5
    // ticks give 300 ms.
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

// The address of the n-th machine: 127.0.1.1, 127.0.1.2 ... (the teacher is
// 127.0.0.1, the idle one 127.0.9.9).
std::string machine(int n) {
    return "127.0." + std::to_string(1 + n / 250) + "." + std::to_string(1 + n % 250);
}

// Page and Run refer to each other. This declaration is enough for Page's reference; the Page
// methods that call into Run are defined after it.
class Run;

// One page's WebSocket from its machine: it connects, hands each message on,
// and sends from a queue of its own; role -1 is the teacher's screen, -2 an
// idle socket.
class Page : public std::enable_shared_from_this<Page> {
  public:
    Page(asio::io_context& io, Run& run, int index, std::string from)
        : ws_(io), run_(run), index_(index), from_(std::move(from)) {}
    // first is the message sent once the handshake is done; an empty one sends nothing, as for an
    // idle socket.
    void open(unsigned short port, std::string first);
    void send(const json& message);
    int index() const { return index_; }

  private:
    void read();
    void write();
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    // The front is the message being written, the rest wait. push_back on a deque leaves the other
    // elements in place, so the buffer handed to async_write stays valid.
    std::deque<std::string> queue_;
    Run& run_;
    int index_;
    std::string from_;
    bool open_ = false;
};

// One pupil across its connections: after being told to wait it comes back on a new Page with the
// same index and finds this state again.
struct PupilState {
    // 0 until the lobby is seen, -1 once counted there, then the number of the last question
    // shown.
    int lastQuestion = 0;
    bool joined = false;
    Clock::time_point answerSent;
    // One timer serves both the retry and the answer. Setting it anew cancels a pending wait,
    // whose handler then gets an error and does nothing.
    std::unique_ptr<asio::steady_timer> timer;
};

// Plays one game on one thread: the handlers run one after the other inside play's io_.run(), so
// the counters need no lock. The arrivals lead to checkArrivals, which starts the first question;
// from there the teacher's messages drive the game through reveal and ranking to the end.
class Run {
  public:
    // The fixed seed makes each run draw its delays and choices from the same sequence of numbers.
    Run(const Settings& s, const ServerProcess& server) : s_(s), server_(server), random_(42) {}

    int expected() const { return std::min(s_.pupils, s_.maxPupils); }

    // No handler runs before io_.run(), which returns when fail or the end phase stops it. states_
    // is complete by then and does not grow afterwards, so handlers may keep references into it.
    bool play() {
        openTeacher();
        for (int i = 0; i < s_.idle; ++i) openIdle();
        for (int i = 0; i < s_.pupils; ++i) {
            states_.emplace_back();
            states_.back().timer = std::make_unique<asio::steady_timer>(io_);
        }
        for (int i = 0; i < s_.pupils; ++i) openPupil(i);
        // The pending reads would keep io_.run() going for ever if a message the game depends on
        // never came; this timer bounds that wait.
        asio::steady_timer limit(io_, std::chrono::seconds(s_.limitS));
        limit.async_wait([this](beast::error_code ec) {
            if (!ec) fail("the run took longer than its limit");
        });
        io_.run();
        return done_ && !failed_ && teacherCutOffs_ == 0;
    }

    void openTeacher() {
        teacher_ = std::make_shared<Page>(io_, *this, -1, "127.0.0.1");
        teacher_->open(server_.port, json({{"type", "hello"}, {"secret", server_.secret}}).dump());
    }
    void openIdle() {
        auto page = std::make_shared<Page>(io_, *this, -2, "127.0.9.9");
        page->open(server_.port, "");
    }
    void openPupil(int i) {
        auto page = std::make_shared<Page>(io_, *this, i, machine(i / s_.perAddress));
        // pupils_ holds the pages until the Run ends, so the page reference in an answer's timer
        // stays valid even after that connection has closed.
        pupils_.push_back(page);
        page->open(server_.port, json({{"type", "join"},
                                       {"pin", server_.pin},
                                       {"name", "Alunno " + std::to_string(i + 1)}})
                                     .dump());
    }

    // Only the first reason is printed. The stop makes io_.run() return once the current handler
    // is done.
    void fail(const std::string& why) {
        if (!failed_) std::cerr << "zamo_classroom_load: " << why << '\n';
        failed_ = true;
        io_.stop();
    }

    void opened(const Page& page) {
        // idleHeld_ rises and falls with the sockets, while idleHeldNow_ keeps its highest value:
        // three opened, one closed and one opened again leaves 3.
        if (page.index() == -2) idleHeldNow_ = std::max(idleHeldNow_, ++idleHeld_);
    }

    // A connection refused at the door or ended by the server.
    void ended(const Page& page, bool wasOpen) {
        if (done_ || failed_) return;
        if (page.index() == -1) {
            // The screen comes back with the same hello so that the game can go on and fill its
            // figures, but a single cut-off already makes play return false.
            ++teacherCutOffs_;
            return openTeacher();
        }
        if (page.index() == -2) {
            if (wasOpen)
                --idleHeld_;
            else
                ++idleRefused_;
            // The idle machine opens another, for as long as the run lasts:
            // at once for one the server closed, soon for one it refused.
            auto again = std::make_shared<asio::steady_timer>(
                io_, std::chrono::milliseconds(wasOpen ? 10 : 500));
            // The handler holds the timer's own pointer, since nothing else would keep the timer
            // alive until it fires.
            again->async_wait([this, again](beast::error_code ec) {
                if (!ec) openIdle();
            });
            return;
        }
        // A page that was open but whose pupil has not joined ends without complaint, such as one
        // refused with "full" or "wait", which received has already dealt with.
        const PupilState& state = states_[page.index()];
        if (state.joined) return fail("a pupil lost its connection");
        if (!wasOpen) return fail("a pupil was not let in");
    }

    void received(Page& page, const json& m) {
        if (page.index() == -1) return teacherSaw(m);
        if (page.index() == -2) return;
        PupilState& state = states_[page.index()];
        const std::string type = m.value("type", "");
        if (type == "refused") {
            const std::string reason = m.value("reason", "");
            if (m.value("what", "") == "join" && reason == "full") {
                ++full_;
                return checkArrivals();
            }
            if (m.value("what", "") == "join" && reason == "wait") {
                // The page tries again when told.
                ++waits_;
                const int index = page.index();
                state.timer->expires_after(std::chrono::milliseconds(m.value("retryMs", 500)));
                state.timer->async_wait([this, index](beast::error_code ec) {
                    if (!ec) openPupil(index);
                });
                return;
            }
            return fail("refused: " + m.dump());
        }
        if (type == "ack") {
            ackMs_.push_back(msSince(state.answerSent));
            return;
        }
        if (type == "welcome") {
            state.joined = true;
            return;
        }
        if (type != "pupil") return;
        const std::string phase = m["phase"];
        // Leaving 0 here keeps further lobby messages from counting the pupil twice, and -1 is
        // still below the first question's number.
        if (phase == "lobby" && !state.lastQuestion) {
            state.lastQuestion = -1;
            ++joined_;
            checkArrivals();
        }
        // Further messages about the same question fail this test, so a pupil counts as shown once
        // and draws one answer per question.
        if (phase == "question" && m["question"]["number"] > state.lastQuestion) {
            const int number = m["question"]["number"];
            state.lastQuestion = number;
            // With 50 expected pupils, the 1st to see the question gives the sample for the first
            // screen and the 50th the one for the last, so a question adds at most one to each
            // list.
            if (++shown_ == 1) firstShownMs_.push_back(msSince(asked_));
            if (shown_ == expected()) shownMs_.push_back(msSince(asked_));
            std::uniform_int_distribution<int> delay(0, s_.spreadMs), choice(1, 3);
            state.timer->expires_after(std::chrono::milliseconds(delay(random_)));
            state.timer->async_wait(
                [&page, &state, number, c = choice(random_)](beast::error_code ec) {
                    if (ec) return;
                    // Stamped before the send, so the time to the acknowledgement includes the
                    // writing, the server's work and the way back.
                    state.answerSent = Clock::now();
                    page.send({{"type", "answer"}, {"question", number}, {"choice", c}});
                });
        }
    }

    // Everybody arrived: the ones let in and the ones told the game is full.
    void checkArrivals() {
        // asked leaves 0 with the first start, so the game cannot be started twice. With 60 pupils
        // and a limit of 50, this waits for 50 in the lobby and 10 told the game is full.
        if (asked == 0 && joined_ == expected() && joined_ + full_ == s_.pupils) {
            arrivedMs_ = msSince(started_);
            startQuestion();
        }
    }

    void teacherSaw(const json& m) {
        if (m.value("type", "") != "teacher") return;
        const std::string phase = m["phase"];
        // moved_ makes repeated messages harmless: the first reveal sends "next" and sets it, and
        // the ranking then calls startQuestion, which clears it. The questions are not counted
        // here; "next" follows each ranking until the phase is "end".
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

    void startQuestion() {
        // Read once, at the first question, so the CPU spent on the arrivals stays out of the
        // figure per question; -1 marks it as not yet read.
        if (startCpuMs_ < 0) startCpuMs_ = cpuMs(server_.pid);
        shown_ = 0;
        moved_ = false;
        asked_ = Clock::now();
        // The first call sends "start" and later ones "next". The counters and the clock are set
        // before this, so the replies are measured against the new question.
        teacher_->send({{"type", asked++ == 0 ? "start" : "next"}, {"secret", server_.secret}});
    }

    Figures figures() const {
        std::vector<double> acks = ackMs_, last = shownMs_, first = firstShownMs_;
        for (auto* v : {&acks, &last, &first}) std::sort(v->begin(), v->end());
        // Takes the sorted value at index q * size, rounded down. For 50 samples the median is
        // index 25 and p99 index 49, the last; up to 100 samples p99 equals the maximum, and with
        // 200 it is index 198.
        const auto at = [](const std::vector<double>& v, double q) {
            return v.empty() ? 0.0
                             : v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))];
        };
        const auto most = [](const std::vector<double>& v) { return v.empty() ? 0.0 : v.back(); };
        Figures f;
        f.joined = joined_;
        f.full = full_;
        f.waits = waits_;
        f.answers = static_cast<int>(acks.size());
        f.idleHeld = idleHeldNow_;
        f.idleRefused = idleRefused_;
        f.teacherCutOffs = teacherCutOffs_;
        f.arrivedMs = arrivedMs_;
        f.ackMedianMs = at(acks, 0.5);
        f.ackP99Ms = at(acks, 0.99);
        f.ackMaxMs = most(acks);
        f.lastShownMedianMs = at(last, 0.5);
        f.lastShownMaxMs = most(last);
        f.firstShownMedianMs = at(first, 0.5);
        f.firstShownMaxMs = most(first);
        f.peakMb = peakKb(server_.pid) / 1024.0;
        f.cpuPerQuestionMs = (endCpuMs_ - startCpuMs_) / std::max(1, s_.questions);
        return f;
    }

    int asked = 0;
    // Declared before the timers and pages, so it is destroyed after them; they must not outlive
    // the context they work on.
    asio::io_context io_;

  private:
    Settings s_;
    ServerProcess server_;
    std::mt19937 random_;
    std::shared_ptr<Page> teacher_;
    std::vector<std::shared_ptr<Page>> pupils_;
    std::vector<PupilState> states_;
    std::vector<double> ackMs_, shownMs_, firstShownMs_;
    Clock::time_point started_ = Clock::now(), asked_;
    double arrivedMs_ = 0;
    int joined_ = 0, full_ = 0, waits_ = 0, shown_ = 0;
    int idleHeld_ = 0, idleHeldNow_ = 0, idleRefused_ = 0, teacherCutOffs_ = 0;
    bool moved_ = false, done_ = false, failed_ = false;
    double startCpuMs_ = -1, endCpuMs_ = 0;
};

// Each step starts the next from its handler: connect, handshake, first message, then the read
// loop. The self in each handler keeps the page alive while an operation is pending, and for an
// idle page nothing else does.
void Page::open(unsigned short port, std::string first) {
    auto& stream = beast::get_lowest_layer(ws_);
    beast::error_code ec;
    stream.socket().open(tcp::v4(), ec);
    // Binding before the connect is what makes the server see this page's own machine; port 0
    // takes any free one.
    if (!ec) stream.socket().bind({asio::ip::make_address(from_), 0}, ec);
    // Small messages then leave at once instead of being held back to be joined, which would add
    // to the measured times.
    if (!ec) stream.socket().set_option(tcp::no_delay(true), ec);
    if (ec) return run_.fail("no socket from " + from_ + ": " + ec.message());
    // The 10 s cover the connect and the handshake. The limit is lifted after that, because a page
    // may wait much longer between two messages.
    stream.expires_after(std::chrono::seconds(10));
    const tcp::endpoint server(asio::ip::address_v4::loopback(), port);
    stream.async_connect(
        server, [self = shared_from_this(), port, first = std::move(first)](beast::error_code ec) {
            if (ec) return self->run_.ended(*self, false);
            self->ws_.async_handshake("127.0.0.1:" + std::to_string(port), "/ws",
                                      [self, first](beast::error_code ec) {
                                          if (ec) return self->run_.ended(*self, false);
                                          beast::get_lowest_layer(self->ws_).expires_never();
                                          self->open_ = true;
                                          self->run_.opened(*self);
                                          if (!first.empty()) self->send(json::parse(first));
                                          self->read();
                                      });
        });
}

void Page::read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) return self->run_.ended(*self, true);
        const json m = json::parse(beast::buffers_to_string(self->buffer_.data()), nullptr, false);
        // async_read appends to the buffer, so the message must be taken out before the next read
        // or the two would run together.
        self->buffer_.consume(self->buffer_.size());
        self->run_.received(*self, m);
        self->read();
    });
}

void Page::send(const json& message) {
    queue_.push_back(message.dump());
    // A WebSocket stream allows one write at a time. Only a send that finds the queue empty starts
    // one; the write's handler sends the rest in order.
    if (queue_.size() == 1) write();
}

void Page::write() {
    ws_.async_write(asio::buffer(queue_.front()),
                    [self = shared_from_this()](beast::error_code ec, std::size_t) {
                        if (ec) return;  // its read says so
                        self->queue_.pop_front();
                        if (!self->queue_.empty()) self->write();
                    });
}

void report(const char* who, const Settings& s, const Figures& f) {
    std::printf(
        "%s: pupils %d (%d let in, %d told the game is full, %d told to wait), "
        "%d a machine, questions %d, answers %d\n",
        who, s.pupils, f.joined, f.full, f.waits, s.perAddress, s.questions, f.answers);
    if (s.idle > 0) {
        std::printf("  idle sockets of one machine: %d wanted, at most %d held, %d refused\n",
                    s.idle, f.idleHeld, f.idleRefused);
    }
    std::printf("  all arrived in %.0f ms\n", f.arrivedMs);
    std::printf("  answer -> ack: median %.2f ms, p99 %.2f ms, max %.2f ms\n", f.ackMedianMs,
                f.ackP99Ms, f.ackMaxMs);
    std::printf("  Inizia/Avanti -> first pupil's question: median %.2f ms, max %.2f ms\n",
                f.firstShownMedianMs, f.firstShownMaxMs);
    std::printf("  Inizia/Avanti -> last pupil's question: median %.2f ms, max %.2f ms\n",
                f.lastShownMedianMs, f.lastShownMaxMs);
    std::printf("  server peak memory: %.1f MB\n", f.peakMb);
    std::printf("  server CPU per question: %.1f ms\n", f.cpuPerQuestionMs);
    std::printf("  teacher's screen cut off: %d times\n", f.teacherCutOffs);
}

// The two runs side by side: zamo-classe's figure, the peer's, and their
// ratio (below 1: zamo-classe is the faster, the smaller).
void compare(const Figures& ours, const Figures& peer) {
    // Pointers to members let one loop read the same figure from both results, so a further figure
    // needs only a row here.
    const struct {
        const char* name;
        double Figures::*figure;
    } rows[] = {
        {"CPU per question (ms)", &Figures::cpuPerQuestionMs},
        {"Avanti -> last pupil, median (ms)", &Figures::lastShownMedianMs},
        {"Avanti -> last pupil, max (ms)", &Figures::lastShownMaxMs},
        {"Avanti -> first pupil, median (ms)", &Figures::firstShownMedianMs},
        {"Avanti -> first pupil, max (ms)", &Figures::firstShownMaxMs},
        {"answer -> ack, median (ms)", &Figures::ackMedianMs},
        {"answer -> ack, p99 (ms)", &Figures::ackP99Ms},
        {"peak memory (MB)", &Figures::peakMb},
        {"all arrived (ms)", &Figures::arrivedMs},
    };
    std::printf("%-36s %12s %12s %8s\n", "figure", "zamo-classe", "peer", "ratio");
    for (const auto& row : rows) {
        const double a = ours.*row.figure, b = peer.*row.figure;
        // 2 ms against the peer's 4 prints 0.50x; a peer figure of 0 prints 0.00x instead of
        // dividing by it.
        std::printf("%-36s %12.2f %12.2f %7.2fx\n", row.name, a, b, b > 0 ? a / b : 0.0);
    }
}

// One game against one server; false when it was not played whole.
bool playAgainst(const Settings& s, const std::string& list, bool peer, Figures& figures) {
    ServerProcess server;
    bool played = false;
    if (startServer(s, list, peer, server)) {
        // The figures come from /proc and need the server alive, so they are taken before the
        // kill, even after a failed game. The Run ends with this block and closes its sockets
        // before the signal.
        Run run(s, server);
        played = run.play();
        figures = run.figures();
    } else {
        std::cerr << "zamo_classroom_load: " << (peer ? "the peer" : "zamo-classe")
                  << " did not start\n";
    }
    if (server.pid > 0) {
        kill(server.pid, SIGTERM);
        // Waits until the server is gone, so it does not compete with the next run.
        waitpid(server.pid, nullptr, 0);
    }
    return played;
}

// Thousands of sockets at once need more than the 1024 files Linux gives.
void raiseFileLimit() {
    // Raising the soft limit to the hard one needs no privilege, and a failure leaves the old
    // limit. The servers are started afterwards and inherit it.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    // Options are read as pairs of name and value. An unknown name is passed over with its value,
    // and a last name without one is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--server")
            s.server = value;
        else if (name == "--pupils")
            s.pupils = std::clamp(std::stoi(value), 1, 5000);
        else if (name == "--max-alunni")
            s.maxPupils = std::clamp(std::stoi(value), 1, 5000);
        else if (name == "--per-address")
            s.perAddress = std::clamp(std::stoi(value), 1, 1000);
        else if (name == "--idle")
            s.idle = std::clamp(std::stoi(value), 0, 5000);
        else if (name == "--questions")
            s.questions = std::clamp(std::stoi(value), 1, 50);
        else if (name == "--seconds")
            s.seconds = std::clamp(std::stoi(value), 1, 99);
        else if (name == "--spread-ms")
            s.spreadMs = std::max(0, std::stoi(value));
        else if (name == "--limit-s")
            s.limitS = std::clamp(std::stoi(value), 1, 600);
        else if (name == "--peer")
            s.peer = value;
        else if (name == "--node-modules")
            s.nodeModules = value;
    }
    if (s.server.empty()) {
        std::cerr << "usage: zamo_classroom_load --server ZAMO_CLASSE [--pupils N] "
                     "[--max-alunni M] [--per-address P] [--idle I] [--questions Q] "
                     "[--seconds T] [--spread-ms S] [--limit-s L] "
                     "[--peer PEER.JS [--node-modules DIR]]\n";
        return 2;
    }
    if (!s.peer.empty() && !s.nodeModules.empty() &&
        !std::filesystem::is_directory(std::filesystem::path(s.nodeModules) / "ws")) {
        std::cout << "SKIP: the npm package ws is not installed in " << s.nodeModules << '\n';
        return 77;
    }
    // Must come before the peer is started, since the child gets the environment as it is at that
    // moment.
    if (!s.nodeModules.empty()) setenv("NODE_PATH", s.nodeModules.c_str(), 1);
    // Answers come within the countdown.
    s.spreadMs = std::min(s.spreadMs, s.seconds * 1000 - 100);
    // A write whose reader is gone then returns an error instead of ending the process. Spawned
    // servers inherit this, and startServer closes the pipe they print into.
    signal(SIGPIPE, SIG_IGN);
    raiseFileLimit();
    // mkdtemp writes the directory's final name over the X's, so this has to be an array and not a
    // literal.
    char pattern[] = "/tmp/zamo-classe-load.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::filesystem::path dir(pattern);
    const std::string list = writeList(dir, s);
    Figures ours, peer;
    bool played = playAgainst(s, list, false, ours);
    report("zamo-classe", s, ours);
    if (!s.peer.empty()) {
        // The call stands left of && so that the peer still plays, and is reported, when the first
        // game failed.
        played = playAgainst(s, list, true, peer) && played;
        report("peer", s, peer);
        compare(ours, peer);
    }
    // Only after both runs, as each server is given the list inside this directory.
    std::filesystem::remove_all(dir);
    return played ? 0 : 1;
}
