/*
 * Gives each test a running server and takes it down afterwards. SetUp builds the folder, the
 * quiz, the game and the server in that order, then starts the thread that runs serverIo. From
 * then on the getters read the server's state by posting to that thread and waiting, so calling
 * them from the thread itself would block forever.
 */
#include "server_fixture.h"

#include <chrono>
#include <fstream>

#include "classroom/classroom.h"
#include "classroom/server/file_limit.h"

namespace classroom_test {

using namespace std::chrono_literals;

// Defined here because the header only forward-declares Classroom and SeededRandomness, and
// deleting their unique_ptrs needs the complete types.
LoopbackServer::LoopbackServer() = default;
LoopbackServer::~LoopbackServer() = default;

server::Settings LoopbackServer::settings() const {
    server::Settings s;
    s.localOnly = true;
    s.maxConnections = 4000;
    s.times.httpIdleMs = 2000;
    s.times.joinWithinMs = 1000;
    return s;
}

void LoopbackServer::SetUp() {
    // The test holds both ends of every connection.
    fileLimit = server::raiseFileLimit();
    dir = std::filesystem::temp_directory_path() /
          ("zamo-classe-server-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A results file left by an interrupted run would otherwise be found by resultsFile().
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string list = (dir / "VERIFICA.ZMO").string();
    Quiz quiz;
    quiz.listPath = list;
    quiz.questions.push_back({1, "Quanto fa 2+2?", {"3", "4", "5"}, 2});
    quiz.questions.push_back({2, "Capitale d'Italia?", {"Roma", "Milano", "Napoli"}, 1});
    quiz.askCount = 2;
    quiz.answerSeconds = answerSeconds();
    random = std::make_unique<SeededRandomness>(17);
    room = std::make_unique<Classroom>(quiz, *random);
    results = std::make_unique<server::ResultsFile>(list);
    log = std::make_unique<server::Log>(logged, verbose());
    web = std::make_unique<server::Server>(serverIo, *room, settings(), *results, *log);
    std::string error;
    ASSERT_TRUE(web->listen(error)) << error;
    port = web->port();
    // Read directly, since the server's thread has not started yet.
    secret = room->secret();
    pin = room->game().pin();
    web->setQrSvg("<svg/>");
    thread = std::thread([this] { serverIo.run(); });
}

void LoopbackServer::TearDown() {
    boost::asio::post(serverIo, [this] {
        web->stop();
        serverIo.stop();
    });
    // Not joinable when SetUp failed before starting the thread, as TearDown runs even then.
    if (thread.joinable()) thread.join();
    std::filesystem::remove_all(dir);
}

std::string LoopbackServer::logText() {
    return onServer([this] { return logged.str(); });
}

int LoopbackServer::connections() {
    return onServer([this] { return web->connections(); });
}

std::size_t LoopbackServer::players() {
    return onServer([this] { return room->game().players().size(); });
}

bool LoopbackServer::eventually(const std::function<bool()>& wanted) {
    for (const auto end = std::chrono::steady_clock::now() + 5s;
         std::chrono::steady_clock::now() < end;) {
        if (wanted()) return true;
        std::this_thread::sleep_for(10ms);
    }
    // A last look, for what came true during the final sleep.
    return wanted();
}

// Polls for about 3 s (300 times 10 ms), then returns an empty string.
std::string LoopbackServer::resultsFile() {
    for (int i = 0; i < 300; ++i) {
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            if (e.path().extension() != ".csv") continue;
            std::ifstream in(e.path(), std::ios::binary);
            return {std::istreambuf_iterator<char>(in), {}};
        }
        std::this_thread::sleep_for(10ms);
    }
    return {};
}

}  // namespace classroom_test
