// The page's side, as the web host calls it: small JavaScript functions of
// the page (page/zamo_page.js) reached through EM_JS. Emscripten only.
#pragma once

#include <cstdint>
#include <string>

namespace web::browser {

// What the page has queued since the last call, three ints an event.
enum class InputKind : int {
    Key = 1,      // a packed key press (key_map.h), the code point it types (0: none)
    Motion = 2,   // dx, dy in mickeys
    Buttons = 3,  // the buttons held: 1 left, 2 right, 4 middle
    Paste = 4,    // one Unicode code point of pasted text
    Text = 5,     // one Unicode code point typed (the system keyboard's text)
    Tap = 6,      // a finger's tap on the text screen's cell: column, row (1-based)
};
inline constexpr int IntsPerEvent = 3;
// Copies at most capacity / 3 events into events; returns how many.
int takeInput(int* events, int capacity);

// Shows a picture of width × height RGBA pixels, always as a 4:3 screen; only
// its pixel rows [top, bottom) changed since the last one of that size.
void drawFrame(const std::uint8_t* rgba, int width, int height, int top, int bottom);

// Gives the browser its turn: a timer of timerMs (0: at once, after what is
// waiting), ended early by input when wakeOnInput. The program's stack is
// kept meanwhile (Asyncify).
void sleep(int timerMs, bool wakeOnInput);

void setSpeakerHz(int hz);  // 0: silent
void wantPointerLock(bool want);

// The gamepads as the game port's two sticks: per stick, connected, x, y
// (0-255, 128 the centre) and two buttons (bits 0 and 1).
struct Sticks {
    int connected[2]{}, x[2]{}, y[2]{}, buttons[2]{};
};
void readSticks(Sticks& sticks);

// The program has ended with this code.
void programEnded(int exitCode);
// Returns when the page asks for the program to start again.
void waitForRestart();

// Says the text (UTF-8) to a screen reader, through the page's live region.
void speak(const std::string& text);

// Which on-screen keys the page shows: 0 the menus' and the game's, 1 the editor's.
void showKeySet(int keySet);

}  // namespace web::browser
