/*
 * Queues keystrokes between the hosts that feed them and the program that reads them. Host calls
 * pass through put into either the bounded buffer or the unbounded type-ahead; keyPressed and
 * readKey take from the buffer alone, with refill moving type-ahead over in order. Both sides
 * share these queues and the half-read state of an extended key.
 */
#include "platform/keyboard.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <utility>

#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/host_input.h"
#include "platform/pc_keyboard.h"
#include "platform/power_on.h"

namespace {

// One keystroke as the BIOS buffer holds it: an ordinary key's code, or an
// extended key's scan code (read as 0, then the scan code).
struct Keystroke {
    bool extended;
    std::uint8_t code;
};

std::deque<Keystroke> buffer;     // at most KeyboardBufferKeys
std::deque<Keystroke> typeAhead;  // held for the buffer, without a bound
bool secondCodeWaiting = false;   // an extended key's 0 was read, its scan code not yet
std::uint8_t secondCode = 0;

// The type-ahead moves into the buffer as room appears.
void refill() {
    while (!typeAhead.empty() && buffer.size() < hostinput::KeyboardBufferKeys) {
        buffer.push_back(typeAhead.front());
        typeAhead.pop_front();
    }
}

// Refilling first keeps the order: older type-ahead takes the free places before the new key. With
// 14 keys buffered and one held as type-ahead, refill makes 15 and the new key is refused. The
// input is noted even then, so platform::pump does not sleep over it.
bool press(Keystroke k) {
    platform::noteInput();
    refill();
    if (buffer.size() >= hostinput::KeyboardBufferKeys) return false;
    buffer.push_back(k);
    return true;
}

// Counts the type-ahead too, so the answer holds before refill has run.
bool anyWaiting() {
    return secondCodeWaiting || !buffer.empty() || !typeAhead.empty();
}

}  // namespace

namespace hostinput {

namespace {
bool put(Keystroke k, Into into) {
    if (into == Into::Buffer) return press(k);
    platform::noteInput();
    ::typeAhead.push_back(k);
    return true;
}
}  // namespace

bool pressKey(std::uint8_t code) {
    return put({false, code}, Into::Buffer);
}
bool pressExtendedKey(std::uint8_t scanCode) {
    return put({true, scanCode}, Into::Buffer);
}
void typeAhead(std::uint8_t code) {
    put({false, code}, Into::TypeAhead);
}
void typeAheadExtended(std::uint8_t scanCode) {
    put({true, scanCode}, Into::TypeAhead);
}

pckeys::Delivery pressPcKey(pckeys::Key key, unsigned modifiers, Into into) {
    const pckeys::Delivery d = pckeys::deliveryOf(key, modifiers);
    using Kind = pckeys::Delivery::Kind;
    if (d.kind == Kind::Code || d.kind == Kind::Extended)
        put({d.kind == Kind::Extended, d.code}, into);
    return d;
}

// The result counts keystrokes made, including one a full buffer refused. A layoutCharacter of 0
// falls back to the code from deliveryOf.
std::size_t typePcKey(pckeys::Key key, unsigned modifiers, char32_t layoutCharacter, Into into) {
    const pckeys::Delivery d = pressPcKey(key, modifiers, into);
    if (d.kind == pckeys::Delivery::Kind::Character)
        return typeCharacter(layoutCharacter ? layoutCharacter : d.code, into);
    return d.kind == pckeys::Delivery::Kind::Nothing ? 0 : 1;
}

std::size_t typeCharacter(char32_t codePoint, Into into) {
    const std::string codes = pckeys::typedCodes(codePoint);
    for (const char c : codes) put({false, static_cast<std::uint8_t>(c)}, into);
    return codes.size();
}

std::size_t typeText(std::string_view utf8, Into into) {
    std::size_t typed = 0;
    // The loop has no step of its own: decodeUtf8 moves i past what it read. Malformed input is
    // skipped and not counted.
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = cp437::decodeUtf8(utf8, i);
        if (cp != cp437::Malformed) typed += typeCharacter(cp, into);
    }
    return typed;
}

// A name is a key's, with modifiers before it ("Ctrl+Left", "Shift+F1",
// "Alt+X"), or one character, typed as it stands.
std::optional<NamedKey> keyNamed(std::string_view name) {
    if (name.size() == 1) return NamedKey{false, static_cast<std::uint8_t>(name[0])};
    static constexpr std::array<std::pair<std::string_view, unsigned>, 3> Prefixes = {{
        {"Ctrl+", pckeys::Ctrl},
        {"Shift+", pckeys::Shift},
        {"Alt+", pckeys::Alt},
    }};
    unsigned modifiers = 0;
    // Passes repeat until none strips a prefix, so the order is free: "Shift+Ctrl+F2" loses
    // "Shift+" in the first pass and "Ctrl+" in the second. A prefix with nothing after it stays
    // in the name.
    for (bool more = true; more;) {
        more = false;
        for (const auto& [prefix, modifier] : Prefixes) {
            if (name.size() > prefix.size() && name.starts_with(prefix)) {
                modifiers |= modifier;
                name.remove_prefix(prefix.size());
                more = true;
            }
        }
    }
    const std::optional<pckeys::Key> key = pckeys::keyNamed(name);
    if (!key) return std::nullopt;
    const pckeys::Delivery d = pckeys::deliveryOf(*key, modifiers);
    if (d.kind == pckeys::Delivery::Kind::Nothing) return std::nullopt;
    return NamedKey{d.kind == pckeys::Delivery::Kind::Extended, d.code};
}

bool typeAheadNamed(std::string_view name) {
    const std::optional<NamedKey> k = keyNamed(name);
    if (!k) return false;
    k->extended ? typeAheadExtended(k->code) : typeAhead(k->code);
    return true;
}

std::size_t typeAheadKeys() {
    // The leading :: picks the queue; plain typeAhead in this namespace is the function.
    return ::typeAhead.size();
}
std::size_t keysWaiting() {
    return buffer.size() + ::typeAhead.size();
}
// Keys already moved into the buffer stay there.
void dropTypeAhead(std::size_t lastKeys) {
    ::typeAhead.resize(::typeAhead.size() - std::min(lastKeys, ::typeAhead.size()));
}
bool keyboardIdle() {
    return !anyWaiting();
}
void clearKeyboard() {
    buffer.clear();
    ::typeAhead.clear();
    // Otherwise the next readKey would return the second half of a forgotten key.
    secondCodeWaiting = false;
}

}  // namespace hostinput

namespace crt {

bool keyPressed() {
    // The emptiness is judged before the host is pumped; keys it brings are seen by the check
    // after refill.
    platform::pump(platform::PumpEvent::KeyboardPoll, !anyWaiting());
    refill();
    return secondCodeWaiting || !buffer.empty();
}

std::uint8_t readKey() {
    // The waiting happens inside keyPressed, whose pump may sleep, advance a virtual clock or
    // throw StopProgram.
    while (!keyPressed()) {
    }
    if (secondCodeWaiting) {
        secondCodeWaiting = false;
        return secondCode;
    }
    const Keystroke k = buffer.front();
    buffer.pop_front();
    refill();
    if (!k.extended) return k.code;
    // A scan code of 72 gives 0 now and 72 on the next call, ahead of anything in the buffer, so
    // the pair is never split.
    secondCodeWaiting = true;
    secondCode = k.code;
    return 0;
}

}  // namespace crt

namespace platform {
void keyboardPowerOn() {
    hostinput::clearKeyboard();
}
}  // namespace platform
