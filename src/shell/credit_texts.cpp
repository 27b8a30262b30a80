/*
 * Rebuilds the credit texts from constant byte arrays by subtracting a fixed shift from each code.
 * creditLine and panelLine pick an array together with the shift it was stored with, and
 * unscramble does the arithmetic; scramble is its inverse. Nothing is cached, so each call builds
 * a new string.
 */
#include "shell/credit_texts.h"

#include <array>

#include "ui/text.h"

namespace {

// A shift and its array belong together: changing one without storing the other anew garbles the
// text.
constexpr int CreditShift = 7;
constexpr int PanelShift = 11;     // panel lines 1 and 2
constexpr int PanelLastShift = 5;  // panel line 3

// The array length is the text length. Too many codes do not compile, while too few leave zeros at
// the end, which would unscramble to code 249 (0 - 7, modulo 256).
constexpr std::array<std::uint8_t, 17> Credit = {0x50, 0x27, 0x79, 0x68, 0x6E, 0x68,
                                                 0x81, 0x81, 0x70, 0x27, 0x6B, 0x70,
                                                 0x27, 0x61, 0x48, 0x54, 0x56};
constexpr std::array<std::uint8_t, 23> Panel1 = {0x53, 0x6C, 0x74, 0x2B, 0x7F, 0x7D, 0x7A, 0x81,
                                                 0x6C, 0x7F, 0x7A, 0x2B, 0x74, 0x77, 0x2B, 0x7E,
                                                 0x70, 0x72, 0x7D, 0x70, 0x7F, 0x7A, 0x2C};
constexpr std::array<std::uint8_t, 10> Panel2 = {0x5E, 0x6C, 0x77, 0x80, 0x7F,
                                                 0x74, 0x2B, 0x6F, 0x6C, 0x45};
constexpr std::array<std::uint8_t, 15> Panel3 = {0x6E, 0x71, 0x25, 0x6C, 0x77, 0x7A, 0x75, 0x75,
                                                 0x74, 0x25, 0x5F, 0x46, 0x52, 0x54, 0x33};

}  // namespace

std::string unscramble(std::span<const std::uint8_t> stored, int shift) {
    std::string out;
    // The subtraction is done in int and may go below zero; the mask wraps it, so code 3 with
    // shift 7 gives -4 and then 252.
    for (const std::uint8_t code : stored) out += static_cast<char>((code - shift) & 0xFF);
    return out;
}

std::vector<std::uint8_t> scramble(std::string_view plain, int shift) {
    std::vector<std::uint8_t> out;
    // With shift 7, code 250 becomes 257 and is stored as 1; unscramble with the same shift brings
    // back 250.
    for (const char c : plain)
        out.push_back(static_cast<std::uint8_t>((static_cast<unsigned char>(c) + shift) & 0xFF));
    return out;
}

std::string creditLine() {
    return upCase(unscramble(Credit, CreditShift));
}

std::string panelLine(int line) {
    switch (line) {
        case 1:
            return unscramble(Panel1, PanelShift);
        case 2:
            return unscramble(Panel2, PanelShift);
        case 3:
            return unscramble(Panel3, PanelLastShift);
        default:
            return {};
    }
}
