// The credit texts of the title screen and of the hidden panel. They are kept
// scrambled (each code raised by a fixed amount) and unscrambled into a fresh
// copy just before they are shown.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Lowers each code by shift (modulo 256); scramble raises it.
std::string unscramble(std::span<const std::uint8_t> stored, int shift);
std::vector<std::uint8_t> scramble(std::string_view plain, int shift);

// The blinking credit line of the title screen (17 characters, upper case).
std::string creditLine();
// Panel lines 1 to 3 (23, 10 and 15 characters).
std::string panelLine(int line);
