// Reading Hershey fonts in James Hurt's .jhf text format.
//
// One glyph a record: columns 1-5 a glyph number, 6-8 the number of vertex
// pairs (the bounds pair included), then the pairs, two characters each, as
// offsets from 'R': first the left and right bounds, then the vertices, with
// the pair " R" lifting the pen. Hershey's y grows downwards. A record longer
// than the file's line width goes on over the following lines.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace hershey {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Glyph {
    int number = 0;
    int left = 0;
    int right = 0;
    std::vector<std::vector<Point>> strokes;  // each a polyline, pen down
};

// Reads every record of a .jhf file. False with a message naming the line on
// a record that is malformed or ends early.
bool readJhf(std::istream& in, std::vector<Glyph>& glyphs, std::string& error);

}  // namespace hershey
