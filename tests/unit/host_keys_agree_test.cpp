// The same key on every host gives the program the same codes: the window's
// SDL events, the page's browser events and the terminal's bytes each become
// the PC's key, and the PC's table alone decides (where a host once gave
// Ctrl+Up or missed Shift+F1, the editor beeped on one and not the other).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/sdl/sdl_keys.h"
#include "hosts/terminal/input_decoder.h"
#include "hosts/web/key_map.h"
#include "platform/cp437.h"
#include "platform/pc_keyboard.h"

namespace {

using Codes = std::vector<std::uint8_t>;

// What a key gives; a character the layout types (text) where the table
// leaves it to the layout.
Codes codesFor(pckeys::Key key, unsigned modifiers, char32_t text) {
    const std::string typed = pckeys::codesOf(key, modifiers, text);
    return Codes(typed.begin(), typed.end());
}

struct SameKey {
    const char* name;
    pckeys::Key key;
    unsigned modifiers;
    // The window's event.
    SDL_Keycode sym;
    SDL_Scancode scancode;
    std::uint16_t sdlModifiers;
    // The page's event; none where the browser keeps the key (Ctrl+-, its zoom).
    const char* browserKey;
    const char* browserCode;
    unsigned browserModifiers;
    // xterm's bytes, as it sends them while the program runs (Alt sending Esc,
    // modifyOtherKeys at 2; "" for its NUL); none where a terminal cannot tell
    // the key.
    const char* terminalBytes;
};

// clang-format off
const SameKey SameKeys[] = {
    {"Shift+F1", pckeys::Key::F1, pckeys::Shift, SDLK_F1, SDL_SCANCODE_F1, KMOD_LSHIFT, "F1", "F1", web::Shift, "\x1b[1;2P"},
    {"Alt+F4", pckeys::Key::F4, pckeys::Alt, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT, "F4", "F4", web::Alt, "\x1b[1;3S"},
    {"Ctrl+F2", pckeys::Key::F2, pckeys::Ctrl, SDLK_F2, SDL_SCANCODE_F2, KMOD_LCTRL, "F2", "F2", web::Ctrl, "\x1b[1;5Q"},
    {"Ctrl+Up", pckeys::Key::Up, pckeys::Ctrl, SDLK_UP, SDL_SCANCODE_UP, KMOD_LCTRL, "ArrowUp", "ArrowUp", web::Ctrl, "\x1b[1;5A"},
    {"Alt+Up", pckeys::Key::Up, pckeys::Alt, SDLK_UP, SDL_SCANCODE_UP, KMOD_LALT, "ArrowUp", "ArrowUp", web::Alt, "\x1b[1;3A"},
    {"Shift+Up", pckeys::Key::Up, pckeys::Shift, SDLK_UP, SDL_SCANCODE_UP, KMOD_LSHIFT, "ArrowUp", "ArrowUp", web::Shift, "\x1b[1;2A"},
    {"Ctrl+Left", pckeys::Key::Left, pckeys::Ctrl, SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL, "ArrowLeft", "ArrowLeft", web::Ctrl, "\x1b[1;5D"},
    {"Ctrl+PgDn", pckeys::Key::PgDn, pckeys::Ctrl, SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_LCTRL, "PageDown", "PageDown", web::Ctrl, "\x1b[6;5~"},
    {"Ctrl+Del", pckeys::Key::Del, pckeys::Ctrl, SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_LCTRL, "Delete", "Delete", web::Ctrl, "\x1b[3;5~"},
    {"Alt+PgUp", pckeys::Key::PgUp, pckeys::Alt, SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_LALT, "PageUp", "PageUp", web::Alt, "\x1b[5;3~"},
    {"F11", pckeys::Key::F11, 0, SDLK_F11, SDL_SCANCODE_F11, 0, "F11", "F11", 0, "\x1b[23~"},
    {"Shift+F11", pckeys::Key::F11, pckeys::Shift, SDLK_F11, SDL_SCANCODE_F11, KMOD_LSHIFT, "F11", "F11", web::Shift, "\x1b[23;2~"},
    {"Shift+Tab", pckeys::Key::Tab, pckeys::Shift, SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, "Tab", "Tab", web::Shift, "\x1b[Z"},
    {"Esc", pckeys::Key::Esc, 0, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, "Escape", "Escape", 0, "\x1b"},
    {"Enter", pckeys::Key::Enter, 0, SDLK_RETURN, SDL_SCANCODE_RETURN, 0, "Enter", "Enter", 0, "\r"},
    {"Backspace", pckeys::Key::Backspace, 0, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, "Backspace", "Backspace", 0, "\x7f"},
    {"Ctrl+S", pckeys::Key::S, pckeys::Ctrl, SDLK_s, SDL_SCANCODE_S, KMOD_LCTRL, "s", "KeyS", web::Ctrl, "\x13"},
    {"Ctrl+Space", pckeys::Key::Space, pckeys::Ctrl, SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_LCTRL, " ", "Space", web::Ctrl, ""},
    {"Ctrl+]", pckeys::Key::BracketRight, pckeys::Ctrl, SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, KMOD_LCTRL, "]", "BracketRight", web::Ctrl, "\x1d"},
    {"Alt+X", pckeys::Key::X, pckeys::Alt, SDLK_x, SDL_SCANCODE_X, KMOD_LALT, "x", "KeyX", web::Alt, "\x1bx"},
    {"Alt+Backspace", pckeys::Key::Backspace, pckeys::Alt, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_LALT, "Backspace", "Backspace", web::Alt, "\x1b\x7f"},
    {"Alt+1", pckeys::Key::Digit1, pckeys::Alt, SDLK_1, SDL_SCANCODE_1, KMOD_LALT, "1", "Digit1", web::Alt, "\x1b" "1"},
    {"Alt+=", pckeys::Key::Equal, pckeys::Alt, SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LALT, "=", "Equal", web::Alt, "\x1b="},
    {"Alt+;", pckeys::Key::Semicolon, pckeys::Alt, SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, KMOD_LALT, ";", "Semicolon", web::Alt, "\x1b;"},
    {"Ctrl+2", pckeys::Key::Digit2, pckeys::Ctrl, SDLK_2, SDL_SCANCODE_2, KMOD_LCTRL, nullptr, nullptr, 0, "\x1b[27;5;50~"},
    {"Ctrl+-", pckeys::Key::Minus, pckeys::Ctrl, SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_LCTRL, nullptr, nullptr, 0, "\x1b[27;5;45~"},
    {"Ctrl+Enter", pckeys::Key::Enter, pckeys::Ctrl, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL, "Enter", "Enter", web::Ctrl, "\x1b[27;5;13~"},
    {"Ctrl+Tab", pckeys::Key::Tab, pckeys::Ctrl, SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LCTRL, "Tab", "Tab", web::Ctrl, "\x1b[27;5;9~"},
    {"a", pckeys::Key::A, 0, SDLK_a, SDL_SCANCODE_A, 0, "a", "KeyA", 0, "a"},
    {"è", pckeys::Key::BracketLeft, 0, 0xE8, SDL_SCANCODE_LEFTBRACKET, 0, "è", "BracketLeft", 0, "è"},
};
// clang-format on

TEST(HostKeys, TheSameKeyGivesTheSameCodesOnEveryHost) {
    for (const SameKey& c : SameKeys) {
        // The layout's character, for a key the table leaves to it.
        char32_t text = 0;
        if (c.browserKey && c.browserKey[0]) {
            std::size_t i = 0;
            text = cp437::decodeUtf8(c.browserKey, i);
            if (i != std::string_view(c.browserKey).size()) text = 0;
        }
        const Codes want = codesFor(c.key, c.modifiers, text);

        const sdlhost::KeyAction window = sdlhost::keyAction(c.sym, c.scancode, c.sdlModifiers);
        ASSERT_EQ(window.kind, sdlhost::KeyAction::Kind::PcKey) << c.name;
        EXPECT_EQ(codesFor(window.key, window.modifiers, text), want) << c.name << " in the window";

        if (c.browserKey) {
            const auto page = web::keyPressOf(c.browserKey, c.browserCode, c.browserModifiers);
            const Codes pageCodes =
                page ? codesFor(page->key, page->modifiers, page->character) : Codes{};
            EXPECT_EQ(pageCodes, want) << c.name << " in the page";
        }

        if (!c.terminalBytes) continue;
        const std::string bytes =
            c.terminalBytes[0] ? std::string(c.terminalBytes) : std::string(1, '\0');
        term::InputDecoder decoder;
        std::vector<term::InputEvent> events;
        decoder.feed(bytes, 0, events);
        decoder.expire(10'000, events);
        EXPECT_EQ(term::keyCodes(events), want) << c.name << " in the terminal";
    }
}

}  // namespace
