// A window asleep in SDL's wait for events sees a stop signal at once: a
// thread of its own sleeps on the stop signals' pipe (stop_signals.h) and,
// for each signal, calls wake, which puts an event in SDL's queue and so
// ends the wait. Nothing wakes while no signal comes.
//
//   start(wake)   once the signals are caught; the thread takes no signal
//   stop()        the thread gone (also at destruction)
#pragma once

#include <thread>

namespace sdlhost {

class StopSignalWake {
  public:
    using Wake = void (*)();

    StopSignalWake() = default;
    ~StopSignalWake();
    StopSignalWake(const StopSignalWake&) = delete;
    StopSignalWake& operator=(const StopSignalWake&) = delete;

    // False when there is no pipe to sleep on (then the wait is not woken).
    bool start(Wake wake);
    void stop();

  private:
    std::thread thread_;
    int quitRead_ = -1, quitWrite_ = -1;  // stop() says the thread is to end
};

}  // namespace sdlhost
