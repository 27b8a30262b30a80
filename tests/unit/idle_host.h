// Feeds the program one step of input each time it sits waiting for a key:
// the keyboard is empty and the screen has not changed over two polls. A
// screen that only glances at the keyboard while it works (the list check)
// never counts as waiting.
#pragma once

#include <functional>
#include <vector>

#include "platform/console.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/keyboard.h"

class IdleHost final : public platform::Host {
  public:
    explicit IdleHost(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {
        platform::attachHost(this);
    }
    ~IdleHost() override { platform::attachHost(nullptr); }
    void pump(platform::PumpEvent event) override {
        if (event != platform::PumpEvent::KeyboardPoll || !hostinput::keyboardIdle()) return;
        const std::uint64_t generation = crt::generation();
        idlePolls_ = generation == lastGeneration_ ? idlePolls_ + 1 : 0;
        lastGeneration_ = generation;
        if (idlePolls_ >= 2 && next_ < steps_.size()) {
            idlePolls_ = 0;
            steps_[next_++]();
        }
    }
    void waitForInput(int) override {}
    bool finished() const { return next_ == steps_.size(); }

  private:
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
    std::uint64_t lastGeneration_ = 0;
    int idlePolls_ = 0;
};
