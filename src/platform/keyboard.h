// The keyboard as the program reads it: a queue of DOS key codes. An ordinary
// key is its CP437 code; an extended key is 0 followed by its BIOS scan code.
#pragma once

#include <cstdint>
#include <string_view>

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

namespace keyboard {
// Host side: queue codes as typed.
void push(std::uint8_t code);
void pushExtended(std::uint8_t scanCode);
bool empty();
std::size_t queued();
void clear();
std::uint8_t pop();  // the program side: the next code (queue not empty)
// A key by name (Enter, Esc, Up, F1…F10, Ctrl+F2, Ctrl+A…Ctrl+Z, a single
// character…) pushed as its codes; false for an unknown name.
bool pushNamed(std::string_view name);
}  // namespace keyboard
