// The I/O error prompt: the one place where the outcome of a disk step is
// looked at. With an error pending it shows "ERRORE N. <code> !!!" on row 25
// with a loud tone and waits for R (Riprova), A (Abort) or I (Ignora).
#pragma once

#include <cstdint>
#include <functional>

// 0: go on (no error pending, or Ignore); 1: Abort; 2: Retry.
std::uint8_t ioErrorPrompt();

// The calling idiom: performs the step and asks the prompt, repeating the
// step for as long as the answer is Retry. Returns false on Abort (the caller
// leaves its whole command without a further message), true otherwise.
template <class Step>
bool ioStep(Step step) {
    std::uint8_t answer = 0;
    do {
        step();
        answer = ioErrorPrompt();
    } while (answer > 1);
    return answer == 0;
}

// The same as a policy for the question file's reader and writer.
inline bool promptedStep(const std::function<void()>& step) {
    return ioStep([&step] { step(); });
}
