// A step of reading or writing a question file (one DOS file call, which
// leaves its outcome as the pending I/O error) and the policy that meets its
// outcome. The policy performs the step, as often as it decides, and says
// whether to go on: the program asks the user (the I/O error prompt: retry,
// abort or ignore), a tool stops at the first error.
#pragma once

#include <functional>

#include "platform/dos.h"

using DiskStep = std::function<void()>;
using StepPolicy = std::function<bool(const DiskStep&)>;

// The tools' policy: each step once; false at the first error, whose code
// is left in failure (0 while every step worked).
inline StepPolicy stopAtFirstError(int& failure) {
    return [&failure](const DiskStep& step) {
        step();
        failure = dos::ioResult();
        return failure == 0;
    };
}
