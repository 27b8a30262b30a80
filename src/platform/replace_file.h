// Writing a host file that takes the place of whatever has its name, whole.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Whether the new file is on the disk itself before the call returns (a
// computer that goes off just after still has it), or may wait in the
// system's buffers like any other write.
enum class ReplaceFlush { Buffered, ToDisk };

// The bytes go into a new file beside path (created afresh, never opened
// through a link or over another file), which is renamed over path once
// complete: a failed write leaves what was there as it was and nothing
// beside it. A link of that name is replaced, never followed, so what it
// points to is never written. False when the file could not be written, with
// errno telling why.
bool replaceFile(const std::string& path, std::string_view bytes,
                 ReplaceFlush flush = ReplaceFlush::Buffered);

}  // namespace platform
