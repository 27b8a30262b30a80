// Writes a picture as an 8-bit RGB PNG file.
#pragma once

#include <cstdint>
#include <string>

namespace hosts {

// rgb holds width × height pixels, row-major from the top-left, each 0xRRGGBB
// (the high byte is ignored). Returns false when the file cannot be written
// or the size is not positive. The file is written beside the target and
// renamed over it, so a failed write leaves no partial file and an older
// picture of that name stays as it was.
bool writePng(const std::string& path, int width, int height, const std::uint32_t* rgb);

}  // namespace hosts
