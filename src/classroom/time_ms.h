// The classroom's clock: milliseconds of the server's own steady clock, from
// its start.
#pragma once

#include <cstdint>

namespace classroom {

using TimeMs = std::int64_t;

}  // namespace classroom
