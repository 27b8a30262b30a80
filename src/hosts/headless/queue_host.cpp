#include "hosts/headless/queue_host.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/host_input.h"

namespace headless {

QueueHost::QueueHost(Moment moment, std::vector<Action> actions) {
    for (Action& action : actions) addAction(moment, std::move(action));
}

void QueueHost::add(Moment moment, Step step) {
    queue_.push_back({moment, std::move(step)});
}

void QueueHost::addAction(Moment moment, Action action) {
    add(moment, [action = std::move(action)] {
        action();
        return true;
    });
}

void QueueHost::setTimeLimit(std::int64_t programMs, int exitCode) {
    timeLimitMs_ = programMs;
    timeLimitExitCode_ = exitCode;
}

bool QueueHost::holds(Moment moment, bool keyboardPoll) const {
    if (ended_) return true;
    // True for one step per poll, as take sets keyWaitUsed_ and the next pump clears it.
    const bool keyWait = keyboardPoll && hostinput::keyboardIdle() && !keyWaitUsed_;
    switch (moment) {
        case Moment::Now:
            return true;
        case Moment::KeysRead:
            return hostinput::keyboardIdle();
        case Moment::ScreenSeen:
            return !keysPending_;
        case Moment::KeyWait:
            return keyWait;
        case Moment::Settled:
            // The count is 0 at the poll that first sees a screen, so it reaches 2 at the third
            // idle poll with the same generation.
            return keyWait && settledPolls_ >= 2;
    }
    return false;
}

// Takes the head step once; it leaves the queue when done.
bool QueueHost::take() {
    // The reference survives a step that adds more steps, because push_back on a deque leaves
    // references to its elements valid.
    const Entry& head = queue_.front();
    if (head.moment == Moment::KeysRead) keysPending_ = false;  // every key has been read
    if (head.moment == Moment::KeyWait) keyWaitUsed_ = true;
    if (head.moment == Moment::Settled) {
        keyWaitUsed_ = true;
        settledPolls_ = 0;
    }
    bool done = false;
    try {
        done = head.step();
    } catch (const platform::StopProgram&) {
        // Noted before the exception travels on, so a pump made while the program unwinds does
        // nothing.
        stopped_ = true;
        throw;
    }
    // Keys typed by the step make a screen the program has yet to show.
    if (!hostinput::keyboardIdle()) keysPending_ = true;
    if (done) {
        queue_.pop_front();
        // The wake time belonged to the finished step and must not shorten the sleep for the next
        // one.
        wakeAtMs_.reset();
    }
    return done;
}

void QueueHost::takeSteps(bool keyboardPoll) {
    // A step that returns false ends the loop; offering it again in the same pump could spin
    // forever.
    while (!queue_.empty() && holds(queue_.front().moment, keyboardPoll) && take()) {
    }
}

void QueueHost::pump(platform::PumpEvent event) {
    if (stopped_ || ended_) return;
    if (timeLimitMs_ && pctime::nowMs() > *timeLimitMs_) {
        stopped_ = true;
        throw platform::StopProgram{timeLimitExitCode_};  // a hang
    }
    const bool keyboardPoll = event == platform::PumpEvent::KeyboardPoll;
    keyWaitUsed_ = false;
    if (keyboardPoll && hostinput::keyboardIdle()) {
        keysPending_ = false;
        const std::uint64_t generation = crt::generation();
        settledPolls_ = generation == settledGeneration_ ? settledPolls_ + 1 : 0;
        settledGeneration_ = generation;
    }
    // A game's every poll comes here: a step waiting for its time is not
    // asked again before then.
    if (wakeAtMs_ && pctime::nowMs() < *wakeAtMs_) return;
    takeSteps(keyboardPoll);
    if (queue_.empty() && stopWhenDone_) {
        stopped_ = true;
        throw platform::StopProgram{0};
    }
}

bool QueueHost::takeRestAfterEnd() {
    ended_ = true;
    keysPending_ = false;
    while (!queue_.empty()) {
        // Called directly, without holds or take, so a StopProgram thrown by the step goes to the
        // caller without setting stopped_.
        if (!queue_.front().step()) return false;
        queue_.pop_front();
    }
    return true;
}

// Under the real clock (for measurements) an idle program really sleeps, but
// a step waiting for a moment of program time is still taken on time, and
// one waiting for the screen sees its time-out within StepCheckMs.
void QueueHost::waitForInput(int maxMs) {
    if (pctime::isVirtual()) return;
    std::int64_t ms = std::min(maxMs, StepCheckMs);
    if (wakeAtMs_) ms = std::clamp<std::int64_t>(*wakeAtMs_ - pctime::nowMs(), 0, ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace headless
