#include "hosts/terminal/input_decoder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/pc_keyboard.h"

namespace term {
namespace {

constexpr unsigned char Esc = 0x1B;

using pckeys::Key;

InputEvent keyEvent(Key key, unsigned modifiers = 0) {
    InputEvent e{InputEvent::Kind::Key};
    e.key = key;
    e.modifiers = modifiers;
    return e;
}
InputEvent textEvent(char32_t character) {
    InputEvent e{InputEvent::Kind::Text};
    e.character = character;
    return e;
}
InputEvent replyEvent(TerminalReply::Kind kind, std::string text) {
    InputEvent e{InputEvent::Kind::Reply};
    e.reply.kind = kind;
    e.reply.text = std::move(text);
    return e;
}

// The modifier parameter of xterm's sequences, 1 + the bits of Shift (1), Alt
// (2), Ctrl (4) and Meta (8), as the PC's modifiers; nothing with Meta, which
// the PC has not.
std::optional<unsigned> modifiersOf(int parameter) {
    if (parameter <= 1) return 0u;
    const int bits = parameter - 1;
    if (bits > 7) return std::nullopt;
    return ((bits & 1) ? pckeys::Shift : 0u) | ((bits & 2) ? pckeys::Alt : 0u) |
           ((bits & 4) ? pckeys::Ctrl : 0u);
}
constexpr int NoModifier = 1;

// The final letter of the cursor keys and F1-F4 (CSI and SS3), E the keypad's 5.
std::optional<Key> letterKey(unsigned char final) {
    switch (final) {
        case 'A':
            return Key::Up;
        case 'B':
            return Key::Down;
        case 'C':
            return Key::Right;
        case 'D':
            return Key::Left;
        case 'E':
            return Key::Kp5;
        case 'H':
            return Key::Home;
        case 'F':
            return Key::End;
        case 'P':
            return Key::F1;
        case 'Q':
            return Key::F2;
        case 'R':
            return Key::F3;
        case 'S':
            return Key::F4;
        default:
            return std::nullopt;
    }
}

// rxvt's cursor keys with Shift (CSI) or Ctrl (SS3): the letter in lower case.
std::optional<Key> rxvtArrowKey(unsigned char final) {
    if (final < 'a' || final > 'd') return std::nullopt;
    return letterKey(static_cast<unsigned char>(final - 'a' + 'A'));
}

// CSI n ~ keys (vt220 numbering; 1/4 and 7/8 are the two common Home/End forms).
std::optional<Key> tildeKey(int number) {
    switch (number) {
        case 1:
        case 7:
            return Key::Home;
        case 2:
            return Key::Ins;
        case 3:
            return Key::Del;
        case 4:
        case 8:
            return Key::End;
        case 5:
            return Key::PgUp;
        case 6:
            return Key::PgDn;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return pckeys::functionKey(number - 10);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return pckeys::functionKey(number - 11);
        case 23:
            return Key::F11;
        case 24:
            return Key::F12;
        default:
            return std::nullopt;
    }
}

// A control character typed: the key and Ctrl that make it (Tab, Enter and
// Backspace are keys of their own).
InputEvent controlKey(unsigned char b) {
    switch (b) {
        case 0:
            return keyEvent(Key::Space, pckeys::Ctrl);
        case 0x08:
        case 0x7F:
            return keyEvent(Key::Backspace);
        case '\t':
            return keyEvent(Key::Tab);
        case '\r':
            return keyEvent(Key::Enter);
        case 0x1C:
            return keyEvent(Key::Backslash, pckeys::Ctrl);
        case 0x1D:
            return keyEvent(Key::BracketRight, pckeys::Ctrl);
        case 0x1E:
            return keyEvent(Key::Digit6, pckeys::Ctrl);
        case 0x1F:
            return keyEvent(Key::Minus, pckeys::Ctrl);
        default:  // 1-26: Ctrl with a letter
            return keyEvent(pckeys::letterKey(static_cast<char>('A' + b - 1)), pckeys::Ctrl);
    }
}

// Parameters "a;b;c" as numbers (an empty one is 0); nothing when a byte is
// not a digit or ';', or a number is absurdly long.
std::optional<std::vector<int>> parseParameters(std::string_view text) {
    std::vector<int> values{0};
    for (char c : text) {
        if (c == ';') {
            values.push_back(0);
        } else if (c >= '0' && c <= '9') {
            if (values.back() > 99999) return std::nullopt;
            values.back() = values.back() * 10 + (c - '0');
        } else {
            return std::nullopt;
        }
    }
    return values;
}

bool isParameterByte(unsigned char b) {
    return b >= 0x30 && b <= 0x3F;
}
bool isIntermediateByte(unsigned char b) {
    return b >= 0x20 && b <= 0x2F && b != '$';  // rxvt ends Shift keys with '$'
}
bool isFinalByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || b == '$';
}

}  // namespace

