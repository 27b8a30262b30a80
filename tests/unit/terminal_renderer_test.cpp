/*
 * Checks term::Renderer by the bytes it sends. Most tests keep a Frame, change some cells and call
 * render() again; since a renderer sends only what differs from its last frame, the order of the
 * render() calls is part of each test. Some tests compare the returned bytes or their count with
 * an exact expectation. Others feed them to MiniTerminal, which plays them onto a grid of cells,
 * and expectShows then compares that grid with the frame. Colours are compared as short names,
 * which MiniTerminal builds from the sequences received and colourName builds from the VGA
 * attribute.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "hosts/common/blink_clock.h"
#include "hosts/terminal/renderer.h"
#include "platform/console.h"
#include "platform/cp437.h"

namespace {

using term::ColourMode;
using term::CursorShape;
using term::Frame;
using term::Renderer;

// A small terminal with auto-wrap off: it understands just the sequences a
// renderer may send, and fails the test on anything else.
class MiniTerminal {
  public:
    // "default" is a name colourName never gives, not even for black, which is "sgr40" as a
    // Basic16 paper. A cell whose paper the renderer never set therefore fails the comparison in
    // expectShows.
    struct Cell {
        char32_t glyph = ' ';
        std::string ink = "default", paper = "default";
    };

    // Position, colours and bold carry over from one call to the next, as on a real terminal. A
    // sequence must not be split between calls, because escape() looks for its final byte in the
    // same string.
    void feed(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            const unsigned char b = bytes[i];
            if (b == 0x1B) {
                i = escape(bytes, i + 1);
            } else if (b == '\r') {
                x_ = 1, ++i;
            } else if (b == '\n') {
                // Goes down without touching the column, so reaching the start of the next row
                // takes "\r\n". On the last row the cursor stays put and nothing scrolls.
                y_ = std::min(y_ + 1, Rows), ++i;
            } else {
                // decodeUtf8 moves i past the bytes it read; this branch has no other step
                // forward.
                const char32_t cp = cp437::decodeUtf8(bytes, i);
                ASSERT_NE(cp, cp437::Malformed);
                ASSERT_GE(cp, 0x20u) << "control byte " << int(cp);
                Cell& c = cells_[y_ - 1][x_ - 1];
                c = {cp, ink_, paper_};
                // With auto-wrap off, a glyph written in column 80 leaves the cursor there, and a
                // further one would overwrite it. The renderer has to position itself for the next
                // row.
                if (x_ < Columns) ++x_;
            }
        }
    }

    const Cell& at(int x, int y) const { return cells_[y - 1][x - 1]; }
    int cursorX() const { return x_; }
    int cursorY() const { return y_; }
    bool cursorVisible() const { return visible_; }
    std::string shape() const { return shape_; }

  private:
    static constexpr int Columns = 80, Rows = 25;

    // Takes the index just after the ESC byte and returns the index after the final byte. It uses
    // EXPECT, not ASSERT, since a fatal assertion can only stand in a function returning void.
    std::size_t escape(std::string_view s, std::size_t i) {
        EXPECT_LT(i, s.size());
        EXPECT_EQ(s[i], '[') << "only CSI sequences expected";
        ++i;
        // Digits, ';' and '?' all lie in the range '0' to '?'. The space is accepted too, because
        // cursor shape sequences such as "1 q" have one before the final byte.
        std::string params;
        while (i < s.size() && ((s[i] >= '0' && s[i] <= '?') || s[i] == ' ')) params += s[i++];
        EXPECT_LT(i, s.size()) << "sequence cut short";
        const char final = s[i++];
        csi(params, final);
        return i;
    }

    static std::vector<int> numbers(const std::string& p) {
        // Starts with one 0, so the result is never empty and callers may read n[0]. "38;5;19"
        // gives {38, 5, 19}, "" gives {0}, and characters such as '?' are ignored.
        std::vector<int> v{0};
        for (char c : p) {
            if (c == ';') {
                v.push_back(0);
            } else if (c >= '0' && c <= '9') {
                v.back() = v.back() * 10 + (c - '0');
            }
        }
        return v;
    }

    void csi(const std::string& params, char final) {
        if (final == 'H') {
            const auto n = numbers(params);
            // Missing or zero coordinates count as 1, so a bare "\x1b[H" goes to the top left
            // corner.
            y_ = std::max(1, n[0]);
            x_ = n.size() > 1 ? std::max(1, n[1]) : 1;
        } else if (final == 'C') {
            x_ = std::min(Columns, x_ + std::max(1, numbers(params)[0]));
        } else if (final == 'J') {
            EXPECT_EQ(params, "2");
            // Erased cells take the paper in force at that moment, so the order of colour and
            // clear sequences matters. The cursor does not move.
            for (auto& row : cells_) row.fill(Cell{' ', "default", paper_});
        } else if (final == 'm') {
            sgr(numbers(params));
        } else if (final == 'h' || final == 'l') {
            EXPECT_EQ(params, "?25");
            visible_ = final == 'h';
        } else if (final == 'q' || final == 'c') {
            // Keeps the sequence as text, final byte included, so tests can compare it directly:
            // "1 q" for the xterm style, "?6c" for the Linux console.
            shape_ = params + final;
        } else {
            ADD_FAILURE() << "unexpected CSI " << params << final;
        }
    }

    // Applies the codes from left to right, so "0;34" resets first and then sets the ink.
    void sgr(const std::vector<int>& n) {
        for (std::size_t k = 0; k < n.size(); ++k) {
            const int p = n[k];
            // An empty parameter list arrives here as a single 0 and resets as well.
            if (p == 0) {
                ink_ = paper_ = "default";
                bold_ = false;
            } else if (p == 22) {
                // Changes later inks only; the ink already chosen keeps its name.
                bold_ = false;
            } else if (p >= 30 && p <= 37) {
                // As the Linux console does: a bright ink leaves bold on.
                ink_ = "sgr" + std::to_string(bold_ ? p + 60 : p);
            } else if (p >= 90 && p <= 97) {
                ink_ = "sgr" + std::to_string(p);
                // After 93, a plain 33 would still be named "sgr93". The renderer must send 22 or
                // 0 before going back to a dark ink, or the ink comparison fails.
                bold_ = true;
            } else if (p >= 40 && p <= 47) {
                paper_ = "sgr" + std::to_string(p);
            } else if ((p == 38 || p == 48) && k + 1 < n.size() && n[k + 1] == 5) {
                (p == 38 ? ink_ : paper_) = "idx" + std::to_string(n[k + 2]);
                // Steps over the 5 and the colour index so they are not read as codes themselves.
                // In "38;5;227;48;5;19" the loop goes on at 48; the RGB form below skips four
                // numbers for the same reason.
                k += 2;
            } else if ((p == 38 || p == 48) && k + 1 < n.size() && n[k + 1] == 2) {
                (p == 38 ? ink_ : paper_) = "rgb" + std::to_string(n[k + 2]) + "," +
                                            std::to_string(n[k + 3]) + "," +
                                            std::to_string(n[k + 4]);
                k += 4;
            } else {
                ADD_FAILURE() << "unexpected SGR " << p;
            }
        }
    }

    // Indexed by row, then column, from 0, while x_ and y_ count from 1 as the sequences do.
    std::array<std::array<Cell, Columns>, Rows> cells_{};
    int x_ = 1, y_ = 1;
    std::string ink_ = "default", paper_ = "default";
    bool bold_ = false;
    bool visible_ = true;
    std::string shape_;
};

// What MiniTerminal should name a VGA colour, per mode.
std::string colourName(ColourMode mode, int vga, bool paper) {
    // VGA and ANSI number the colours with the red and blue bits swapped: VGA 1 is blue, ANSI 4.
    static constexpr int Ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    static constexpr int Rgb[16][3] = {
        {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
        {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
        {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
        {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
    switch (mode) {
        // Ink 14 (yellow) gives 90 + Ansi[6] = "sgr93", and paper 1 gives 40 + Ansi[1] = "sgr44".
        // A paper must be 0-7, since its index is not masked.
        case ColourMode::Basic16:
            return "sgr" +
                   std::to_string(paper ? 40 + Ansi[vga] : (vga < 8 ? 30 : 90) + Ansi[vga & 7]);
        case ColourMode::Cube256:
            return "idx" + std::to_string(term::VgaTo256[vga]);
        case ColourMode::TrueColour:
            return "rgb" + std::to_string(Rgb[vga][0]) + "," + std::to_string(Rgb[vga][1]) + "," +
                   std::to_string(Rgb[vga][2]);
    }
    return {};
}

// The terminal shows the frame: every glyph, ink (where a glyph is drawn),
// paper, and the cursor.
void expectShows(const MiniTerminal& t, const Frame& f, ColourMode mode) {
    for (int y = 1; y <= crt::Rows; ++y) {
        for (int x = 1; x <= crt::Columns; ++x) {
            const crt::Cell c = f.cells[y - 1][x - 1];
            // Bit 7 of the attribute means blinking, not a bright paper. In the off phase such a
            // cell must look blank but keep its paper.
            const bool hidden = (c.attr & 0x80) && !f.blinkOn;
            const char32_t glyph = hidden || c.ch == 0 ? U' ' : cp437::Unicode[c.ch];
            const MiniTerminal::Cell& shown = t.at(x, y);
            ASSERT_EQ(shown.glyph, glyph) << "at " << x << "," << y;
            ASSERT_EQ(shown.paper, colourName(mode, (c.attr >> 4) & 7, true))
                << "at " << x << "," << y;
            // A blank shows no ink, so the renderer is free to leave it unset; only the paper must
            // match there.
            if (glyph != U' ') {
                ASSERT_EQ(shown.ink, colourName(mode, c.attr & 15, false))
                    << "at " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(t.cursorVisible(), f.cursor != CursorShape::Hidden);
    // The position of a hidden cursor can't be seen, so the renderer may leave it anywhere.
    if (f.cursor != CursorShape::Hidden) {
        EXPECT_EQ(t.cursorX(), f.cursorX);
        EXPECT_EQ(t.cursorY(), f.cursorY);
    }
}

Frame blankFrame(std::uint8_t attr = 0x07) {
    Frame f;
    for (auto& row : f.cells) row.fill(crt::Cell{' ', attr});
    return f;
}

// Takes one byte per cell, with x and y counted from 1. Nothing is clipped or wrapped, so the text
// must fit in its row.
void writeText(Frame& f, int x, int y, std::string_view cp437Text, std::uint8_t attr) {
    for (char c : cp437Text) f.cells[y - 1][x++ - 1] = {static_cast<std::uint8_t>(c), attr};
}

// These become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
const char* modeName(ColourMode mode) {
    switch (mode) {
        case ColourMode::Basic16:
            return "Basic16";
        case ColourMode::Cube256:
            return "Cube256";
        case ColourMode::TrueColour:
            return "TrueColour";
    }
    return "?";
}

class EveryColourMode : public testing::TestWithParam<ColourMode> {};

TEST_P(EveryColourMode, RandomChangesLeaveTheTerminalShowingEachFrame) {
    const ColourMode mode = GetParam();
    // Renderer, terminal and frame live through all the steps. A cell wrongly skipped in one step
    // stays wrong on the terminal, so it is found even if the renderer believes it was drawn.
    Renderer renderer(mode);
    MiniTerminal terminal;
    Frame frame = blankFrame(0x1E);
    // The fixed seed gives the same frames on each run, so a reported step number can be
    // reproduced. The low 8 bits are dropped because they repeat with a short period in this kind
    // of generator.
    std::uint32_t seed = 7;
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int step = 0; step < 300; ++step) {
        // A few scattered cells, sometimes runs, every code and attribute.
        const int changes = static_cast<int>(next(step % 10 == 0 ? 400 : 12));
        for (int k = 0; k < changes; ++k) {
            const int y = static_cast<int>(next(25));
            const int x = static_cast<int>(next(80));
            const int run = static_cast<int>(next(6)) + 1;
            const auto ch = static_cast<std::uint8_t>(next(256));
            const auto attr = static_cast<std::uint8_t>(next(256));
            // Runs stop at the right edge: x = 78 with a run of 6 fills only indexes 78 and 79.
            for (int i = x; i < std::min(80, x + run); ++i) frame.cells[y][i] = {ch, attr};
        }
        frame.blinkOn = next(4) != 0;
        frame.cursor = static_cast<CursorShape>(next(3));
        frame.cursorX = static_cast<int>(next(80)) + 1;
        frame.cursorY = static_cast<int>(next(25)) + 1;
        terminal.feed(renderer.render(frame));
        // A fatal failure inside expectShows only returns from that function; the macro makes it
        // end this test too.
        ASSERT_NO_FATAL_FAILURE(expectShows(terminal, frame, mode)) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryColourMode,
                         testing::Values(ColourMode::Basic16, ColourMode::Cube256,
                                         ColourMode::TrueColour),
                         [](const testing::TestParamInfo<ColourMode>& info) {
                             return std::string(modeName(info.param));
                         });

TEST(TerminalRenderer, UnchangedFrameSendsNothing) {
    Renderer renderer(ColourMode::TrueColour);
    Frame f = blankFrame(0x4D);
    writeText(f, 10, 10, "Z A M O"_cp, 0x1F);
    f.cursor = CursorShape::Underline;
    f.cursorX = 5;
    f.cursorY = 7;
    EXPECT_FALSE(renderer.render(f).empty());
    // The first call drew the frame and became the basis for comparison, so the second has nothing
    // to send.
    EXPECT_EQ(renderer.render(f), "");
    // Cell changes that look the same: a blank's ink, a code 0 for a blank.
    f.cells[0][0] = {' ', 0x4A};
    f.cells[0][1] = {0, 0x4D};
    EXPECT_EQ(renderer.render(f), "");
}

TEST(TerminalRenderer, OneChangedCellCostsAPositionAndAGlyph) {
    Renderer renderer(ColourMode::Basic16);
    Frame f = blankFrame();
    // Without this glyph no ink would have been needed yet, and the 'X' below would bring a colour
    // sequence with it.
    f.cells[0][0] = {'A', 0x07};  // the ink is set once
    renderer.render(f);
    f.cells[12][39] = {'X', 0x07};
    // Indexes [12][39] are row 13, column 40 in the sequence.
    EXPECT_EQ(renderer.render(f),
              "\x1b[13;40H"
              "X");
    f.cells[12][39] = {0xDB, 0x07};  // █ needs its UTF-8 bytes
    EXPECT_EQ(renderer.render(f),
              "\x1b[13;40H"
              "\xE2\x96\x88");
    // A visible cursor is put back where the program has it.
    f.cursor = CursorShape::Underline;
    f.cursorX = 1;
    f.cursorY = 2;
    renderer.render(f);
    f.cells[0][2] = {'Y', 0x07};
    // After the 'Y' the cursor is in column 4 of row 1. "\r\n" takes it to column 1 of row 2 in
    // two bytes, where "\x1b[2;1H" would need six.
    EXPECT_EQ(renderer.render(f),
              "\x1b[1;3H"
              "Y"
              "\r\n");
}

TEST(TerminalRenderer, ShortGapsAreRedrawnInsteadOfJumpedOver) {
    Renderer renderer(ColourMode::Basic16);
    Frame f = blankFrame();
    f.cells[0][0] = {'A', 0x07};
    renderer.render(f);
    f.cells[4][10] = {'a', 0x07};
    f.cells[4][12] = {'b', 0x07};  // one blank between: redrawing it is shorter
    f.cells[4][30] = {'c', 0x07};  // far away: jumped over
    // Writing the blank takes one byte, a jump over it at least three. After 'b' in column 13 the
    // cursor is in column 14, and 17 further is column 31, index 30.
    EXPECT_EQ(renderer.render(f),
              "\x1b[5;11H"
              "a b"
              "\x1b[17C"
              "c");
}

TEST(TerminalRenderer, MovingAMenuHighlightCostsAFewHundredBytes) {
    // The main menu: a 27-cell bar moves one row down and the help line changes.
    for (ColourMode mode : {ColourMode::Basic16, ColourMode::Cube256, ColourMode::TrueColour}) {
        Renderer renderer(mode);
        Frame f = blankFrame(0x54);
        writeText(f, 27, 13, "          Gioca            "_cp, 0x20);
        writeText(f, 27, 14, "        Creazione          "_cp, 0x02);
        writeText(f, 1, 25, "Gioca con un elenco di domande residente su disco"_cp, 0x70);
        const std::size_t full = renderer.render(f).size();
        writeText(f, 27, 13, "          Gioca            "_cp, 0x02);
        writeText(f, 27, 14, "        Creazione          "_cp, 0x20);
        writeText(f, 1, 25, "Crea un elenco di domande su disco (da utilizzare"_cp, 0x70);
        const std::size_t move = renderer.render(f).size();
        // Two limits: a fixed number of bytes, and less than a fifth of what the first full
        // drawing took in the same mode.
        EXPECT_LT(move, 300u) << static_cast<int>(mode);
        EXPECT_LT(move * 5, full) << static_cast<int>(mode);
    }
}

TEST(TerminalRenderer, BlinkingCellsShowOnlyInTheOnPhase) {
    Renderer renderer(ColourMode::Basic16);
    MiniTerminal terminal;
    Frame f = blankFrame(0x10);
    writeText(f, 20, 3, "ZAMO"_cp, 0x80 | 0x1E);
    EXPECT_TRUE(hosts::hasBlinkingCells(f.cells));
    terminal.feed(renderer.render(f));
    EXPECT_EQ(terminal.at(20, 3).glyph, U'Z');
    f.blinkOn = false;
    const std::string off = renderer.render(f);
    terminal.feed(off);
    EXPECT_EQ(terminal.at(20, 3).glyph, U' ');
    EXPECT_EQ(terminal.at(20, 3).paper, "sgr44");
    // This text would also match a jump to row 5 or to "5x" rows, but the only cells changing here
    // are on row 3.
    EXPECT_EQ(off.find("\x1b[5"), std::string::npos);  // never SGR blink
    f.blinkOn = true;
    terminal.feed(renderer.render(f));
    EXPECT_EQ(terminal.at(23, 3).glyph, U'O');
    EXPECT_FALSE(hosts::hasBlinkingCells(blankFrame().cells));
}

TEST(TerminalRenderer, ColourModesSendTheirOwnSequences) {
    struct Case {
        ColourMode mode;
        const char* sgr;
    } cases[] = {
        {ColourMode::Basic16, "\x1b[93;44m"},
        {ColourMode::Cube256, "\x1b[38;5;227;48;5;19m"},
        {ColourMode::TrueColour, "\x1b[38;2;255;255;85;48;2;0;0;170m"},
    };
    for (const Case& c : cases) {
        Renderer renderer(c.mode);
        Frame f = blankFrame(0x1E);  // yellow on blue
        writeText(f, 1, 1, "x"_cp, 0x1E);
        const std::string bytes = renderer.render(f);
        // rfind with position 0 looks at the start only, so this means the first drawing begins by
        // resetting colours, going home and clearing.
        EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
        // The glyph must follow directly, so ink and paper come in one sequence. The + 1 leaves
        // the ESC byte out of the failure message.
        EXPECT_NE(bytes.find(std::string(c.sgr) + "x"), std::string::npos) << c.sgr + 1;
    }
    // Paper is only ever 0-7: the blink bit never brightens it.
    Renderer renderer(ColourMode::Basic16);
    // In 0xF0 the blink bit is set and the paper is 7, so 47 is expected; reading all four bits as
    // a paper would give 107.
    Frame f = blankFrame(0xF0);
    const std::string bytes = renderer.render(f);
    EXPECT_NE(bytes.find("\x1b[47m"), std::string::npos);
    EXPECT_EQ(bytes.find("\x1b[107m"), std::string::npos);
}

TEST(TerminalRenderer, InvalidateDrawsEverythingAgain) {
    Renderer renderer(ColourMode::Basic16);
    MiniTerminal terminal;
    Frame f = blankFrame(0x1F);
    writeText(f, 1, 1, "abc"_cp, 0x1F);
    terminal.feed(renderer.render(f));
    renderer.invalidate();
    MiniTerminal fresh;  // e.g. after SIGCONT the terminal shows anything
    // Had the renderer kept its memory of the frame, it would send nothing here and the new
    // terminal would still show "default" papers.
    fresh.feed(renderer.render(f));
    expectShows(fresh, f, ColourMode::Basic16);
}

TEST(TerminalRenderer, CursorShapesAndVisibility) {
    Renderer renderer(ColourMode::Basic16);
    MiniTerminal terminal;
    Frame f = blankFrame();
    f.cursor = CursorShape::Hidden;
    terminal.feed(renderer.render(f));
    EXPECT_FALSE(terminal.cursorVisible());
    f.cursor = CursorShape::Block;
    terminal.feed(renderer.render(f));
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_EQ(terminal.shape(), "1 q");
    f.cursor = CursorShape::Underline;
    EXPECT_EQ(renderer.render(f), "\x1b[3 q");  // no need to show it again
    f.cursor = CursorShape::Hidden;
    EXPECT_EQ(renderer.render(f), "\x1b[?25l");

    Renderer linux(ColourMode::Basic16, term::CursorStyle::LinuxConsole);
    f.cursor = CursorShape::Block;
    // Searched for, not compared whole, because a renderer's first output also draws the screen.
    EXPECT_NE(linux.render(f).find("\x1b[?6c"), std::string::npos);
    f.cursor = CursorShape::Underline;
    EXPECT_EQ(linux.render(f), "\x1b[?2c");
}

TEST(TerminalRenderer, BiosCursorTypesGiveTheirShapes) {
    // The high byte is the first scan line, the low byte the last. Here both are 20 and bit 5 is
    // clear, so neither of the two rules below explains the hidden cursor; it is a case of its
    // own.
    EXPECT_EQ(term::cursorShapeOf(0x1414), CursorShape::Hidden);
    EXPECT_EQ(term::cursorShapeOf(0x2607), CursorShape::Hidden);  // bit 5: off
    EXPECT_EQ(term::cursorShapeOf(0x0706), CursorShape::Hidden);  // start after end
    EXPECT_EQ(term::cursorShapeOf(0x0607), CursorShape::Underline);
    EXPECT_EQ(term::cursorShapeOf(0x0007), CursorShape::Block);
}

TEST(TerminalRenderer, ColourModeFromTheEnvironment) {
    struct Case {
        const char* colorterm;
        const char* term;
        ColourMode mode;
    } cases[] = {
        {"truecolor", "xterm-256color", ColourMode::TrueColour},
        {"24bit", "xterm", ColourMode::TrueColour},
        {"", "xterm-256color", ColourMode::Cube256},
        {"", "tmux-256color", ColourMode::Cube256},
        {"yes", "screen-256color", ColourMode::Cube256},
        {"", "xterm", ColourMode::Basic16},
        {"", "linux", ColourMode::Basic16},
        {"", "", ColourMode::Basic16},
    };
    // A colorterm of "truecolor" or "24bit" wins over the terminal name. Another value, such as
    // "yes", leaves the choice to the name.
    for (const Case& c : cases) {
        EXPECT_EQ(term::chooseColourMode(c.colorterm, c.term), c.mode)
            << c.colorterm << " / " << c.term;
    }
    EXPECT_EQ(term::chooseCursorStyle("linux"), term::CursorStyle::LinuxConsole);
    EXPECT_EQ(term::chooseCursorStyle("xterm-256color"), term::CursorStyle::Decscusr);
}

TEST(TerminalRenderer, AllCp437CodesAreDrawnAsTheirGlyphs) {
    Renderer renderer(ColourMode::Basic16);
    MiniTerminal terminal;
    Frame f = blankFrame();
    for (int code = 0; code < 256; ++code) {
        // Code 176 lands at indexes [2][16]. Codes below 0x20 must arrive as their glyphs, since
        // feed() fails on a raw control byte other than ESC, CR and LF.
        f.cells[code / 80][code % 80] = {static_cast<std::uint8_t>(code), 0x07};
    }
    terminal.feed(renderer.render(f));
    expectShows(terminal, f, ColourMode::Basic16);
    // expectShows takes its glyphs from cp437::Unicode, so two are also checked against literals:
    // code 1 in column 2 of row 1, and 0xB0 in column 17 of row 3.
    EXPECT_EQ(terminal.at(2, 1).glyph, U'☺');
    EXPECT_EQ(terminal.at(1 + 0xB0 % 80, 1 + 0xB0 / 80).glyph, U'░');
}

}  // namespace
