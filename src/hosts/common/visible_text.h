// Outside text (an environment variable's value) made safe to echo in a
// message on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace hosts {

// Printable ASCII as it is; a backslash and every other byte (control codes,
// escape sequences, bytes of 128 and above) written as \\ and \xHH, so
// nothing in it can move the cursor, change colours or retitle the terminal.
std::string visibleText(std::string_view text);

}  // namespace hosts
