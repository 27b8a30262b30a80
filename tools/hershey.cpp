/*
 * Turns a stream of .jhf text into glyphs made of polylines. readJhf gathers one record at a time,
 * joining lines until the declared length is reached, and only then decodes it with parseNumber
 * and coordinate. The first bad record ends the reading with false; the glyphs read before it stay
 * in the vector.
 */
#include "tools/hershey.h"

#include <cctype>

namespace hershey {
namespace {

// Blanks are accepted only before the first digit: "  12" gives 12, while "12 " and an all-blank
// field fail.
bool parseNumber(const std::string& field, int& value) {
    bool digits = false;
    value = 0;
    for (const char c : field) {
        if (c == ' ' && !digits) continue;
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        digits = true;
        value = value * 10 + (c - '0');
    }
    return digits;
}

// 'R' is 82, so 'M' gives -5 and the accepted range runs from -50 to 44.
bool coordinate(char c, int& value) {
    if (c < ' ' || c > '~') return false;
    value = c - 'R';
    return true;
}

}  // namespace

bool readJhf(std::istream& in, std::vector<Glyph>& glyphs, std::string& error) {
    glyphs.clear();
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        // Kept apart because lineNumber moves on while lines are joined; errors name the record's
        // first line.
        const int firstLine = lineNumber;
        const auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(firstLine) + ": " + what;
            return false;
        };
        Glyph glyph;
        int pairs = 0;
        if (line.size() < 8 || !parseNumber(line.substr(0, 5), glyph.number) ||
            !parseNumber(line.substr(5, 3), pairs) || pairs < 1) {
            return fail("not a glyph record");
        }
        // The record may go on over the next lines: join them (only the line
        // breaks are dropped; a blank at the end of a line belongs to the data).
        const std::size_t length = 8 + 2 * static_cast<std::size_t>(pairs);
        while (line.size() < length) {
            std::string more;
            if (!std::getline(in, more)) return fail("the file ends inside the glyph");
            ++lineNumber;
            if (!more.empty() && more.back() == '\r') more.pop_back();
            line += more;
        }
        if (line.size() > length) return fail("more data than the glyph's vertex count");

        if (!coordinate(line[8], glyph.left) || !coordinate(line[9], glyph.right)) {
            return fail("bad bounds");
        }
        bool penDown = false;
        for (std::size_t i = 10; i < length; i += 2) {
            // Must come before the decoding, since a blank is a valid coordinate and the pair
            // would become the point (-50, 0).
            if (line[i] == ' ' && line[i + 1] == 'R') {
                penDown = false;
                continue;
            }
            Point p;
            if (!coordinate(line[i], p.x) || !coordinate(line[i + 1], p.y)) {
                return fail("bad vertex");
            }
            // A stroke is opened only when a vertex arrives, so repeated or final pen lifts leave
            // no empty stroke and back() always has one to return.
            if (!penDown) glyph.strokes.emplace_back();
            glyph.strokes.back().push_back(p);
            penDown = true;
        }
        glyphs.push_back(std::move(glyph));
    }
    return true;
}

}  // namespace hershey