void InputDecoder::feed(std::string_view bytes, std::int64_t nowMs, std::vector<InputEvent>& out) {
    expire(nowMs, out);
    lastByteMs_ = nowMs;
    for (char c : bytes) byte(static_cast<unsigned char>(c), nowMs, out);
}

void InputDecoder::expire(std::int64_t nowMs, std::vector<InputEvent>& out) {
    if (pasting_) {
        if (nowMs - lastByteMs_ >= PasteTimeoutMs) {
            pasting_ = false;
            state_ = State::Ground;
            seq_.clear();
            utf8Left_ = 0;
        }
        return;
    }
    if (isString(state_)) {
        if (nowMs - seqStartMs_ < StringTimeoutMs) return;
        // A string that never ended: a reply cut short, dropped; or only its
        // introducer came, which was Alt with a key, or Esc and a key.
        if (state_ != State::StringEscape && seq_.empty()) {
            introducerAlone(state_ == State::ApcString ? '_' : 'P', nowMs, out);
        }
        state_ = State::Ground;
        seq_.clear();
        return;
    }
    if (state_ != State::Ground && nowMs - seqStartMs_ >= EscTimeoutMs) {
        // Nothing followed in time: a lone Esc is the Esc key; an Esc followed
        // by just '[' or 'O' is Alt with that key, or Esc and a key typed.
        if (state_ == State::Escape) {
            out.push_back(keyEvent(Key::Esc));
        } else if ((state_ == State::Csi || state_ == State::Ss3) && seq_.empty()) {
            introducerAlone(state_ == State::Csi ? '[' : 'O', nowMs, out);
        }
        state_ = State::Ground;
        seq_.clear();
    }
    if (utf8Left_ > 0 && nowMs - utf8StartMs_ >= EscTimeoutMs) utf8Left_ = 0;
}

std::optional<std::int64_t> InputDecoder::deadlineMs() const {
    if (pasting_) return lastByteMs_ + PasteTimeoutMs;
    std::optional<std::int64_t> deadline;
    if (isString(state_)) {
        deadline = seqStartMs_ + StringTimeoutMs;
    } else if (state_ != State::Ground) {
        deadline = seqStartMs_ + EscTimeoutMs;
    }
    if (utf8Left_ > 0) {
        const std::int64_t d = utf8StartMs_ + EscTimeoutMs;
        deadline = deadline ? std::min(*deadline, d) : d;
    }
    return deadline;
}

void InputDecoder::resetMouse() {
    mouseColumn_ = mouseRow_ = 0;
    mouseButtons_ = 0;
}

void InputDecoder::startSequence(State state, std::int64_t nowMs) {
    state_ = state;
    seq_.clear();
    seqStartMs_ = nowMs;
}

// Keys that come out of a paste are marked, so the host can hold them apart.
void InputDecoder::byte(unsigned char b, std::int64_t nowMs, std::vector<InputEvent>& out) {
    const bool pasting = pasting_;
    const std::size_t first = out.size();
    decodeByte(b, nowMs, out);
    if (!pasting) return;
    for (std::size_t i = first; i < out.size(); ++i) out[i].pasted = true;
}

