// Feeds the program one step of input each time it sits waiting for a key:
// the keyboard is empty and the screen has not changed over two polls. A
// screen that only glances at the keyboard while it works (the list check)
// never counts as waiting.
#pragma once

#include "test_support.h"

class IdleHost final : public TestHost {
  public:
    explicit IdleHost(std::vector<Action> steps)
        : TestHost(headless::Moment::Settled, std::move(steps)) {
        setShowsGraphics(false);
    }
};
