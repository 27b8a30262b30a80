// The 80×25 screen -> terminal bytes. Pure: the renderer remembers what the
// terminal shows and returns only the bytes that turn it into the next frame.
//
//   render(frame)   bytes for one frame; the first one (and the first after
//                   invalidate()) clears the terminal and draws every cell
//   invalidate()    the terminal's contents are unknown (resized, resumed)
//
// Cells are drawn at the terminal's top-left, one terminal cell each, as the
// Unicode glyphs of their CP437 codes in the 16 VGA colours (ink 0-15, paper
// 0-7). Blinking cells show their character only in the frame's on phase.
// The renderer assumes auto-wrap is off (the tty layer turns it off).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace term {

enum class ColourMode : std::uint8_t { Basic16, Cube256, TrueColour };

// COLORTERM "truecolor" or "24bit": 24-bit; a TERM naming 256 colours: the
// 256-colour cube; anything else: the 16 SGR colours.
ColourMode chooseColourMode(std::string_view colorterm, std::string_view term);

// The 256-colour palette entry (16-255) nearest to each VGA colour.
extern const std::array<std::uint8_t, 16> VgaTo256;

enum class CursorShape : std::uint8_t { Hidden, Underline, Block };
// The shape a BIOS cursor type (start scan line << 8 | end scan line) shows.
CursorShape cursorShapeOf(std::uint16_t biosCursorType);

// How the terminal is told the cursor's shape: DECSCUSR, or the Linux
// console's own "CSI ? n c".
enum class CursorStyle : std::uint8_t { Decscusr, LinuxConsole };
CursorStyle chooseCursorStyle(std::string_view term);
// Bytes that give the terminal back its own cursor shape.
std::string_view defaultCursorBytes(CursorStyle style);

struct Frame {
    crt::Screen cells{};
    int cursorX = 1, cursorY = 1;  // 1-based screen cell
    CursorShape cursor = CursorShape::Hidden;
    bool blinkOn = true;  // blinking cells show their character
};

class Renderer {
  public:
    explicit Renderer(ColourMode mode, CursorStyle style = CursorStyle::Decscusr);
    std::string render(const Frame& next);
    void invalidate();

  private:
    // What one terminal cell shows: a glyph in ink on paper. A blank shows no
    // ink, so blanks are kept with ink = paper and compare by paper alone.
    struct Shown {
        std::uint8_t ch = ' ';
        std::uint8_t ink = 0;
        std::uint8_t paper = 0;
        bool operator==(const Shown&) const = default;
    };
    struct Pen {
        int ink = -1, paper = -1;  // -1: not known
    };

    static Shown shownOf(crt::Cell cell, bool blinkOn);
    void emitCell(std::string& out, Pen& pen, Shown cell) const;
    void moveTo(std::string& out, int x, int y);

    ColourMode mode_;
    CursorStyle style_;
    bool valid_ = false;
    std::array<std::array<Shown, crt::Columns>, crt::Rows> shown_{};
    Pen pen_;
    int cursorX_ = 0, cursorY_ = 0;  // where the terminal's cursor is; 0: not known
    CursorShape shape_ = CursorShape::Hidden;
};

}  // namespace term
