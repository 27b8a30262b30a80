// A zamo-classe server of the test's own for the server's tests: 127.0.0.1
// and ::1 at a free port, on a thread of its own, its log kept for the test,
// its list and results in a folder of the test's own. Apart from the tests
// themselves, so that they need nothing of the game's rules.
#pragma once

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "classroom/server/server.h"

namespace classroom {
class Classroom;
class SeededRandomness;
}  // namespace classroom

namespace classroom_test {

using namespace classroom;

class LoopbackServer : public ::testing::Test {
  protected:
    LoopbackServer();
    ~LoopbackServer() override;

    // The times are shorter than the program's, for quick tests.
    virtual server::Settings settings() const;
    // A game of two questions of this many seconds.
    virtual int answerSeconds() const { return 1; }
    virtual bool verbose() const { return false; }

    void SetUp() override;
    void TearDown() override;

    // Something of the server's, read on its own thread.
    template <typename F>
    auto onServer(F f) {
        std::packaged_task<decltype(f())()> task(f);
        auto result = task.get_future();
        boost::asio::post(serverIo, [&task] { task(); });
        return result.get();
    }
    std::string logText();
    int connections();
    std::size_t players();  // in the game
    // Whether what is wanted comes true within a few seconds.
    static bool eventually(const std::function<bool()>& wanted);
    // The results file beside the list, once there is one.
    std::string resultsFile();
    std::string hostHeader() const { return "127.0.0.1:" + std::to_string(port); }

    std::filesystem::path dir;
    std::unique_ptr<SeededRandomness> random;
    std::unique_ptr<Classroom> room;
    std::unique_ptr<server::ResultsFile> results;
    std::ostringstream logged;
    std::unique_ptr<server::Log> log;
    boost::asio::io_context serverIo;
    std::unique_ptr<server::Server> web;
    std::thread thread;
    unsigned short port = 0;
    std::string secret, pin;
    long fileLimit = 0;
};

}  // namespace classroom_test
