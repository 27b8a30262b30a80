// The kitty graphics protocol's commands, as the terminal host sends them.
// Pure.
//
//   kittyImage(id, …)   transmit and place an image at the cursor, over
//                       columns × rows cells: 24-bit RGB, zlib-compressed,
//                       base64 in chunks of at most KittyChunkBytes. An image
//                       of an id already shown replaces it (and its placement).
//                       No reply (q=2), the cursor stays (C=1).
//   kittyDeleteAll()    every placement on the screen deleted, their data freed
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace term {

inline constexpr std::size_t KittyChunkBytes = 4096;

std::string base64(std::span<const std::uint8_t> bytes);

std::string kittyImage(std::uint32_t id, int columns, int rows, int width, int height,
                       std::span<const std::uint8_t> rgb);
std::string_view kittyDeleteAll();

}  // namespace term
