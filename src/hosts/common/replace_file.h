// Writing a file that takes the place of whatever has its name, whole.
#pragma once

#include <string>
#include <string_view>

namespace hosts {

// The bytes go into a new file beside path (created afresh, never opened
// through a link or over another file), which is renamed over path once
// complete: a failed write leaves what was there as it was and nothing
// beside it. A link of that name is replaced, never followed, so what it
// points to is never written. False when the file could not be written.
bool replaceFile(const std::string& path, std::string_view bytes);

}  // namespace hosts
