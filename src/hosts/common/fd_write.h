// Writing a recovery file's records to a descriptor with nothing but system
// calls, so that a signal handler may do it.
#pragma once

#include <cstddef>

namespace hosts {

// The records' sink for writeQuestionsForCrash: writes all of data to the
// descriptor that fdPointer points to, again after an interruption; false
// when it cannot (errno says why, ENOSPC for a write that took nothing).
bool writeAllToFd(const void* data, std::size_t size, void* fdPointer);

}  // namespace hosts
