// The 80×25 text console: the screen buffer, the current window, the cursor
// and the current attribute, with the operations of a PC console library.
// Coordinates are 1-based; the cursor is relative to the current window.
// Writing wraps at the window's right edge at once and scrolls the window up
// when the cursor passes its bottom row; every byte written is a glyph.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace crt {

inline constexpr int Columns = 80;
inline constexpr int Rows = 25;
inline constexpr std::uint8_t NormalAttribute = 0x07;  // light grey on black

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = NormalAttribute;  // bits 0-3 ink, 4-6 paper, 7 blink
    bool operator==(const Cell&) const = default;
};
using Screen = std::array<std::array<Cell, Columns>, Rows>;

// --- the program's operations -------------------------------------------
void window(int x1, int y1, int x2, int y2);  // ignored when outside the screen
void gotoXY(int x, int y);                    // ignored when outside the window
int whereX();
int whereY();
void textColor(int ink);         // above 15: ink mod 16 and blinking
void textBackground(int paper);  // low three bits only
void highVideo();
void lowVideo();
void normVideo();  // the attribute in force at start
std::uint8_t textAttr();
void setTextAttr(std::uint8_t attr);
void clrScr();
void clrEol();
void delLine();
void insLine();
void write(std::string_view cp437Text);
void write(char ch);
void writeInt(long value, int width = 0);  // right-aligned in width, or minimal
void writeLn(std::string_view cp437Text = {});
// Reads a line with echo, Backspace and Enter (at most maxLength characters),
// then starts a new line. Extended keys and control keys are ignored.
std::string readLn(int maxLength = 255);

// Window as the program set it (screen coordinates).
struct Rect {
    int x1, y1, x2, y2;
};
Rect currentWindow();

// --- for hosts and tests ------------------------------------------------
const Screen& screen();
Cell cellAt(int x, int y);   // screen coordinates
std::string rowText(int y);  // CP437 characters of one screen row
// Cursor on the full screen (1-based), for hosts.
int screenCursorX();
int screenCursorY();
// Bumped on every change of what the display shows (cells, cursor, shape, mode).
std::uint64_t generation();
void bumpGeneration();
void reset();

}  // namespace crt

namespace bios {
// Cursor type as start scan line << 8 | end scan line; 0x1414 hides it.
inline constexpr std::uint16_t CursorHidden = 0x1414;
inline constexpr std::uint16_t CursorBlock = 0x0007;
inline constexpr std::uint16_t CursorUnderline = 0x0607;
void setCursorType(std::uint16_t shape);
std::uint16_t cursorType();
// Current video mode and its columns (3 and 80 in text mode).
int videoMode();
int videoColumns();
// Text or graphics mode: the graphics library switches, hosts read it.
bool graphicsMode();
void setGraphicsMode(bool on);
// Equipment word: bit 12 set when a game adapter is installed.
std::uint16_t equipmentWord();
void setEquipmentWord(std::uint16_t word);
void reset();
}  // namespace bios
