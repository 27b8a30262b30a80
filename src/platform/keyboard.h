// The keyboard as the program reads it: the BIOS buffer of keystrokes, read
// one DOS key code at a time. An ordinary key is its CP437 code; an extended
// key is 0 followed by its BIOS scan code. Hosts feed it (host_input.h).
#pragma once

#include <cstdint>

namespace scan {
inline constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65,
                              F8 = 66, F9 = 67, F10 = 68;
inline constexpr std::uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79,
                              Down = 80, PgDn = 81, Ins = 82, Del = 83;
inline constexpr std::uint8_t ShiftTab = 15, CtrlF2 = 95, CtrlLeft = 115, CtrlRight = 116,
                              CtrlEnd = 117, CtrlPgDn = 118, CtrlHome = 119, CtrlPgUp = 132;
inline constexpr std::uint8_t F11 = 133, F12 = 134;
}  // namespace scan

namespace key {
inline constexpr std::uint8_t Backspace = 8, Tab = 9, Enter = 13, Esc = 27, Space = 32;
}

namespace crt {
bool keyPressed();       // polls (and pumps the host)
std::uint8_t readKey();  // one code; waits, polling, while none is waiting
}  // namespace crt