void InputDecoder::decodeByte(unsigned char b, std::int64_t nowMs, std::vector<InputEvent>& out) {
    switch (state_) {
        case State::Ground:
            pasting_ ? pasteByte(b, nowMs, out) : ground(b, nowMs, out);
            return;

        case State::Escape: {
            const bool withEsc = nowMs - seqStartMs_ <= AltKeyMs;
            if (b == '[' || b == 'O') {
                startSequence(b == '[' ? State::Csi : State::Ss3, seqStartMs_);
                introducerWithEsc_ = withEsc;
            } else if (b == '_' || b == 'P') {
                startSequence(b == '_' ? State::ApcString : State::DcsString, seqStartMs_);
                stringState_ = state_;
                stringTooLong_ = false;
                introducerWithEsc_ = withEsc;
            } else if (withEsc && b != Esc) {
                state_ = State::Ground;
                altKey(b, nowMs, out);
            } else {
                // Esc, then a key typed after it (Esc twice is two Escs, also
                // quickly: Alt+Esc gave the PC nothing): the Esc key, then the key.
                out.push_back(keyEvent(Key::Esc));
                state_ = State::Ground;
                ground(b, nowMs, out);
            }
            return;
        }

        case State::Csi:
            if (seq_.empty() && b == '[') {
                state_ = State::CsiLinuxF;
            } else if (seq_.empty() && b == 'M') {
                state_ = State::X10Mouse;
            } else if (isParameterByte(b) || isIntermediateByte(b)) {
                if (seq_.size() < MaxSequence) {
                    seq_.push_back(static_cast<char>(b));
                } else {
                    seq_.assign(MaxSequence + 1, '#');  // too long: dropped at its end
                }
            } else if (isFinalByte(b)) {
                state_ = State::Ground;
                finishCsi(b, out);
                seq_.clear();
            } else {
                state_ = State::Ground;  // broken off: drop it, the byte starts afresh
                seq_.clear();
                byte(b, nowMs, out);
            }
            return;

        case State::CsiLinuxF:
            state_ = State::Ground;
            if (b >= 'A' && b <= 'E') {
                out.push_back(keyEvent(pckeys::functionKey(1 + (b - 'A'))));
            } else if (!isFinalByte(b)) {
                byte(b, nowMs, out);
            }
            return;

        case State::X10Mouse:
            seq_.push_back(static_cast<char>(b));
            if (seq_.size() == 3) {
                state_ = State::Ground;
                const int cb = static_cast<unsigned char>(seq_[0]) - 32;
                const int column = static_cast<unsigned char>(seq_[1]) - 32;
                const int row = static_cast<unsigned char>(seq_[2]) - 32;
                seq_.clear();
                if (cb >= 0) mouseReport(cb, column, row, false, out);
            }
            return;

        case State::Ss3:
            if (isParameterByte(b) && seq_.size() < 4) {
                seq_.push_back(static_cast<char>(b));
            } else if (isFinalByte(b)) {
                state_ = State::Ground;
                finishSs3(b, out);
                seq_.clear();
            } else {
                state_ = State::Ground;
                seq_.clear();
                if (!isParameterByte(b)) byte(b, nowMs, out);
            }
            return;

        case State::ApcString:
        case State::DcsString:
        case State::StringEscape:
            stringByte(b, nowMs, out);
            return;

        case State::PasteEscape: {
            static constexpr std::string_view PasteEnd = "[201~";
            seq_.push_back(static_cast<char>(b));
            if (PasteEnd.substr(0, seq_.size()) == seq_) {
                if (seq_.size() == PasteEnd.size()) {
                    pasting_ = false;
                    state_ = State::Ground;
                    seq_.clear();
                }
                return;
            }
            // Not the end marker: the Esc is dropped, the rest is pasted text.
            const std::string rest = seq_;
            seq_.clear();
            state_ = State::Ground;
            for (char c : rest) byte(static_cast<unsigned char>(c), nowMs, out);
            return;
        }
    }
}

// Alt with the key that types b, which came with an Esc: a terminal sends Alt
// with a key so. Ctrl+Alt with a letter comes as Esc and its control
// character, and is Alt with the letter to the PC. A character of no US key
// (Alt with an Italian keyboard's à) is a key the PC gave nothing with Alt.
void InputDecoder::altKey(unsigned char b, std::int64_t nowMs, std::vector<InputEvent>& out) {
    if (b < 0x20 || b == 0x7F) {
        InputEvent e = controlKey(b);
        e.modifiers |= pckeys::Alt;
        out.push_back(e);
    } else if (b < 0x80) {
        if (const std::optional<pckeys::UsKey> k = pckeys::usKeyOf(static_cast<char>(b))) {
            out.push_back(keyEvent(k->key, pckeys::Alt | (k->shifted ? pckeys::Shift : 0u)));
        }
    } else {
        altNextCharacter_ = true;
        ground(b, nowMs, out);
        altNextCharacter_ = false;
    }
}

