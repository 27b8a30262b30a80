// The game port at I/O port 0x201, as the program reads it. Writing any
// value starts the timers of the four axes at once; each read then shows
//   bits 0-3  stick 1 across, stick 1 down, stick 2 across, stick 2 down:
//             1 while the axis is still timing, falling to 0 after a count
//             of reads that grows with the stick's deflection (or once
//             20 ms have passed since the start, as after a pause); an
//             axis with no stick behind it never falls
//   bits 4-7  buttons 0-3 (0 and 1 on stick 1, 2 and 3 on stick 2): 0 while
//             pressed
// Whether a game adapter is installed at all is bit 12 of the BIOS equipment
// word (bios::equipmentWord). Each read pumps the host.
#pragma once

#include <cstdint>

namespace gameport {

inline constexpr std::uint8_t Stick1X = 0x01, Stick1Y = 0x02, Stick2X = 0x04, Stick2Y = 0x08;
inline constexpr std::uint8_t Button0 = 0x10;  // buttons 1-3 follow in the next bits

std::uint8_t readPort();
void writePort(std::uint8_t value);

}  // namespace gameport
