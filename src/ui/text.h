// Small text helpers shared by the screens (CP437 strings).
#pragma once

#include <string>
#include <string_view>

// Upper case as the run-time library has it: only a..z change.
inline char upCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
inline std::string upCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upCase(c);
    return out;
}

// A path cut in its middle to at most maxLength characters ("C:\AB...\X.ZMO"),
// so that a box or a row always holds it.
std::string shortenPath(std::string_view path, std::size_t maxLength);