// ESC and a byte that may begin a sequence, and nothing after them in time.
void InputDecoder::introducerAlone(unsigned char b, std::int64_t nowMs,
                                   std::vector<InputEvent>& out) {
    if (introducerWithEsc_) {
        altKey(b, nowMs, out);
        return;
    }
    out.push_back(keyEvent(Key::Esc));
    out.push_back(textEvent(b));
}

void InputDecoder::ground(unsigned char b, std::int64_t nowMs, std::vector<InputEvent>& out) {
    if (utf8Left_ > 0 && (b & 0xC0) != 0x80) utf8Left_ = 0;  // broken character: dropped
    if (b == Esc) {
        startSequence(State::Escape, nowMs);
    } else if (b < 0x20 || b == 0x7F) {
        out.push_back(controlKey(b));
    } else if (b < 0x80) {
        out.push_back(textEvent(b));
    } else {
        text(b, nowMs, out);
    }
}

// A byte of a UTF-8 character (b >= 0x80). Overlong forms, C1 controls and
// stray continuation bytes are dropped.
void InputDecoder::text(unsigned char b, std::int64_t nowMs, std::vector<InputEvent>& out) {
    if ((b & 0xC0) == 0x80) {
        if (utf8Left_ == 0) return;
        utf8Code_ = (utf8Code_ << 6) | (b & 0x3F);
        if (--utf8Left_ > 0) return;
        if (utf8Code_ < utf8Min_ || utf8Code_ > 0x10FFFF) return;
        if (utf8Code_ < 0xA0) return;  // controls (C1) are no characters
        if (utf8WithAlt_) return;
        out.push_back(textEvent(utf8Code_));
        return;
    }
    utf8StartMs_ = nowMs;
    utf8WithAlt_ = altNextCharacter_;
    if ((b & 0xE0) == 0xC0) {
        utf8Code_ = b & 0x1F, utf8Left_ = 1, utf8Min_ = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        utf8Code_ = b & 0x0F, utf8Left_ = 2, utf8Min_ = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        utf8Code_ = b & 0x07, utf8Left_ = 3, utf8Min_ = 0x10000;
    } else {
        utf8Left_ = 0;
    }
}

// Pasted text arrives as typed characters: line ends as Enter, tabs as Tab,
// other control characters dropped.
void InputDecoder::pasteByte(unsigned char b, std::int64_t nowMs, std::vector<InputEvent>& out) {
    const bool afterCr = pasteLastWasCr_;
    pasteLastWasCr_ = b == '\r';
    if (utf8Left_ > 0 && (b & 0xC0) != 0x80) utf8Left_ = 0;
    if (b == Esc) {
        state_ = State::PasteEscape;
        seq_.clear();
    } else if (b == '\r') {
        out.push_back(keyEvent(Key::Enter));
    } else if (b == '\n') {
        if (!afterCr) out.push_back(keyEvent(Key::Enter));
    } else if (b == '\t') {
        out.push_back(keyEvent(Key::Tab));
    } else if (b < 0x20 || b == 0x7F) {
        // dropped
    } else if (b < 0x80) {
        out.push_back(textEvent(b));
    } else {
        text(b, nowMs, out);
    }
}

