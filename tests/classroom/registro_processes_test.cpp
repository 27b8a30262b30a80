// The register with other processes: one killed with SIGKILL while it writes
// answers (every answer it acknowledged is in the file, and the file is
// whole), and several writing one file at once (each waits its turn, none
// loses a row).
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "classroom/registro/registro.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A writer process with its standard output on a pipe.
struct Writer {
    pid_t pid = -1;
    int out = -1;
    std::string pending;
    std::vector<long> acks;
    bool done = false;

    Writer(const std::string& file, const std::string& className, long count) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        const std::string countText = std::to_string(count);
        const char* argv[] = {ZAMO_REGISTRO_WRITER, "answers",         file.c_str(),
                              className.c_str(),    countText.c_str(), nullptr};
        if (posix_spawn(&pid, ZAMO_REGISTRO_WRITER, &actions, nullptr, const_cast<char**>(argv),
                        environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        out = pipeFds[0];
    }
    ~Writer() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (out >= 0) ::close(out);
    }

    // Reads what is there within waitMs; false at the end of the output.
    bool read(int waitMs) {
        pollfd p{out, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) return true;
        char buffer[4096];
        const ssize_t n = ::read(out, buffer, sizeof buffer);
        if (n <= 0) return false;
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line.rfind("ack ", 0) == 0) acks.push_back(std::stol(line.substr(4)));
            if (line == "done") done = true;
        }
        return true;
    }

    int wait() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
};

class RegistroProcesses : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("zamo-registro-processes-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

std::set<long> answersInFile(const std::string& file, const std::string& className) {
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    SQLite::Statement s(db,
                        "SELECT a.elapsed_ms FROM answers a JOIN game_questions q ON q.id = "
                        "a.question_id JOIN games g ON g.id = q.game_id JOIN classes c ON c.id "
                        "= g.class_id WHERE c.name = ?");
    s.bind(1, className);
    std::set<long> found;
    while (s.executeStep()) found.insert(s.getColumn(0).getInt64());
    return found;
}

std::string integrity(const std::string& file) {
    SQLite::Database db(file, SQLite::OPEN_READWRITE);
    return db.execAndGet("PRAGMA integrity_check").getString();
}

TEST_F(RegistroProcesses, AKillNineLosesNoAcknowledgedAnswer) {
    // Killed after the first answer, in the middle of a question, and later.
    for (const std::size_t killAfter : {1u, 45u, 200u}) {
        const std::string file = (dir / ("kill-" + std::to_string(killAfter) + ".sqlite")).string();
        Writer writer(file, "3A", 100000);
        ASSERT_GT(writer.pid, 0);
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (writer.acks.size() < killAfter && Clock::now() < deadline && writer.read(100)) {
        }
        ASSERT_GE(writer.acks.size(), killAfter) << "the writer stalled";
        ::kill(writer.pid, SIGKILL);
        // What it printed before it died was acknowledged too.
        while (writer.read(1000)) {
        }
        EXPECT_EQ(writer.wait(), -SIGKILL);
        EXPECT_FALSE(writer.done);
        EXPECT_EQ(integrity(file), "ok");
        const std::set<long> found = answersInFile(file, "3A");
        for (const long n : writer.acks) EXPECT_TRUE(found.count(n)) << "answer " << n << " lost";
        // At most the one being written when it died is there unacknowledged.
        EXPECT_LE(found.size(), writer.acks.size() + 1);
        // The register opens again and takes answers.
        classroom::registro::Registro again(file);
        EXPECT_EQ(again.database().execAndGet("PRAGMA journal_mode").getString(), "wal");
    }
}

TEST_F(RegistroProcesses, SeveralProcessesWriteOneFileAtOnce) {
    // Three processes create the same new file together, then write to it.
    const std::string file = (dir / "shared.sqlite").string();
    constexpr long Answers = 150;
    std::vector<std::unique_ptr<Writer>> writers;
    for (const char* className : {"3A", "3B", "3C"}) {
        writers.push_back(std::make_unique<Writer>(file, className, Answers));
        ASSERT_GT(writers.back()->pid, 0);
    }
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    for (auto& w : writers) {
        while (Clock::now() < deadline && w->read(200)) {
        }
        EXPECT_EQ(w->wait(), 0);
        EXPECT_TRUE(w->done);
        EXPECT_EQ(w->acks.size(), static_cast<std::size_t>(Answers));
    }
    EXPECT_EQ(integrity(file), "ok");
    for (const char* className : {"3A", "3B", "3C"}) {
        EXPECT_EQ(answersInFile(file, className).size(), static_cast<std::size_t>(Answers))
            << className;
    }
}

}  // namespace
