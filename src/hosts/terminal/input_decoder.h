// Terminal input bytes -> the PC's keys and the characters typed, and what a
// mouse driver would report.
//
// Pure: no I/O and no clock of its own. The host feeds every read with the
// time it was read; the decoder keeps partial sequences across reads.
//
//   feed(bytes, nowMs, out)  decode bytes; first lets pending input time out
//   expire(nowMs, out)       call when deadlineMs() has passed: a lone Esc
//                            becomes the Esc key, a broken sequence is dropped
//   deadlineMs()             when expire() next has something to do, if ever
//
// Keys come out as the PC's key and the modifiers held (xterm's modifier
// parameters, rxvt's forms, the control characters: 0x01 is Ctrl+A, 0x1E
// Ctrl+6), for the PC's keyboard table to decide what the BIOS gives
// (pc_keyboard.h); characters come out as typed, in Unicode. Alt with a key
// comes as Esc and what the key types, sent together (within AltKeyMs): Esc
// then a key typed after it are the Esc key and that key. A key with Ctrl or
// Alt that xterm reports whole (its modifyOtherKeys: CSI 27 ; modifiers ;
// character ~, or CSI character ; modifiers u) is that key of a US keyboard
// with them; with Shift alone it is the character typed. Mouse reports
// come out as the driver's button bits and motion in mickeys, 8 to a text row
// and 8 to a text column. The terminal's answers to the host's queries
// (terminal_probe.h) come out as replies, never as keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc_keyboard.h"

namespace term {

// One answer of the terminal to a query the host sent.
struct TerminalReply {
    enum class Kind : std::uint8_t {
        None,
        Attributes,      // CSI ? … c, the primary device attributes: text "63;1;4;…"
        Graphics,        // APC G … ST, the kitty graphics protocol: text "i=31;OK"
        CellPixels,      // CSI 6 ; height ; width t
        TextAreaPixels,  // CSI 4 ; height ; width t
        Version,         // DCS > | … ST, the terminal's name and version: text "XTerm(379)"
    };
    Kind kind = Kind::None;
    std::string text;
    int width = 0, height = 0;  // the pixel replies
    bool operator==(const TerminalReply&) const = default;
};

struct InputEvent {
    enum class Kind : std::uint8_t { Key, Text, Mouse, Reply };
    Kind kind = Kind::Key;
    pckeys::Key key = pckeys::Key::Esc;  // Key: the PC's key
    unsigned modifiers = 0;              // Key: pckeys::Modifier bits
    char32_t character = 0;              // Text: the character typed
    bool pasted = false;                 // Key, Text: part of a bracketed paste
    // Mouse only:
    int buttons = 0;          // held after this report: 1 left, 2 right, 4 middle
    int column = 0, row = 0;  // cell of the pointer, 1-based
    int dxMickeys = 0, dyMickeys = 0;
    TerminalReply reply{};  // Reply only

    bool operator==(const InputEvent&) const = default;
};

class InputDecoder {
  public:
    // How long an Esc may wait for the rest of a sequence.
    static constexpr int EscTimeoutMs = 50;
    // An Esc and a key read within this time were sent together: Alt with the
    // key. No one types two keys as fast; a terminal's write split in two
    // reads arrives within it.
    static constexpr int AltKeyMs = 5;
    // A paste that stops arriving for this long is taken as ended.
    static constexpr int PasteTimeoutMs = 1000;
    // Longest control sequence kept; a longer one is garbage and dropped.
    static constexpr std::size_t MaxSequence = 64;
    // A reply string (APC or DCS) must end within this time and length, or it
    // is dropped; an introducer with nothing after it was Esc and a key.
    static constexpr int StringTimeoutMs = 500;
    static constexpr std::size_t MaxString = 256;
    static constexpr int MickeysPerCell = 8;

    void feed(std::string_view bytes, std::int64_t nowMs, std::vector<InputEvent>& out);
    void expire(std::int64_t nowMs, std::vector<InputEvent>& out);
    std::optional<std::int64_t> deadlineMs() const;

    // Forget the pointer's last cell (mouse reporting was switched off), so the
    // next report gives no motion.
    void resetMouse();

  private:
    enum class State : std::uint8_t {
        Ground,
        Escape,       // ESC seen
        Csi,          // ESC [ ...
        CsiLinuxF,    // ESC [ [  (Linux console F1-F5)
        Ss3,          // ESC O ...
        X10Mouse,     // ESC [ M and three raw bytes
        PasteEscape,  // ESC inside a paste: maybe the end marker
        ApcString,    // ESC _ … up to ST
        DcsString,    // ESC P … up to ST
        StringEscape  // ESC inside a string: ST, or the string broken off
    };

    static bool isString(State state) {
        return state == State::ApcString || state == State::DcsString ||
               state == State::StringEscape;
    }
    void byte(unsigned char b, std::int64_t nowMs, std::vector<InputEvent>& out);
    void decodeByte(unsigned char b, std::int64_t nowMs, std::vector<InputEvent>& out);
    void ground(unsigned char b, std::int64_t nowMs, std::vector<InputEvent>& out);
    void text(unsigned char b, std::int64_t nowMs, std::vector<InputEvent>& out);
    void pasteByte(unsigned char b, std::int64_t nowMs, std::vector<InputEvent>& out);
    void altKey(unsigned char b, std::int64_t nowMs, std::vector<InputEvent>& out);
    void introducerAlone(unsigned char b, std::int64_t nowMs, std::vector<InputEvent>& out);
    void finishCsi(unsigned char final, std::vector<InputEvent>& out);
    void reportedKey(int character, int modifierParameter, std::vector<InputEvent>& out);
    void finishSs3(unsigned char final, std::vector<InputEvent>& out);
    void stringByte(unsigned char b, std::int64_t nowMs, std::vector<InputEvent>& out);
    void finishString(std::vector<InputEvent>& out);
    void mouseReport(int cb, int column, int row, bool release, std::vector<InputEvent>& out);
    void startSequence(State state, std::int64_t nowMs);

    State state_ = State::Ground;
    std::string seq_;  // bytes of the sequence after its introducer
    std::int64_t seqStartMs_ = 0;
    State stringState_ = State::ApcString;  // the string an ESC inside it belongs to
    bool stringTooLong_ = false;
    // The byte after ESC that began the sequence came with it: if nothing
    // follows, the two were Alt with a key ("[", "O", "_" or "P").
    bool introducerWithEsc_ = false;

    // A UTF-8 character in progress.
    char32_t utf8Code_ = 0;
    int utf8Left_ = 0;
    char32_t utf8Min_ = 0;
    std::int64_t utf8StartMs_ = 0;
    bool altNextCharacter_ = false;  // the character beginning now was typed with Alt
    bool utf8WithAlt_ = false;       // the character in progress was

    bool pasting_ = false;
    bool pasteLastWasCr_ = false;
    std::int64_t lastByteMs_ = 0;

    int mouseButtons_ = 0;
    int mouseColumn_ = 0, mouseRow_ = 0;  // 0: not known
};

// Events as the key codes a DOS program would read (extended keys as 0 and
// the scan code, characters as their CP437 codes or plain forms); mouse
// events are left out. For tests and tracing.
std::vector<std::uint8_t> keyCodes(const std::vector<InputEvent>& events);

}  // namespace term
