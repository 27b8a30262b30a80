// What a host reads to show graphics mode: the framebuffer of the mode in
// force and the colours of its palette. Read-only; the program draws through
// graph.h. Every change of the picture bumps changes() and the console's
// generation (crt::generation()), so a host that presents on a new generation
// presents graphics too. bios::graphicsMode() tells which of the two screens
// the display shows.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace graph::view {

// Size of the mode in force (0 × 0 outside graphics mode).
int width();
int height();
// width() × height() palette indices, row by row from the top-left corner.
std::span<const std::uint8_t> pixels();
// The colour each index shows as, 0xRRGGBB.
std::array<std::uint32_t, 16> paletteRgb();
// Counts every change of pixels, palette or mode.
std::uint64_t changes();

// The texts on the screen as they were drawn (CP437), in the order they came:
// the box each covers in screen pixels, and its characters. A text typed a
// character at a time is one text; clearing or painting over a text removes it.
struct TextItem {
    int left = 0, top = 0, width = 0, height = 0;
    std::string text;
};
const std::vector<TextItem>& texts();
// Counts every change of texts().
std::uint64_t textChanges();

}  // namespace graph::view
