// The hosts' side of the PC: what a host (a terminal, a window, the script
// runner) uses to feed the devices and to take their output. Only hosts (and
// tests, which act as hosts) include this; the program reaches the devices
// through their own calls (keyboard.h, mouse.h, gameport.h, speaker.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

namespace hostinput {

// --- keyboard ------------------------------------------------------------
// The BIOS buffer holds kKeyboardBufferKeys keystrokes, as a PC's did; a key
// pressed while it is full is lost. Type-ahead (a paste, a script's keys) is
// held apart without a bound and moved into the buffer as the program reads,
// so it is never lost; a host drops it when the user types meanwhile.
inline constexpr std::size_t kKeyboardBufferKeys = 15;

bool pressKey(std::uint8_t code);  // false when the buffer was full
bool pressExtendedKey(std::uint8_t scanCode);
void typeAhead(std::uint8_t code);
void typeAheadExtended(std::uint8_t scanCode);
// A key by name: Enter, Esc, Tab, Backspace, Space, Up, Down, Left, Right,
// Home, End, PgUp, PgDn, Ins, Del, F1…F12, Ctrl+F2, Ctrl+Left, Ctrl+Right,
// Ctrl+Home, Ctrl+End, Ctrl+PgUp, Shift+Tab, Ctrl+A…Ctrl+Z, or one character.
struct NamedKey {
    bool extended;      // 0, then code as the scan code
    std::uint8_t code;  // the CP437 code of an ordinary key
};
std::optional<NamedKey> keyNamed(std::string_view name);
// That key as type-ahead; false for an unknown name.
bool typeAheadNamed(std::string_view name);
std::size_t typeAheadKeys();
// Keystrokes in the buffer and the type-ahead together.
std::size_t keysWaiting();
// Drops the last keys of the type-ahead (all of it when it holds fewer).
void dropTypeAhead(std::size_t lastKeys = SIZE_MAX);
// No keystroke is waiting anywhere: buffer, type-ahead, or the second code
// of an extended key half read.
bool keyboardIdle();
void clearKeyboard();

// --- mouse -----------------------------------------------------------------
// Whether a pointing device (and so a driver) is there; off at power-on.
void setMouseInstalled(bool installed, int buttons = 3);
void moveMouse(int dxMickeys, int dyMickeys);
void setMouseButtons(int buttons);  // 1 left, 2 right, 4 middle
// The program has reset the driver since power-on (a host then reports the
// pointer, e.g. a terminal turns its mouse reporting on).
bool mouseDriverReset();
// How many times the program has read the buttons (driver function 3): a
// host that holds button changes back gives the next one only after the
// program has seen the last.
long mouseStatusReads();

// --- game port -------------------------------------------------------------
// Sets or clears the game adapter bit of the equipment word.
void setGameAdapter(bool installed);
void connectStick(int stick, bool connected);    // stick 1 or 2
void setStickPosition(int stick, int x, int y);  // 0-255 each, 128 the centre
void setStickButtons(int buttons);               // bit n: button n (0-3) held

// --- speaker ---------------------------------------------------------------
int speakerHz();  // the frequency sounding now, 0 when silent

struct Tone {
    std::int64_t startMs;
    int hz;
    std::int64_t lengthMs;  // -1 while still sounding
};
// Keeps a log of the tones (start, frequency, length) for hosts that read it,
// at most maxTones of them (the oldest go first); 0 keeps none, as at power-on.
void recordTones(std::size_t maxTones);
const std::deque<Tone>& toneLog();

}  // namespace hostinput
