// A browser's key press -> the key code the PC's BIOS would have put in its
// buffer: ordinary keys as their CP437 code (an Italian keyboard's à è é ì ò ù
// as 133 138 130 141 149 151), extended keys as 0 then the scan code, with
// their Shift, Ctrl and Alt forms. Pure: the page asks it on every keydown, to
// know whether the key is the program's (and so kept from the browser).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace web {

// KeyboardEvent's modifier state, as the page passes it.
enum Modifier : unsigned {
    kShift = 1,
    kCtrl = 2,
    kAlt = 4,
    kAltGraph = 8,  // AltGr held (getModifierState("AltGraph"))
    kMeta = 16,     // the Windows or Command key: always the browser's
};

struct DosKey {
    bool extended = false;  // 0, then code as the scan code
    std::uint8_t code = 0;
    bool operator==(const DosKey&) const = default;
};

// key is KeyboardEvent.key (UTF-8), code is KeyboardEvent.code. Nothing for a
// key the PC has no code for: a lone modifier, a dead key, a character outside
// code page 437, Ctrl+Shift with a letter, anything with Meta.
std::optional<DosKey> dosKeyOf(std::string_view key, std::string_view code, unsigned modifiers);

// The packed form the page keeps: extended << 8 | code, or -1 for nothing.
int packDosKey(const std::optional<DosKey>& key);

}  // namespace web