void InputDecoder::finishCsi(unsigned char final, std::vector<InputEvent>& out) {
    if (!seq_.empty() && seq_[0] == '<') {
        // SGR mouse report: CSI < button ; column ; row M (m on release)
        if (final != 'M' && final != 'm') return;
        const auto p = parseParameters(std::string_view(seq_).substr(1));
        if (!p || p->size() != 3) return;
        mouseReport((*p)[0], (*p)[1], (*p)[2], final == 'm', out);
        return;
    }
    if (!seq_.empty() && seq_[0] == '?') {
        // The primary device attributes; every other private form is dropped.
        if (final == 'c' && parseParameters(std::string_view(seq_).substr(1))) {
            out.push_back(replyEvent(TerminalReply::Kind::Attributes, seq_.substr(1)));
        }
        return;
    }
    const auto params = parseParameters(seq_);
    if (params && params->size() == 3 && final == 't' && ((*params)[0] == 4 || (*params)[0] == 6)) {
        InputEvent e = replyEvent((*params)[0] == 6 ? TerminalReply::Kind::CellPixels
                                                    : TerminalReply::Kind::TextAreaPixels,
                                  {});
        e.reply.height = (*params)[1];
        e.reply.width = (*params)[2];
        out.push_back(e);
        return;
    }
    if (params && final == '~' && params->size() == 3 && (*params)[0] == 27) {
        reportedKey((*params)[2], (*params)[1], out);
        return;
    }
    if (params && final == 'u' && params->size() <= 2) {
        reportedKey((*params)[0], params->size() == 2 ? (*params)[1] : NoModifier, out);
        return;
    }
    if (!params || params->size() > 2) return;  // unknown forms
    const int first = (*params)[0];
    const int modifier = params->size() == 2 ? (*params)[1] : NoModifier;

    const std::optional<unsigned> modifiers = modifiersOf(modifier);
    if (!modifiers) return;
    std::optional<Key> key;
    unsigned held = *modifiers;
    switch (final) {
        case '~':
            if (first == 200 && modifier == NoModifier) {
                pasting_ = true;
                pasteLastWasCr_ = false;
                return;
            }
            key = tildeKey(first);
            break;
        // rxvt: the vt220 numbers ended by Ctrl, Shift, or both
        case '^':
        case '$':
        case '@':
            if (params->size() != 1) return;
            key = tildeKey(first);
            held = final == '^'   ? pckeys::Ctrl
                   : final == '$' ? pckeys::Shift
                                  : pckeys::Ctrl | pckeys::Shift;
            break;
        case 'Z':
            if (first <= 1) key = Key::Tab, held |= pckeys::Shift;
            break;
        default:
            if (first > 1) return;
            key = letterKey(final);
            if (!key && params->size() == 1 && (key = rxvtArrowKey(final))) held = pckeys::Shift;
            break;
    }
    if (key) out.push_back(keyEvent(*key, held));
}

// A key xterm reports whole (modifyOtherKeys): the character it types, with
// the modifiers held. With Ctrl or Alt it is that character's key of a US
// keyboard (Ctrl+2 is "2" with Ctrl, Ctrl+@ "@" with Ctrl and Shift), as the
// terminal cannot say which key it was; with Shift alone, the character.
void InputDecoder::reportedKey(int character, int modifierParameter, std::vector<InputEvent>& out) {
    const std::optional<unsigned> modifiers = modifiersOf(modifierParameter);
    if (!modifiers || character <= 0) return;
    if (character == Esc) {
        out.push_back(keyEvent(Key::Esc, *modifiers));
    } else if (character < 0x20 || character == 0x7F) {
        InputEvent e = controlKey(static_cast<unsigned char>(character));
        e.modifiers |= *modifiers;
        out.push_back(e);
    } else if ((*modifiers & (pckeys::Ctrl | pckeys::Alt)) == 0) {
        const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
        if (character < 0x7F || (character >= 0xA0 && character <= 0x10FFFF && !surrogate)) {
            out.push_back(textEvent(static_cast<char32_t>(character)));
        }
    } else if (character < 0x7F) {
        if (const std::optional<pckeys::UsKey> k = pckeys::usKeyOf(static_cast<char>(character))) {
            out.push_back(keyEvent(k->key, *modifiers | (k->shifted ? pckeys::Shift : 0u)));
        }
    }
}

