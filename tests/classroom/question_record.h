// A 350-byte record of a question file, for the classroom's tests and its
// load tool: a text of 255 and three answers of 30, each after its length
// byte, blanks beyond, then the last byte (the right answer, or the header's
// questions per game).
#pragma once

#include <array>
#include <string>

inline std::string questionRecord(const std::string& text,
                                  const std::array<std::string, 3>& answers, int last) {
    std::string out(350, ' ');
    std::size_t at = 0;
    const auto put = [&](const std::string& s, std::size_t capacity) {
        out[at] = static_cast<char>(s.size());
        out.replace(at + 1, s.size(), s);
        at += capacity + 1;
    };
    put(text, 255);
    for (const std::string& a : answers) put(a, 30);
    out[349] = static_cast<char>(last);
    return out;
}
