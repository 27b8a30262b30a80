// Text: the 8×8 bitmap font and the stroked fonts of the font files.
#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "platform/graph/cga_font.h"
#include "platform/graph/state.h"

namespace graph {
namespace {

using detail::state;

constexpr int MaxSize = 10;
constexpr int DefaultStrokeSize = 4;  // size 0 draws at the scale of this size

// --- stroked sizes ----------------------------------------------------------
// A stroked size is a scale from font units (a capital is 21 units high, a
// glyph reaches 25 above its baseline and 7 below) to pixels, in 1/4096. Each
// size is 1.25 times the one below it; the mode decides how many pixels size 4
// makes of a unit across and down, so that one step table serves screens of
// 200 to 480 lines; the small font (LITT) draws at half the scale of the
// others. A stroked text's cell has 7 units of room above its tallest glyph,
// as much as below the baseline: the text's top is the top of its cell.
constexpr int ScaleOne = 4096;
constexpr int Leading = 7;

struct ModeUnit {
    int minHeight;  // the unit serves modes at least this many lines high
    double across, down;
};
// Tallest first.
constexpr std::array<ModeUnit, 4> ModeUnits = {{
    {480, 0.69, 0.74},  // VGA 640 × 480
    {400, 0.55, 0.60},  // AT&T 640 × 400
    {300, 0.98, 0.94},  // Hercules 720 × 348, EGA 640 × 350
    {0, 0.71, 0.42},    // CGA 640 × 200
}};

constexpr double sizeFactor(int size) {
    double f = 1.0;
    for (int n = DefaultStrokeSize; n < size; ++n) f *= 1.25;
    for (int n = size; n < DefaultStrokeSize; ++n) f /= 1.25;
    return f;
}

struct Scale {
    int x = ScaleOne, y = ScaleOne;  // pixels per font unit, in 1/4096
};

Scale strokeScale(int font, int size, int modeHeight) {
    const int steps = size == 0 ? DefaultStrokeSize : size;
    const ModeUnit* unit = &ModeUnits.back();
    for (const ModeUnit& u : ModeUnits) {
        if (modeHeight >= u.minHeight) {
            unit = &u;
            break;
        }
    }
    const double fontFactor = font == SmallFont ? 0.5 : 1.0;
    const double f = sizeFactor(steps) * fontFactor;
    return {static_cast<int>(unit->across * f * ScaleOne + 0.5),
            static_cast<int>(unit->down * f * ScaleOne + 0.5)};
}

// value × scale / 4096, rounded to the nearest pixel (halves away from zero).
int scaled(int value, int scale) {
    const long long v = static_cast<long long>(value) * scale;
    return static_cast<int>(v >= 0 ? (v + ScaleOne / 2) / ScaleOne
                                   : -((-v + ScaleOne / 2) / ScaleOne));
}

// --- the fonts of the mode in force --------------------------------------------
constexpr std::array<const char*, 5> FontFiles = {nullptr, "TRIP.CHR", "LITT.CHR", "SANS.CHR",
                                                  "GOTH.CHR"};

struct Fonts {
    std::array<std::optional<graphfiles::FontFile>, 5> loaded;
};
Fonts& fonts() {
    static Fonts f;
    return f;
}

// The font, loaded when first used; nullptr (with the result set) when its
// file is missing or damaged.
const graphfiles::FontFile* strokedFont(int font) {
    std::optional<graphfiles::FontFile>& slot = fonts().loaded[font];
    if (slot) return &*slot;
    detail::State& st = state();
    const auto bytes = detail::readLibraryFile(FontFiles[font]);
    if (!bytes) {
        st.result = GrFontNotFound;
        st.failedFile = FontFiles[font];
        return nullptr;
    }
    auto parsed = graphfiles::parseFontFile(*bytes);
    if (!parsed.ok()) {
        st.result = GrFontInvalid;
        st.failedFile = FontFiles[font];
        return nullptr;
    }
    slot = std::move(parsed.value);
    return &*slot;
}

struct Style {
    const graphfiles::FontFile* font = nullptr;  // nullptr: the bitmap font
    int times = 1;                               // bitmap font: its magnification
    Scale scale;                                 // stroked font
};

Style currentStyle() {
    const detail::State& st = state();
    Style style;
    if (st.text.font == DefaultFont) {
        style.times = st.text.size < 1 ? 1 : st.text.size;
        return style;
    }
    const std::optional<graphfiles::FontFile>& slot = fonts().loaded[st.text.font];
    if (!slot) return style;
    style.font = &*slot;
    style.scale = strokeScale(st.text.font, st.text.size, st.height);
    return style;
}

int charWidth(const Style& style, std::uint8_t ch) {
    if (!style.font) return BitmapGlyphSize * style.times;
    return scaled(style.font->glyphs[ch].advance, style.scale.x);
}

void drawBitmapChar(const detail::Clip& clip, detail::Coord x, detail::Coord y, int times,
                    std::uint8_t ch, std::uint8_t ink) {
    for (int row = 0; row < BitmapGlyphSize; ++row) {
        const std::uint8_t bits = CgaFont8x8[ch][row];
        if (bits == 0) continue;
        for (int col = 0; col < BitmapGlyphSize; ++col) {
            if ((bits & (0x80 >> col)) == 0) continue;
            for (int dy = 0; dy < times; ++dy) {
                for (int dx = 0; dx < times; ++dx) {
                    detail::plot(clip, x + col * times + dx, y + row * times + dy, ink);
                }
            }
        }
    }
}

void drawStrokedChar(const detail::Clip& clip, detail::Coord x, detail::Coord y, const Style& style,
                     std::uint8_t ch, std::uint8_t ink) {
    const detail::Coord baseline = y + scaled(Leading + style.font->ascent, style.scale.y);
    detail::Coord penX = x, penY = baseline;
    for (const graphfiles::StrokePoint& p : style.font->glyphs[ch].points) {
        const detail::Coord px = x + scaled(p.x, style.scale.x);
        const detail::Coord py = baseline - scaled(p.y, style.scale.y);
        if (p.draw) detail::drawLine(clip, penX, penY, px, py, ink);
        penX = px;
        penY = py;
    }
}

// The pixels a glyph may cover around its pen (its top-left corner): up to
// `left` before it, `right` after, `up` above and `down` below, inclusive.
struct Reach {
    detail::Coord left = 0, right = 0, up = 0, down = 0;
};

Reach glyphReach(const Style& style) {
    if (!style.font) {
        const int side = BitmapGlyphSize * style.times;
        return {0, side - 1, 0, side - 1};
    }
    // Font units run from -128 to 127 either way from the pen and the baseline.
    const int across = scaled(128, style.scale.x) + 1;
    const int baseline = scaled(Leading + style.font->ascent, style.scale.y);
    const int down = scaled(128, style.scale.y) + 1;
    return {across, across, std::max(0, down - baseline), baseline + down};
}

}  // namespace

namespace detail {
void resetFonts() {
    fonts() = {};
}
}  // namespace detail

void setTextStyle(int font, int direction, int size) {
    detail::State& st = state();
    if (font < DefaultFont || font > GothicFont || size < 0) {
        st.result = GrBadArgument;
        return;
    }
    if (size > MaxSize) size = MaxSize;
    st.text.direction = direction;
    st.text.size = size;
    st.text.font = font;
    if (font != DefaultFont && strokedFont(font) == nullptr) st.text.font = DefaultFont;
}

TextSettings getTextSettings() {
    return state().text;
}

int textWidth(std::string_view text) {
    const Style style = currentStyle();
    long long width = 0;
    for (const char c : text) {
        width += charWidth(style, static_cast<std::uint8_t>(c));
        if (width >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return static_cast<int>(width);
}

int textHeight(std::string_view) {
    const Style style = currentStyle();
    if (!style.font) return BitmapGlyphSize * style.times;
    return scaled(Leading + style.font->ascent + style.font->descent, style.scale.y);
}

void outTextXY(int x, int y, std::string_view text) {
    detail::State& st = state();
    if (!st.active) return;
    const Style style = currentStyle();
    const detail::Clip clip = detail::clipRect();
    const std::uint8_t ink = detail::deviceColour(st.colour);
    detail::Coord penX = detail::Coord{st.viewport.left} + x;
    const detail::Coord top = detail::Coord{st.viewport.top} + y;
    // How far a glyph may reach from its pen: a character wholly outside the
    // clip rectangle is not drawn at all, and none after the rectangle's right.
    const Reach reach = glyphReach(style);
    if (top + reach.down >= clip.top && top - reach.up <= clip.bottom) {
        for (const char c : text) {
            if (penX - reach.left > clip.right) break;
            const auto ch = static_cast<std::uint8_t>(c);
            if (penX + reach.right >= clip.left) {
                if (style.font) {
                    drawStrokedChar(clip, penX, top, style, ch, ink);
                } else {
                    drawBitmapChar(clip, penX, top, style.times, ch, ink);
                }
            }
            penX += charWidth(style, ch);
        }
    }
    const detail::Coord left = detail::Coord{st.viewport.left} + x;
    detail::noteText(clip, left, top, penX - left, textHeight(text), text);
    detail::changed();
}

}  // namespace graph
