/*
 * Lifts the limit on open descriptors as far as the system allows and turns the one in force into
 * a connection count; the raise comes first, since connectionsWithin works from its answer.
 */
#include "classroom/server/file_limit.h"

#include <sys/resource.h>

#include <algorithm>

namespace classroom::server {
namespace {

constexpr long KeptForFiles = 64;  // the list, the results, the listening sockets, the terminal

}  // namespace

long raiseFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return limit.rlim_cur == RLIM_INFINITY ? 1 << 20 : static_cast<long>(limit.rlim_cur);
}

int connectionsWithin(long fileLimit) {
    // 1024 gives 960; under 80 the answer stays 16.
    return static_cast<int>(std::clamp<long>(fileLimit - KeptForFiles, 16, 1 << 20));
}

}  // namespace classroom::server
