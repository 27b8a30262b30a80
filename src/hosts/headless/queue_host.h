// The scripted host: a queue of steps, each taken at the moment it names,
// for zamo-script and the unit tests alike. What "the program waits for the
// user" means is decided here, once:
//
//   Now          at the next pump, whatever the program does (typing ahead)
//   KeysRead     the program has read every key typed ahead (any pump); the
//                program is then taken to have seen their screen too
//   ScreenSeen   the program has read every key typed ahead and polled the
//                keyboard again with nothing waiting: the screen is the one
//                the keys made
//   KeyWait      the program polls the keyboard now with nothing waiting;
//                one such step a poll
//   Settled      KeyWait, on a screen that stayed the same over the last two
//                such polls (a screen that only glances at the keyboard
//                while it works never settles); one such step a settling
//
// A step returns true when it is done; false keeps it at the head of the
// queue, to be offered again at its next moment (a wait, a hand that plays
// along). Steps at a pump are taken one after the other as long as the head's
// moment holds. A step may end the program by throwing platform::StopProgram:
// the host does nothing more from then on.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/host.h"

namespace headless {

enum class Moment { Now, KeysRead, ScreenSeen, KeyWait, Settled };

class QueueHost : public platform::Host {
  public:
    // Under the real clock an idle program sleeps at most this long at a
    // time here: the steps are looked at again.
    static constexpr int StepCheckMs = 1000;

    using Step = std::function<bool()>;
    using Action = std::function<void()>;

    QueueHost() = default;
    // Every action taken once, each at the given moment.
    QueueHost(Moment moment, std::vector<Action> actions);

    void add(Moment moment, Step step);
    void addAction(Moment moment, Action action);

    // The display: a VGA that shows every mode (a test may take it away).
    void setShowsGraphics(bool shows) { showsGraphics_ = shows; }
    // Once the queue is empty the program is stopped (exit code 0), as at
    // the end of a script; by default it runs on.
    void setStopWhenDone(bool stop) { stopWhenDone_ = stop; }
    // A program still running at this program time is stuck: it is stopped
    // with exitCode.
    void setTimeLimit(std::int64_t programMs, int exitCode);
    // The step typed keys (even none): what must see their screen waits for
    // the next keyboard poll that finds nothing waiting. Keys a step leaves
    // waiting count without it.
    void noteKeysTyped() { keysPending_ = true; }
    // The head step is done at that program time and not before (a wait): it
    // is not offered again until then, and under the real clock an idle
    // program sleeps at most until then. Forgotten once the step is done.
    void wakeAt(std::optional<std::int64_t> programMs) { wakeAtMs_ = programMs; }

    bool finished() const { return queue_.empty(); }
    bool stopped() const { return stopped_; }
    // The program has ended: every moment holds from now on. Takes the
    // steps left while they are done; false when one is not.
    bool takeRestAfterEnd();
    bool programEnded() const { return ended_; }

    void pump(platform::PumpEvent event) override;
    void waitForInput(int maxMs) override;
    bool canShowGraphics() const override { return showsGraphics_; }

  private:
    struct Entry {
        Moment moment;
        Step step;
    };
    bool holds(Moment moment, bool keyboardPoll) const;
    bool take();
    void takeSteps(bool keyboardPoll);

    std::deque<Entry> queue_;
    bool showsGraphics_ = true;
    bool stopWhenDone_ = false;
    bool stopped_ = false;
    bool ended_ = false;
    // Keys were typed that the program has not yet been seen to finish with.
    bool keysPending_ = false;
    bool keyWaitUsed_ = false;  // a KeyWait or Settled step was taken at this poll
    std::uint64_t settledGeneration_ = 0;
    int settledPolls_ = 0;
    std::optional<std::int64_t> timeLimitMs_;
    int timeLimitExitCode_ = 0;
    std::optional<std::int64_t> wakeAtMs_;
};

}  // namespace headless
