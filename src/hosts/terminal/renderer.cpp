/*
 * Compares each new frame with a copy of what the terminal shows and writes escape sequences for
 * the differences. Every cell is first reduced to what is visible of it, so changes that can't be
 * seen cost nothing. The pen, the cursor's position and its shape are tracked as well, and colours
 * and moves are sent when they differ from what is known. The tracked state moves on as the bytes
 * are made, so each returned string must reach the terminal whole and in order; otherwise
 * invalidate() has to come before the next render().
 */
#include "hosts/terminal/renderer.h"

#include <algorithm>

#include "platform/cp437.h"

namespace term {
namespace {

struct Rgb {
    int r, g, b;
};

// The VGA text palette, colour 0-15.
constexpr std::array<Rgb, 16> VgaRgb = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// VGA colours are numbered blue-green-red, SGR colours red-green-blue.
constexpr std::array<int, 8> VgaToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int Glyphs = 256;

// Built once, at the first call, so drawing a cell costs a lookup and no conversion.
const std::array<std::string, Glyphs>& glyphs() {
    static const std::array<std::string, Glyphs> table = [] {
        std::array<std::string, Glyphs> t;
        for (int code = 0; code < Glyphs; ++code) {
            t[code] = cp437::glyphUtf8(static_cast<unsigned char>(code));
        }
        return t;
    }();
    return table;
}

void appendInt(std::string& out, int value) {
    out += std::to_string(value);
}

// Appends the parameters alone; the caller writes the CSI before and the "m" after, and may join
// ink and paper with ";". In Basic16, ink 12 becomes 90 + VgaToAnsi[4] = 91 and paper 1 becomes
// 44. The other modes index their tables unmasked, so colour must be 0-15.
void appendColour(std::string& out, ColourMode mode, int colour, bool paper) {
    switch (mode) {
        case ColourMode::Basic16:
            if (paper) {
                appendInt(out, 40 + VgaToAnsi[colour & 7]);
            } else {
                appendInt(out, (colour < 8 ? 30 : 90) + VgaToAnsi[colour & 7]);
            }
            return;
        case ColourMode::Cube256:
            out += paper ? "48;5;" : "38;5;";
            appendInt(out, VgaTo256[colour]);
            return;
        case ColourMode::TrueColour: {
            const Rgb& c = VgaRgb[colour];
            out += paper ? "48;2;" : "38;2;";
            appendInt(out, c.r);
            out += ';';
            appendInt(out, c.g);
            out += ';';
            appendInt(out, c.b);
            return;
        }
    }
}

}  // namespace

const std::array<std::uint8_t, 16> VgaTo256 = {16,  19, 34, 37, 124, 127, 130, 248,
                                               240, 63, 83, 87, 203, 207, 227, 231};

ColourMode chooseColourMode(std::string_view colorterm, std::string_view term) {
    // COLORTERM is asked first, so it wins over a TERM that names 256 colours.
    if (colorterm == "truecolor" || colorterm == "24bit") return ColourMode::TrueColour;
    if (term.find("256color") != std::string_view::npos) return ColourMode::Cube256;
    return ColourMode::Basic16;
}

CursorShape cursorShapeOf(std::uint16_t biosCursorType) {
    const int start = biosCursorType >> 8;
    const int end = biosCursorType & 0x1F;
    // Bit 5 of the start line switches the cursor off; a start below the
    // 8-line cell or after the end line draws nothing (0x1414 is the usual
    // way to hide it).
    if ((start & 0x20) || (start & 0x1F) > 7 || (start & 0x1F) > end) return CursorShape::Hidden;
    return (start & 0x1F) < 4 ? CursorShape::Block : CursorShape::Underline;
}

CursorStyle chooseCursorStyle(std::string_view term) {
    return term.substr(0, 5) == "linux" ? CursorStyle::LinuxConsole : CursorStyle::Decscusr;
}

std::string_view defaultCursorBytes(CursorStyle style) {
    return style == CursorStyle::LinuxConsole ? "\x1b[?0c" : "\x1b[0 q";
}

Renderer::Renderer(ColourMode mode, CursorStyle style) : mode_(mode), style_(style) {}

void Renderer::invalidate() {
    valid_ = false;
}

// Bit 7 of the attribute is blink, not a bright paper. Attribute 0x9E is ink 14 on paper 1; in the
// off phase it becomes a blank with ink = paper = 1, equal to any other blank on that paper.
Renderer::Shown Renderer::shownOf(crt::Cell cell, bool blinkOn) {
    Shown s{cell.ch, static_cast<std::uint8_t>(cell.attr & 0x0F),
            static_cast<std::uint8_t>((cell.attr >> 4) & 0x07)};
    if ((cell.attr & 0x80) && !blinkOn) s.ch = ' ';
    if (s.ch == 0 || s.ch == ' ') {
        s.ch = ' ';
        s.ink = s.paper;
    }
    return s;
}

// Works on the pen it is given, not on pen_, so render() can try out a redraw on a copy and throw
// it away. A blank leaves the pen's ink as it was, and the next visible glyph sets it if needed.
void Renderer::emitCell(std::string& out, Pen& pen, Shown cell) const {
    const bool needInk = cell.ch != ' ' && pen.ink != cell.ink;
    const bool needPaper = pen.paper != cell.paper;
    if (needInk || needPaper) {
        out += "\x1b[";
        // The Linux console takes 90-97 as bold and keeps the bold: a normal
        // ink after a bright one cancels it first.
        if (needInk && mode_ == ColourMode::Basic16 && cell.ink < 8 && pen.ink >= 8) out += "22;";
        if (needInk) appendColour(out, mode_, cell.ink, false);
        if (needInk && needPaper) out += ';';
        if (needPaper) appendColour(out, mode_, cell.paper, true);
        out += 'm';
        if (needInk) pen.ink = cell.ink;
        pen.paper = cell.paper;
    }
    out += glyphs()[cell.ch];
}

void Renderer::moveTo(std::string& out, int x, int y) {
    // A carriage return needs just the row to be known, so this also serves when cursorX_ is 0
    // after the last column.
    if (x == 1 && cursorY_ == y) {
        out += '\r';
    } else if (x == 1 && cursorY_ != 0 && cursorY_ == y - 1) {
        out += "\r\n";  // never scrolls: row y is on the screen
    } else if (x == 1) {
        out += "\x1b[";
        appendInt(out, y);
        out += 'H';
    } else {
        out += "\x1b[";
        appendInt(out, y);
        out += ';';
        appendInt(out, x);
        out += 'H';
    }
    cursorX_ = x;
    cursorY_ = y;
}

std::string Renderer::render(const Frame& next) {
    std::string out;
    const bool full = !valid_;
    if (full) {
        // Attributes are reset before the clear so that the erased cells don't take on a leftover
        // background colour. The pen is then unknown, not black: the terminal's default colours
        // need not be VGA ones, so the first cell sends its own.
        out += "\x1b[0m\x1b[H\x1b[2J";
        pen_ = {};
        cursorX_ = cursorY_ = 1;
    }
    for (int y = 0; y < crt::Rows; ++y) {
        for (int x = 0; x < crt::Columns; ++x) {
            const Shown cell = shownOf(next.cells[y][x], next.blinkOn);
            // After invalidate() shown_ can't be believed, so a full frame draws cells even where
            // they match it.
            if (!full && cell == shown_[y][x]) continue;
            const int column = x + 1, row = y + 1;
            const int gap = column - cursorX_;
            if (cursorY_ == row && cursorX_ != 0 && gap >= 0) {
                // The cursor stands on this row before the cell: step over the
                // unchanged cells by drawing them again when that is shorter.
                if (gap > 0) {
                    std::string move = "\x1b[";
                    if (gap > 1) appendInt(move, gap);
                    move += 'C';
                    std::string redraw;
                    Pen pen = pen_;
                    // The cells stepped over were found unchanged in this pass, so shown_ still
                    // holds what they look like. The loop stops as soon as the redraw is longer
                    // than the move.
                    for (int k = cursorX_ - 1; k < x && redraw.size() <= move.size(); ++k) {
                        emitCell(redraw, pen, shown_[y][k]);
                    }
                    if (redraw.size() <= move.size()) {
                        out += redraw;
                        // The trial pen is adopted along with its bytes; after a plain move the
                        // terminal's colours are still those of pen_.
                        pen_ = pen;
                    } else {
                        out += move;
                    }
                }
            } else {
                moveTo(out, column, row);
            }
            emitCell(out, pen_, cell);
            shown_[y][x] = cell;
            // With 0 here the next cell drawn goes through moveTo(), which for the start of the
            // following row is a mere "\r\n".
            cursorX_ = column < crt::Columns ? column + 1 : 0;  // after the last column: not known
            cursorY_ = row;
        }
    }
    valid_ = true;

    const CursorShape want = next.cursor;
    if (want == CursorShape::Hidden) {
        if (full || shape_ != CursorShape::Hidden) out += "\x1b[?25l";
    } else {
        const int cx = std::clamp(next.cursorX, 1, crt::Columns);
        const int cy = std::clamp(next.cursorY, 1, crt::Rows);
        // Drawing leaves the cursor after the last changed cell, so it is put back even if the
        // frame's cursor hasn't moved. An unknown column, 0, never equals cx and forces the move.
        if (cursorX_ != cx || cursorY_ != cy) moveTo(out, cx, cy);
        if (full || shape_ != want) {
            if (style_ == CursorStyle::LinuxConsole) {
                out += want == CursorShape::Block ? "\x1b[?6c" : "\x1b[?2c";
            } else {
                out +=
                    want == CursorShape::Block ? "\x1b[1 q" : "\x1b[3 q";  // blinking, as on the PC
            }
            // Shown last, once place and shape are set, so a hidden cursor doesn't appear first at
            // the old spot.
            if (full || shape_ == CursorShape::Hidden) out += "\x1b[?25h";
        }
    }
    shape_ = want;
    return out;
}

}  // namespace term
