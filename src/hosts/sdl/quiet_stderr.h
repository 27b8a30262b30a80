// Sends standard error to /dev/null while alive. The libraries behind SDL
// (audio servers, Wayland, X) may complain there about what is missing; the
// host says in its own words what that means, in one line, or nothing.
#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace sdlhost {

class QuietStderr {
  public:
    QuietStderr() {
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
    }
    ~QuietStderr() {
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace sdlhost
