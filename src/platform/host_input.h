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

#include "platform/pc_keyboard.h"

namespace hostinput {

// --- keyboard ------------------------------------------------------------
//   pressPcKey(key, modifiers)  a key of the PC went down (or repeats) with
//                               modifiers held: the codes the BIOS gives for it
//                               (pc_keyboard.h) go in. For a Character nothing
//                               goes in: the host types its layout's character
//   typeCharacter(cp), typeText(utf8)
//                               characters typed (a layout's key, an input
//                               method, a paste): CP437 codes, or the plain
//                               forms of those code page 437 lacks (È as E')
//   pressKey, typeAhead … (codes) one keystroke as the BIOS holds it, as it
//                               stands (scripts, tests)
// The BIOS buffer holds KeyboardBufferKeys keystrokes, as a PC's did; a key
// pressed while it is full is lost. Type-ahead (a paste, a script's keys) is
// held apart without a bound and moved into the buffer as the program reads,
// so it is never lost; a host drops it when the user types meanwhile.
inline constexpr std::size_t KeyboardBufferKeys = 15;

enum class Into : std::uint8_t { Buffer, TypeAhead };
pckeys::Delivery pressPcKey(pckeys::Key key, unsigned modifiers, Into into = Into::Buffer);
// The same, and for a Character the layout's character (layoutCharacter) or
// else a US keyboard's typed: the keystrokes made.
std::size_t typePcKey(pckeys::Key key, unsigned modifiers, char32_t layoutCharacter, Into into);
std::size_t typeCharacter(char32_t codePoint, Into into = Into::Buffer);  // codes typed
std::size_t typeText(std::string_view utf8, Into into = Into::Buffer);

bool pressKey(std::uint8_t code);  // false when the buffer was full
bool pressExtendedKey(std::uint8_t scanCode);
void typeAhead(std::uint8_t code);
void typeAheadExtended(std::uint8_t scanCode);
// A key by name: a key of pc_keyboard.h with modifiers before it (Enter, Esc,
// Up, PgDn, F1…F12, Ctrl+F2, Ctrl+Left, Shift+Tab, Ctrl+A…Ctrl+Z, Alt+X …),
// or one character. Nothing for a name the PC's keys do not give a code for.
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
//   setMouseInstalled(on)       whether a pointing device (and so a driver) is
//                               there; off at power-on
//   moveMouse(dx, dy)           motion, in mickeys, into the driver's counters
//   reportMouseButtons(held)    the buttons held after a change (1 left, 2
//                               right, 4 middle), as the device reports it:
//                               the driver shows each change to the program's
//                               readings in turn (mouse.h)
//   setMouseButtons(held)       the buttons held, at once, whatever was
//                               reported before (scripts, tests)
//   mouseDriverReset()          the program has reset the driver since power-on
//                               (a host then reports the pointer, e.g. a
//                               terminal turns its mouse reporting on)
void setMouseInstalled(bool installed, int buttons = 3);
void moveMouse(int dxMickeys, int dyMickeys);
void reportMouseButtons(int held);
void setMouseButtons(int buttons);
bool mouseDriverReset();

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
