// The window's wait and the stop signals: the thread that sleeps on the
// signals' pipe calls its wake once for a signal and never without one, and
// a window waiting for input is ended by a signal long before its wait is up.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "hosts/sdl/sdl_window_host.h"
#include "hosts/sdl/stop_signal_wake.h"
#include "hosts/sdl/stop_signals.h"
#include "platform/clock.h"
#include "platform/host.h"

namespace {

using namespace std::chrono_literals;

std::atomic<int> wakes{0};
void countWake() {
    ++wakes;
}

bool waitForWakes(int count) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (wakes < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    return wakes >= count;
}

TEST(StopSignalWake, ASignalWakesOnceAndNothingElseDoes) {
    sdlhost::catchStopSignals();
    wakes = 0;
    sdlhost::StopSignalWake wake;
    ASSERT_TRUE(wake.start(countWake));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(wakes, 0) << "woken without a signal";
    std::raise(SIGHUP);
    EXPECT_TRUE(waitForWakes(1));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(sdlhost::stopSignal(), SIGHUP);
    wake.stop();
    sdlhost::releaseStopSignals();
    // Caught anew, no signal has been seen.
    sdlhost::catchStopSignals();
    EXPECT_EQ(sdlhost::stopSignal(), 0);
    sdlhost::releaseStopSignals();
}

TEST(StopSignalWake, AWindowWaitingForInputEndsAtASignal) {
    platform::resetAll();
    pctime::useRealClock();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    sdlhost::WindowHost host({});
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    const pthread_t waiting = pthread_self();
    std::thread signaller([waiting] {
        std::this_thread::sleep_for(50ms);
        pthread_kill(waiting, SIGTERM);
    });
    const auto start = std::chrono::steady_clock::now();
    int exitCode = -1;
    try {
        host.waitForInput(60'000);
    } catch (const platform::StopProgram& stop) {
        exitCode = stop.exitCode;
    }
    signaller.join();
    EXPECT_EQ(exitCode, 128 + SIGTERM);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s) << "the wait went on to its end";
    host.close();
    sdlhost::releaseStopSignals();
}

}  // namespace
