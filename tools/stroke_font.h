// Builds one of the library's stroked fonts from a Hershey face: the faces'
// ASCII glyphs as they are, the rest of CP437 composed from them (accented
// letters, inverted marks, a few signs) or drawn (box drawing, blocks, shades),
// and a blank the width of a space for every code left.
#pragma once

#include <string>
#include <vector>

#include "platform/graph_files.h"
#include "tools/hershey.h"

namespace strokefont {

// glyphs: the records of a .jhf face in file order, the first one being the
// space (ASCII 32); at least the 95 glyphs of ASCII 32-126. False with a
// message when the face cannot be used.
bool buildFont(const std::vector<hershey::Glyph>& glyphs, const std::string& name, int number,
               graphfiles::FontFile& font, std::string& error);

}  // namespace strokefont
