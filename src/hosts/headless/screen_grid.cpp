/*
 * Writes the live screen as a text grid or a colour grid, and checks it against the contents of
 * such a file. Each comparison splits the expected text into lines, checks its shape, then goes
 * down the screen row by row and gathers the differences into one string. A malformed grid ends
 * the comparison at once, with the reason returned in place of the differences, so an empty string
 * is the one sign of agreement. Nothing is kept between calls.
 */
#include "hosts/headless/screen_grid.h"

#include <array>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "hosts/common/screen_text.h"
#include "platform/console.h"
#include "platform/cp437.h"

namespace headless {
namespace {

// The letters of a colour grid, in the order they are handed out.
constexpr std::string_view Letters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// A screen row in CP437, code 0 as the blank it shows.
std::string screenRow(int y) {
    std::string row = crt::rowText(y);
    for (char& c : row) {
        if (c == 0) c = ' ';
    }
    return row;
}

// The mask keeps the value to two digits, which with the closing zero fill text exactly.
std::string hexByte(unsigned value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// The lines of a file, less its comments where it may have them.
std::vector<std::string> gridLines(const std::string& text, bool comments) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    // A newline at the end of the file adds no empty line, so 25 rows count as 25 with or without
    // it.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the colour grid has comments: a row of the text screen may itself begin with "#".
        if (comments && !line.empty() && line[0] == '#') continue;
        lines.push_back(line);
    }
    return lines;
}

std::string rowLabel(int y) {
    return "row " + std::to_string(y);
}

}  // namespace

std::string textGrid() {
    return hosts::shownScreen(true);
}

std::string colourGrid() {
    // An empty slot is an attribute not met yet. If the top left cell has 0x1F, it gets "a" and
    // the legend opens with "a=1F"; later cells with 0x1F reuse the letter.
    std::array<std::optional<char>, 256> letterOf{};
    std::string legend, rows;
    std::size_t used = 0;
    for (int y = 1; y <= crt::Rows; ++y) {
        for (int x = 1; x <= crt::Columns; ++x) {
            const std::uint8_t attr = crt::cellAt(x, y).attr;
            if (!letterOf[attr]) {
                // More attributes than letters cannot happen on the program's screens.
                letterOf[attr] = used < Letters.size() ? Letters[used++] : '?';
                legend += std::string(1, *letterOf[attr]) + "=" + hexByte(attr) + "\n";
            }
            rows += *letterOf[attr];
        }
        rows += '\n';
    }
    return "# A letter a cell; each stands for an attribute: blink and paper, then ink.\n" +
           legend + "\n" + rows;
}

std::string compareTextGrid(const std::string& expected) {
    const std::vector<std::string> lines = gridLines(expected, false);
    if (lines.size() != static_cast<std::size_t>(crt::Rows))
        return "the text grid has " + std::to_string(lines.size()) + " lines, not 25";
    std::string differences;
    for (int y = 1; y <= crt::Rows; ++y) {
        // Converted before it is measured, so the length counts cells and not bytes: a box-drawing
        // character takes three bytes in UTF-8 and one in CP437.
        std::string want = cp437::fromUtf8(lines[y - 1]);
        if (want.size() > static_cast<std::size_t>(crt::Columns))
            return rowLabel(y) + " of the text grid is longer than 80 characters";
        // Puts back the blanks that may be missing at the end of the line.
        want.resize(crt::Columns, ' ');
        const std::string have = screenRow(y);
        if (have == want) continue;
        // The rows are known to differ, which is what ends the scan; first counts from 0, the
        // column in the message from 1.
        std::size_t first = 0;
        while (have[first] == want[first]) ++first;
        differences += rowLabel(y) + ", from column " + std::to_string(first + 1) +
                       ":\n  expected \"" + cp437::toUtf8(want) + "\"\n  the screen \"" +
                       cp437::toUtf8(have) + "\"\n";
    }
    return differences;
}

std::string compareColourGrid(const std::string& expected) {
    std::array<std::optional<std::uint8_t>, 256> attrOf{};
    std::vector<std::string> rows;
    for (const std::string& line : gridLines(expected, true)) {
        // Only lines ahead of the first row can be legend: further down "a=1F" counts as a row,
        // and its length is then refused.
        const bool legendLine = line.size() == 4 && line[1] == '=' && rows.empty();
        if (legendLine) {
            unsigned value = 0;
            if (std::sscanf(line.c_str() + 2, "%2x", &value) != 1)
                return "a bad colour in the legend: " + line;
            attrOf[static_cast<unsigned char>(line[0])] = static_cast<std::uint8_t>(value);
        } else if (!line.empty() || !rows.empty()) {
            // Empty lines before the first row are skipped, such as the one after the legend; a
            // later one counts as a row.
            rows.push_back(line);
        }
    }
    if (rows.size() != static_cast<std::size_t>(crt::Rows))
        return "the colour grid has " + std::to_string(rows.size()) + " rows, not 25";
    std::string differences;
    for (int y = 1; y <= crt::Rows; ++y) {
        const std::string& row = rows[y - 1];
        if (row.size() != static_cast<std::size_t>(crt::Columns))
            return rowLabel(y) + " of the colour grid is not 80 letters";
        for (int x = 1; x <= crt::Columns; ++x) {
            const std::optional<std::uint8_t> want = attrOf[static_cast<unsigned char>(row[x - 1])];
            if (!want) return rowLabel(y) + " of the colour grid has a letter not in the legend";
            const std::uint8_t have = crt::cellAt(x, y).attr;
            if (have == *want) continue;
            differences += rowLabel(y) + ", column " + std::to_string(x) + ": expected " +
                           hexByte(*want) + ", the screen has " + hexByte(have) + " (\"" +
                           cp437::toUtf8(screenRow(y)) + "\")\n";
            break;  // the first cell of a row says enough
        }
    }
    return differences;
}

}  // namespace headless