// The body of an APC or DCS string, up to ST (ESC \). An ESC that is not
// followed by '\' breaks the string off and starts a sequence of its own.
void InputDecoder::stringByte(unsigned char b, std::int64_t nowMs, std::vector<InputEvent>& out) {
    if (state_ == State::StringEscape) {
        if (b == '\\') {
            state_ = State::Ground;
            finishString(out);
            seq_.clear();
            return;
        }
        seq_.clear();
        startSequence(State::Escape, nowMs);
        byte(b, nowMs, out);
        return;
    }
    if (b == Esc) {
        stringState_ = state_;
        state_ = State::StringEscape;
        return;
    }
    if (b == 0x18 || b == 0x1A) {  // CAN, SUB: the string is abandoned
        state_ = State::Ground;
        seq_.clear();
        return;
    }
    if (seq_.size() < MaxString) {
        seq_.push_back(static_cast<char>(b));
    } else {
        stringTooLong_ = true;
    }
}

void InputDecoder::finishString(std::vector<InputEvent>& out) {
    if (stringTooLong_) return;
    const std::string_view body = seq_;
    if (stringState_ == State::ApcString && body.substr(0, 1) == "G") {
        out.push_back(replyEvent(TerminalReply::Kind::Graphics, std::string(body.substr(1))));
    } else if (stringState_ == State::DcsString && body.substr(0, 2) == ">|") {
        out.push_back(replyEvent(TerminalReply::Kind::Version, std::string(body.substr(2))));
    }
}

void InputDecoder::finishSs3(unsigned char final, std::vector<InputEvent>& out) {
    int modifier = NoModifier;
    if (!seq_.empty()) {
        const auto p = parseParameters(seq_);
        if (!p || p->size() != 1) return;
        modifier = (*p)[0];
    }
    if (modifier == NoModifier) {
        if (const auto key = rxvtArrowKey(final)) {  // rxvt's Ctrl+arrows
            out.push_back(keyEvent(*key, pckeys::Ctrl));
            return;
        }
        // Keypad in application mode: its digits and signs, and its Enter.
        static constexpr std::string_view Keypad = "*+,-./0123456789";
        if (final == 'M') {
            out.push_back(keyEvent(Key::KpEnter));
            return;
        }
        if (final >= 'j' && final <= 'y') {
            out.push_back(textEvent(static_cast<unsigned char>(Keypad[final - 'j'])));
            return;
        }
        if (final == 'X') {
            out.push_back(textEvent(U'='));
            return;
        }
    }
    const std::optional<unsigned> modifiers = modifiersOf(modifier);
    const std::optional<Key> key = letterKey(final);
    if (key && modifiers) out.push_back(keyEvent(*key, *modifiers));
}

void InputDecoder::mouseReport(int cb, int column, int row, bool release,
                               std::vector<InputEvent>& out) {
    if (column < 1 || row < 1) return;
    if (cb & (64 | 128)) return;  // wheel and extra buttons: the driver has none
    static constexpr std::array<int, 4> Bit = {1, 4, 2, 0};  // left, middle, right, none
    const int bit = Bit[cb & 3];
    int buttons = mouseButtons_;
    if (release) {
        buttons = bit ? buttons & ~bit : 0;
    } else if (bit == 0) {
        buttons = 0;  // motion with no button held (or an X10 release)
    } else {
        buttons |= bit;  // a press, or motion with that button held
    }
    const int dx = mouseColumn_ ? (column - mouseColumn_) * MickeysPerCell : 0;
    const int dy = mouseRow_ ? (row - mouseRow_) * MickeysPerCell : 0;
    mouseColumn_ = column;
    mouseRow_ = row;
    if (buttons == mouseButtons_ && dx == 0 && dy == 0) return;
    mouseButtons_ = buttons;
    InputEvent e{InputEvent::Kind::Mouse};
    e.buttons = buttons;
    e.column = column;
    e.row = row;
    e.dxMickeys = dx;
    e.dyMickeys = dy;
    out.push_back(e);
}

std::vector<std::uint8_t> keyCodes(const std::vector<InputEvent>& events) {
    std::vector<std::uint8_t> codes;
    for (const InputEvent& e : events) {
        std::string typed;
        if (e.kind == InputEvent::Kind::Text) typed = pckeys::typedCodes(e.character);
        if (e.kind == InputEvent::Kind::Key) typed = pckeys::codesOf(e.key, e.modifiers);
        codes.insert(codes.end(), typed.begin(), typed.end());
    }
    return codes;
}

}  // namespace term
