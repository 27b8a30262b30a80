/*
 * Converts the console's rows from code page 437 to UTF-8.
 */
#include "hosts/common/screen_text.h"

#include "platform/console.h"
#include "platform/cp437.h"

namespace hosts {

std::string shownRow(int y, bool trimEnd) {
    std::string row = cp437::toUtf8(crt::rowText(y));
    // For an all-blank row npos + 1 wraps to 0, so the whole row is erased.
    if (trimEnd) row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

std::string shownScreen(bool trimRowEnds) {
    std::string out;
    for (int y = 1; y <= crt::Rows; ++y) out += shownRow(y, trimRowEnds) + '\n';
    return out;
}

}  // namespace hosts
