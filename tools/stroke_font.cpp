/*
 * Converts the first 95 glyphs of a Hershey stroke face into a graphfiles::FontFile and composes
 * further characters, such as accented letters, box drawing, blocks and signs, out of the same
 * strokes. buildFont checks the face, moves its points to a y-up system with the baseline at 0,
 * and hands the resulting shapes to a Composer. The Composer measures a few reference letters
 * once, and its const methods then derive shapes from those measurements. Coordinates stay in
 * double until the end, when buildFont rounds them, checks their range and stores them in 8-bit
 * fields. Failures of these checks are reported through the return value and an error text.
 */
#include "tools/stroke_font.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace strokefont {
namespace {

// ASCII shapes are stored from index 0, so a character's index is its code minus 32; 'H' (72) is
// found at 40. Both limits are inclusive, which gives 95 shapes.
constexpr int FirstAscii = 32;
constexpr int LastAscii = 126;

// A point in face units, with x counted from the glyph's left edge and y growing upwards from the
// baseline.
struct Pt {
    double x = 0;
    double y = 0;
};
using Stroke = std::vector<Pt>;

// Each stroke is drawn as a connected line through its points, and separate strokes are not
// joined. The advance is kept apart from the ink, so adding or moving strokes does not change it.
struct Shape {
    std::vector<Stroke> strokes;
    double advance = 0;
};

// Because y grows upwards, y0 is the lower edge and y1 the upper one.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double cx() const { return (x0 + x1) / 2; }
    double cy() const { return (y0 + y1) / 2; }
};

// Finds the smallest box around the points of a shape. The corners start far out on the wrong
// sides so that the first point replaces all four.
Box bounds(const Shape& s) {
    Box b{1e9, 1e9, -1e9, -1e9};
    for (const Stroke& st : s.strokes) {
        for (const Pt& p : st) {
            b.x0 = std::min(b.x0, p.x);
            b.y0 = std::min(b.y0, p.y);
            b.x1 = std::max(b.x1, p.x);
            b.y1 = std::max(b.y1, p.y);
        }
    }
    // With no points the corners are still crossed, and the result becomes a zero box instead of
    // one with huge coordinates.
    if (b.x0 > b.x1) b = Box{};
    return b;
}

// x' = x × sx + dx, y' = y × sy + dy.
Shape transformed(const Shape& s, double sx, double sy, double dx, double dy) {
    Shape out;
    // The advance is copied without scaling. A caller that scales a glyph has to set the width
    // itself, as the code for 253 does.
    out.advance = s.advance;
    for (const Stroke& st : s.strokes) {
        Stroke t;
        for (const Pt& p : st) t.push_back({p.x * sx + dx, p.y * sy + dy});
        out.strokes.push_back(std::move(t));
    }
    return out;
}

// Takes over only the strokes; the target keeps its own advance. joined therefore has to set the
// combined width afterwards.
void append(Shape& to, const Shape& from) {
    to.strokes.insert(to.strokes.end(), from.strokes.begin(), from.strokes.end());
}

void addLine(Shape& s, Pt a, Pt b) {
    s.strokes.push_back({a, b});
}

void addPolyline(Shape& s, std::initializer_list<Pt> points) {
    s.strokes.emplace_back(points);
}

// A closed polygon of n sides around (cx, cy).
void addRing(Shape& s, double cx, double cy, double r, int sides) {
    Stroke st;
    // The loop includes i == sides, which repeats the starting point and closes the ring. Four
    // sides thus give five points and a diamond with its corners on the axes.
    for (int i = 0; i <= sides; ++i) {
        const double a = 2 * std::numbers::pi * i / sides;
        st.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    s.strokes.push_back(std::move(st));
}

// The part of the line a + t(b − a), 0 <= t <= 1, inside the box, if any.
std::optional<std::pair<Pt, Pt>> clipLine(Pt a, Pt b, const Box& box) {
    // Narrows the range of t against the four box sides in turn. For a = (-5, 0), b = (5, 10) and
    // a box from (0, 0) to (10, 10), the left side raises t0 to 0.5 and t1 stays 1, so the part
    // from (0, 5) to (5, 10) remains.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        // The line runs parallel to this side, so dividing would be by zero. It is either wholly
        // outside, with q negative, or not limited by this side at all.
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the line enters through this side as t grows, which can only raise
        // the start; a positive p means it leaves, which can only lower the end.
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    // Equality is rejected too, so a line that merely touches a corner does not yield a stroke of
    // zero length.
    if (t0 >= t1) return std::nullopt;
    return std::make_pair(Pt{a.x + t0 * dx, a.y + t0 * dy}, Pt{a.x + t1 * dx, a.y + t1 * dy});
}

// Diagonal lines every `spacing` units across the box, rising (slope 1) or falling.
void addHatch(Shape& s, const Box& box, double spacing, bool rising) {
    const double w = box.x1 - box.x0, h = box.y1 - box.y0;
    // Each line climbs or falls by the full height h while moving h to the right, so starting at
    // -h is what covers the left part of the box. For a box 20 wide and 30 high with spacing 6, k
    // runs from -30 to 18; the line at -30 only touches a corner and is dropped, leaving 8.
    for (double k = -h; k <= w; k += spacing) {
        const Pt a = rising ? Pt{box.x0 + k, box.y0} : Pt{box.x0 + k, box.y1};
        const Pt b = rising ? Pt{box.x0 + k + h, box.y1} : Pt{box.x0 + k + h, box.y0};
        if (const auto part = clipLine(a, b, box)) addLine(s, part->first, part->second);
    }
}

// Horizontal lines one unit apart: a filled area as strokes.
void addFill(Shape& s, const Box& box) {
    // Both edges get a line, so a box 3 units high takes four. The small tolerance keeps the last
    // line when y1 is slightly off through rounding.
    for (double y = box.y0; y <= box.y1 + 1e-9; y += 1) addLine(s, {box.x0, y}, {box.x1, y});
}

enum class Accent { Acute, Grave, Circumflex, Diaeresis, Ring, Tilde, Cedilla };

// One line kind per side of a box-drawing character.
enum class Line { None, Single, Double };
using enum Line;
// The arms are named as seen from the middle of the cell. boxDrawing compares them with std::max,
// so the enumerators of Line must stay in the order None, Single, Double.
struct BoxChar {
    int code;
    Line up, down, left, right;
};
// Holds one entry for each code from 179 to 218 without gaps.
constexpr BoxChar BoxChars[] = {
    {179, Single, Single, None, None},     {180, Single, Single, Single, None},
    {181, Single, Single, Double, None},   {182, Double, Double, Single, None},
    {183, None, Double, Single, None},     {184, None, Single, Double, None},
    {185, Double, Double, Double, None},   {186, Double, Double, None, None},
    {187, None, Double, Double, None},     {188, Double, None, Double, None},
    {189, Double, None, Single, None},     {190, Single, None, Double, None},
    {191, None, Single, Single, None},     {192, Single, None, None, Single},
    {193, Single, None, Single, Single},   {194, None, Single, Single, Single},
    {195, Single, Single, None, Single},   {196, None, None, Single, Single},
    {197, Single, Single, Single, Single}, {198, Single, Single, None, Double},
    {199, Double, Double, None, Single},   {200, Double, None, None, Double},
    {201, None, Double, None, Double},     {202, Double, None, Double, Double},
    {203, None, Double, Double, Double},   {204, Double, Double, None, Double},
    {205, None, None, Double, Double},     {206, Double, Double, Double, Double},
    {207, Single, None, Double, Double},   {208, Double, None, Single, Single},
    {209, None, Single, Double, Double},   {210, None, Double, Single, Single},
    {211, Double, None, None, Single},     {212, Single, None, None, Double},
    {213, None, Single, None, Double},     {214, None, Double, None, Single},
    {215, Double, Double, Single, Single}, {216, Single, Single, Double, Double},
    {217, Single, None, Single, None},     {218, None, Single, None, Single},
};

// Derives the extra glyphs from the ASCII shapes it owns. The constructor takes the measurements
// that the other methods rely on, and build only reads them.
class Composer {
  public:
    // The vector must hold the 95 ASCII shapes in code order, with ink in 'H', 'x' and 'i';
    // buildFont checks this beforehand. The measurements depend on each other: the unit needs the
    // cap height, and splitting the 'i' needs the x-height.
    explicit Composer(std::vector<Shape> ascii) : ascii_(std::move(ascii)) {
        cap_ = bounds(of('H')).y1;
        xHeight_ = bounds(of('x')).y1;
        unit_ = cap_ / 21.0;  // Hershey's capitals are 21 units high
        for (const Shape& s : ascii_) {
            if (s.strokes.empty()) continue;
            const Box b = bounds(s);
            top_ = std::max(top_, b.y1);
            bottom_ = std::min(bottom_, b.y0);
        }
        // The dot of the 'i': what of it lies wholly above the small letters.
        Shape i = of('i');
        // A stroke counts as part of the dot only if its points all lie more than half a unit
        // above the x-height. With an x-height of 14, a stroke between 19 and 21 goes to the dot,
        // while a stem from 0 to 14 stays in the letter.
        for (const Stroke& st : i.strokes) {
            const bool above = std::all_of(st.begin(), st.end(),
                                           [&](const Pt& p) { return p.y > xHeight_ + 0.5; });
            (above ? dot_ : dotlessI_).strokes.push_back(st);
        }
        dotlessI_.advance = i.advance;
        // If no stroke of the 'i' qualifies, a small diamond with a radius of one unit stands in,
        // so that the diaeresis and the dotted signs still have something to draw.
        if (dot_.strokes.empty()) addRing(dot_, 0, 0, unit_, 4);
        const Box d = bounds(dot_);
        // Centring on the origin lets the users of the dot pass the wanted centre directly as dx
        // and dy.
        dot_ = transformed(dot_, 1, 1, -d.cx(), -d.cy());
    }

    double cap() const { return cap_; }
    double xHeight() const { return xHeight_; }

    std::array<Shape, graphfiles::GlyphCount> build() const {
        std::array<Shape, graphfiles::GlyphCount> glyphs;
        const double space = of(' ').advance;
        // Gives each code a blank glyph as wide as the space first. Codes that no later step
        // draws, such as 156, therefore still advance the pen.
        for (Shape& g : glyphs) g.advance = space;
        for (int c = FirstAscii; c <= LastAscii; ++c) glyphs[c] = of(static_cast<char>(c));

        const struct {
            int code;
            char base;
            Accent accent;
        } accented[] = {
            {128, 'C', Accent::Cedilla},    {129, 'u', Accent::Diaeresis},
            {130, 'e', Accent::Acute},      {131, 'a', Accent::Circumflex},
            {132, 'a', Accent::Diaeresis},  {133, 'a', Accent::Grave},
            {134, 'a', Accent::Ring},       {135, 'c', Accent::Cedilla},
            {136, 'e', Accent::Circumflex}, {137, 'e', Accent::Diaeresis},
            {138, 'e', Accent::Grave},      {139, 'i', Accent::Diaeresis},
            {140, 'i', Accent::Circumflex}, {141, 'i', Accent::Grave},
            {142, 'A', Accent::Diaeresis},  {143, 'A', Accent::Ring},
            {144, 'E', Accent::Acute},      {147, 'o', Accent::Circumflex},
            {148, 'o', Accent::Diaeresis},  {149, 'o', Accent::Grave},
            {150, 'u', Accent::Circumflex}, {151, 'u', Accent::Grave},
            {152, 'y', Accent::Diaeresis},  {153, 'O', Accent::Diaeresis},
            {154, 'U', Accent::Diaeresis},  {160, 'a', Accent::Acute},
            {161, 'i', Accent::Acute},      {162, 'o', Accent::Acute},
            {163, 'u', Accent::Acute},      {164, 'n', Accent::Tilde},
            {165, 'N', Accent::Tilde},
        };
        for (const auto& a : accented) glyphs[a.code] = withAccent(a.base, a.accent);

        glyphs[145] = joined('a', 'e');  // æ
        glyphs[146] = joined('A', 'E');  // Æ
        glyphs[155] = cent();
        glyphs[157] = yen();
        glyphs[168] = inverted('?');   // ¿
        glyphs[173] = inverted('!');   // ¡
        glyphs[169] = notSign(true);   // ⌐
        glyphs[170] = notSign(false);  // ¬
        glyphs[171] = fraction('2');   // ½
        glyphs[172] = fraction('4');   // ¼
        glyphs[174] = guillemets(false);
        glyphs[175] = guillemets(true);
        glyphs[127] = house();
        for (const BoxChar& b : BoxChars) glyphs[b.code] = boxDrawing(b);
        blocks(glyphs);
        signs(glyphs);
        return glyphs;
    }

  private:
    // There is no range check: c has to lie between 32 and 126. The result refers into ascii_, so
    // callers copy it before changing it.
    const Shape& of(char c) const { return ascii_[static_cast<unsigned char>(c) - FirstAscii]; }

    // The letter with its accent, centred over (or under) its ink.
    Shape withAccent(char base, Accent accent) const {
        // The dotless form is used for 'i' because the accent takes the place of the dot.
        Shape s = base == 'i' ? dotlessI_ : of(base);
        const Box b = bounds(s);
        const bool capital = base >= 'A' && base <= 'Z';
        // Accents over capitals are flatter, to stay near the face's top.
        const double sy = capital ? 0.75 : 1.0;
        // The foot of the accent stands one unit above a capital or two above a small letter. With
        // a unit of 1, a cap height of 21 and an x-height of 14, the acute on 'E' runs from y = 22
        // to 25 and the one on 'e' from 16 to 20.
        const double y0 = capital ? cap_ + unit_ : xHeight_ + 2 * unit_;
        const double cx = b.cx();
        const double u = unit_;
        // Maps accent coordinates, given in units from the accent's foot and the middle of the
        // letter's ink, to glyph coordinates. The flattening for capitals applies to y alone.
        const auto at = [&](double x, double y) { return Pt{cx + x * u, y0 + y * u * sy}; };
        switch (accent) {
            case Accent::Acute:
                addLine(s, at(-1, 0), at(2, 4));
                break;
            case Accent::Grave:
                addLine(s, at(1, 0), at(-2, 4));
                break;
            case Accent::Circumflex:
                addPolyline(s, {at(-3, 0), at(0, 3), at(3, 0)});
                break;
            case Accent::Diaeresis: {
                const Pt left = at(-3, 1.5), right = at(3, 1.5);
                append(s, transformed(dot_, 1, 1, left.x, left.y));
                append(s, transformed(dot_, 1, 1, right.x, right.y));
                break;
            }
            case Accent::Ring: {
                const Pt c = at(0, 2);
                addRing(s, c.x, c.y, 1.6 * u, 8);
                break;
            }
            case Accent::Tilde:
                addPolyline(s, {at(-3, 1), at(-2, 2), at(-1, 2), at(1, 1), at(2, 1), at(3, 2)});
                break;
            case Accent::Cedilla: {
                // The cedilla hangs from the baseline, so it needs its own mapping that ignores
                // the accent height and the flattening.
                const auto below = [&](double x, double y) { return Pt{cx + x * u, y * u}; };
                addPolyline(s, {below(0, 0), below(0, -2), below(2, -3), below(2, -4), below(1, -5),
                                below(-1, -5)});
                break;
            }
        }
        return s;
    }

    // Two letters side by side, their ink touching.
    Shape joined(char first, char second) const {
        Shape s = of(first);
        const Shape& t = of(second);
        // The second letter is moved until its left ink edge meets the right ink edge of the
        // first. If those edges are at 3 and 15, the shift is 12, and a second advance of 18 makes
        // the pair 30 wide.
        const double shift = bounds(s).x1 - bounds(t).x0;
        append(s, transformed(t, 1, 1, shift, 0));
        s.advance = shift + t.advance;
        return s;
    }

    // The mark turned upside down about its middle, then lowered so that its
    // top stands at the height of the small letters.
    Shape inverted(char c) const {
        const Shape& s = of(c);
        const Box b = bounds(s);
        const double drop = b.y1 - xHeight_;
        // Negating both coordinates and adding the sums of the box edges turns the mark within its
        // own box; subtracting drop then lowers it. Ink from 0 to 21 with an x-height of 14 gives
        // a drop of 7 and ends up between -7 and 14.
        Shape t = transformed(s, -1, -1, b.x0 + b.x1, b.y0 + b.y1 - drop);
        t.advance = s.advance;
        return t;
    }

    Shape cent() const {
        Shape s = of('c');
        const Box b = bounds(s);
        // The bar passes through the middle of the ink rather than of the advance, and sticks out
        // two units above and below the letter.
        addLine(s, {b.cx(), b.y0 - 2 * unit_}, {b.cx(), b.y1 + 2 * unit_});
        return s;
    }

    Shape yen() const {
        Shape s = of('Y');
        const Box b = bounds(s);
        // Half the bar length, so the two bars span 70 percent of the letter's ink width. At a cap
        // height of 21 they lie at about 4.2 and 8, and rounding is left to buildFont.
        const double half = (b.x1 - b.x0) * 0.35;
        for (const double y : {0.2, 0.38}) {
            addLine(s, {b.cx() - half, cap_ * y}, {b.cx() + half, cap_ * y});
        }
        return s;
    }

    Shape notSign(bool reversed) const {
        Shape s;
        const double u = unit_, mid = cap_ * 9 / 21;
        s.advance = 26 * u;
        // The hook is drawn at the end of the bar, so reversing the sign only swaps the two x
        // positions. The hook still points down in both forms.
        const double end = reversed ? 4 * u : 22 * u, start = reversed ? 22 * u : 4 * u;
        addPolyline(s, {{start, mid}, {end, mid}, {end, mid - 5 * u}});
        return s;
    }

    // "1" or a small digit over a slash over a small digit.
    Shape fraction(char denominator) const {
        Shape s;
        const double u = unit_;
        s.advance = 26 * u;
        // Halving the digit and raising it by half the cap height makes its top reach the cap
        // height. The advances of both digits are ignored in favour of the fixed width of 26
        // units.
        append(s, transformed(of('1'), 0.5, 0.5, 1 * u, cap_ * 0.5));
        addLine(s, {20 * u, cap_}, {6 * u, 0});
        append(s, transformed(of(denominator), 0.5, 0.5, 13 * u, 0));
        return s;
    }

    Shape guillemets(bool pointingRight) const {
        Shape s;
        const double u = unit_, mid = cap_ * 9 / 21;
        s.advance = 20 * u;
        for (const double x : {4.0, 10.0}) {
            // Each chevron is 5 units wide, and only the side of its tip depends on the direction.
            // Pointing right, the first has its back at 4 and its tip at 9; pointing left, these
            // are exchanged.
            const double tip = pointingRight ? x + 5 : x, back = pointingRight ? x : x + 5;
            addPolyline(s, {{back * u, mid + 4 * u}, {tip * u, mid}, {back * u, mid - 4 * u}});
        }
        return s;
    }

    Shape house() const {
        Shape s;
        const double u = unit_;
        s.advance = 22 * u;
        // The first corner is repeated at the end because a stroke is not closed by itself.
        addPolyline(s, {{4 * u, 0},
                        {4 * u, 9 * u},
                        {11 * u, 16 * u},
                        {18 * u, 9 * u},
                        {18 * u, 0},
                        {4 * u, 0}});
        return s;
    }

    // The cell box drawing fills: a digit's width, the face's full height.
    Box cell() const { return Box{0, bottom_, of('0').advance, top_}; }

    // Single lines run from the middle of the cell to its edges. Double lines
    // are the outlines of bands, two units either side of the middle, running
    // from the middle to the edges; where bands meet their outlines merge. A
    // single line stops at a band it meets, unless it crosses the cell.
    Shape boxDrawing(const BoxChar& c) const {
        const Box k = cell();
        // The middle is rounded to a whole coordinate, and blocks rounds it in the same way, so
        // the half blocks end exactly where the single lines run.
        const double cx = std::round(k.cx()), cy = std::round(k.cy()), d = 2 * unit_;
        // An axis counts as double if either of its arms is, which works because Double is the
        // largest enumerator.
        const Line vertical = std::max(c.up, c.down), horizontal = std::max(c.left, c.right);
        // A band reaches over the middle when it turns into a band across it.
        const double hx = vertical == Double ? d : 0, vy = horizontal == Double ? d : 0;
        // For 201, with the middle at (10, 9), d = 2 and the right edge at 20, the right band
        // covers x 8 to 20 and y 7 to 11, and the lower band covers x 8 to 12 up to y = 11. The
        // overlap around the middle forms the corner: the merged outline has its outer corner at
        // (8, 11) and its inner one at (12, 7).
        std::vector<Box> bands;
        if (c.left == Double) bands.push_back({k.x0, cy - d, cx + hx, cy + d});
        if (c.right == Double) bands.push_back({cx - hx, cy - d, k.x1, cy + d});
        if (c.down == Double) bands.push_back({cx - d, k.y0, cx + d, cy + vy});
        if (c.up == Double) bands.push_back({cx - d, cy - vy, cx + d, k.y1});

        const auto insideBand = [&](Pt p) {
            return std::any_of(bands.begin(), bands.end(), [&](const Box& b) {
                return p.x > b.x0 && p.x < b.x1 && p.y > b.y0 && p.y < b.y1;
            });
        };
        const auto outsideCell = [&](Pt p) {
            return p.x < k.x0 || p.x > k.x1 || p.y < k.y0 || p.y > k.y1;
        };
        // Cuts a segment at every band edge and keeps the pieces `keep` accepts.
        Shape s;
        s.advance = k.x1;
        // Works only for segments parallel to an axis. Between two neighbouring cuts the position
        // relative to the bands does not change, so testing the midpoint decides for the whole
        // piece.
        const auto addPieces = [&](Pt a, Pt b, auto keep) {
            const bool alongX = a.y == b.y;
            std::vector<double> cuts = {alongX ? a.x : a.y, alongX ? b.x : b.y};
            for (const Box& band : bands) {
                const std::array<double, 2> edges = alongX
                                                        ? std::array<double, 2>{band.x0, band.x1}
                                                        : std::array<double, 2>{band.y0, band.y1};
                for (const double v : edges) {
                    // The first two entries must still be the segment's ends here, which is why
                    // sorting waits until after the loop. The strict comparisons leave out an edge
                    // that coincides with an end.
                    if (v > std::min(cuts[0], cuts[1]) && v < std::max(cuts[0], cuts[1])) {
                        cuts.push_back(v);
                    }
                }
            }
            std::sort(cuts.begin(), cuts.end());
            for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
                const double m = (cuts[i] + cuts[i + 1]) / 2;
                if (!keep(alongX ? Pt{m, a.y} : Pt{a.x, m})) continue;
                if (alongX) {
                    addLine(s, {cuts[i], a.y}, {cuts[i + 1], a.y});
                } else {
                    addLine(s, {a.x, cuts[i]}, {a.x, cuts[i + 1]});
                }
            }
        };
        // The outline of the bands: each band side where the outside is free.
        const double e = 0.01;
        for (const Box& b : bands) {
            // The pair (nx, ny) is the outward direction of this side of the band.
            const auto side = [&](Pt p, Pt q, double nx, double ny) {
                addPieces(p, q, [&](Pt m) {
                    // Looks just beyond the side. If that point leaves the cell, the piece is
                    // dropped, so bands stay open at the cell's edge and can continue in the next
                    // cell. If it falls into a band, the side is an inner joint and is dropped as
                    // well; this removes the seam in the middle of 205, where the two bands meet.
                    const Pt out{m.x + nx * e, m.y + ny * e};
                    return !outsideCell(out) &&
                           std::none_of(bands.begin(), bands.end(), [&](const Box& o) {
                               return out.x >= o.x0 && out.x <= o.x1 && out.y >= o.y0 &&
                                      out.y <= o.y1;
                           });
                });
            };
            side({b.x0, b.y1}, {b.x1, b.y1}, 0, 1);
            side({b.x0, b.y0}, {b.x1, b.y0}, 0, -1);
            side({b.x0, b.y0}, {b.x0, b.y1}, -1, 0);
            side({b.x1, b.y0}, {b.x1, b.y1}, 1, 0);
        }
        const auto single = [&](Line arm, Line opposite, Pt edge) {
            if (arm != Single) return;
            // With single arms on both sides, as in 215, each piece is kept and the line runs
            // straight through the bands.
            const bool crossing = opposite == Single;
            addPieces({cx, cy}, edge, [&](Pt m) { return crossing || !insideBand(m); });
        };
        single(c.left, c.right, {k.x0, cy});
        single(c.right, c.left, {k.x1, cy});
        single(c.down, c.up, {cx, k.y0});
        single(c.up, c.down, {cx, k.y1});
        return s;
    }

    void blocks(std::array<Shape, graphfiles::GlyphCount>& glyphs) const {
        const Box k = cell();
        // Uses the same rounded middle for both halves, so the left and right blocks share the
        // line at mx and the lower and upper ones the line at my.
        const double mx = std::round(k.cx()), my = std::round(k.cy());
        const auto filled = [&](Box b) {
            Shape s;
            s.advance = k.x1;
            addFill(s, b);
            return s;
        };
        glyphs[219] = filled(k);                       // █
        glyphs[220] = filled({k.x0, k.y0, k.x1, my});  // ▄
        glyphs[221] = filled({k.x0, k.y0, mx, k.y1});  // ▌
        glyphs[222] = filled({mx, k.y0, k.x1, k.y1});  // ▐
        glyphs[223] = filled({k.x0, my, k.x1, k.y1});  // ▀
        // Spacing is given in units and measured along x. A smaller spacing, and then a second set
        // of lines falling the other way, makes the three shades progressively denser.
        const auto shade = [&](double spacing, bool crossed) {
            Shape s;
            s.advance = k.x1;
            addHatch(s, k, spacing * unit_, true);
            if (crossed) addHatch(s, k, spacing * unit_, false);
            return s;
        };
        glyphs[176] = shade(6, false);  // ░
        glyphs[177] = shade(3, false);  // ▒
        glyphs[178] = shade(3, true);   // ▓
        Shape square;                   // ■
        square.advance = 18 * unit_;
        // The square leaves 4 units free on either side of its 10, and stays two units clear of
        // both the baseline and the x-height.
        addFill(square, {4 * unit_, 2 * unit_, 14 * unit_, xHeight_ - 2 * unit_});
        glyphs[254] = square;
    }

    void signs(std::array<Shape, graphfiles::GlyphCount>& glyphs) const {
        const double u = unit_, axis = cap_ * 9 / 21;  // the height of '-' and '+'
        // A sign squeezed upwards over a bar: ± ≥ ≤.
        const auto overBar = [&](char c) {
            const Shape& base = of(c);
            const Box b = bounds(base);
            // Scaling works from the baseline, so the scaled centre is subtracted to place the
            // sign's middle two units above the axis. A '+' from 0 to 18 with a unit of 1 and the
            // axis at 9 is shifted by 4.25 and covers 4.25 to 17.75, with the bar below it at 1.
            Shape s = transformed(base, 1, 0.75, 0, (axis + 2 * u) - b.cy() * 0.75);
            addLine(s, {b.x0, axis - 8 * u}, {b.x1, axis - 8 * u});
            return s;
        };
        glyphs[241] = overBar('+');
        glyphs[242] = overBar('>');
        glyphs[243] = overBar('<');
        {
            Shape s = of('-');  // ÷
            const Box b = bounds(s);
            // The dots are centred on the ink of the '-', five units above and below the axis.
            append(s, transformed(dot_, 1, 1, b.cx(), axis + 5 * u));
            append(s, transformed(dot_, 1, 1, b.cx(), axis - 5 * u));
            glyphs[246] = s;
        }
        {
            const Box b = bounds(of('='));  // ≡
            // Only the width and the advance come from '='; its two bars are replaced by three,
            // spaced four units apart around the axis.
            Shape s;
            s.advance = of('=').advance;
            for (const double y : {-4.0, 0.0, 4.0})
                addLine(s, {b.x0, axis + y * u}, {b.x1, axis + y * u});
            glyphs[240] = s;
        }
        {
            Shape s;  // °
            s.advance = 14 * u;
            // The centre lies one radius below the cap height, so the ring's top touches it.
            addRing(s, 7 * u, cap_ - 3 * u, 3 * u, 12);
            glyphs[248] = s;
        }
        // Both codes receive the same shape, a dot in the middle of the full stop's advance.
        for (const int code : {249, 250}) {  // ∙ ·
            Shape s;
            s.advance = of('.').advance;
            append(s, transformed(dot_, 1, 1, s.advance / 2, axis));
            glyphs[code] = s;
        }
        {
            const Shape& two = of('2');  // ²
            // At a cap height of 21 the reduced digit stands between about 9.5 and 22. transformed
            // leaves the advance at full size, so the next line sets a narrower one.
            Shape s = transformed(two, 0.6, 0.6, 0, cap_ * 0.45);
            s.advance = two.advance * 0.6 + 2 * u;
            glyphs[253] = s;
        }
    }

    // Indexed by character code minus FirstAscii; read through of.
    std::vector<Shape> ascii_;
    Shape dot_;       // the face's dot, centred on (0, 0)
    Shape dotlessI_;  // 'i' without its dot, for accents
    double cap_ = 0, xHeight_ = 0, unit_ = 1;
    double top_ = 0, bottom_ = 0;  // the ASCII glyphs' highest and lowest points
};

}  // namespace

// Returns false with a message in error when the face cannot be used. Glyphs beyond the first 95
// are ignored. The font is untouched if one of the early checks fails, but a failure while storing
// the glyphs leaves it partly filled.
bool buildFont(const std::vector<hershey::Glyph>& glyphs, const std::string& name, int number,
               graphfiles::FontFile& font, std::string& error) {
    constexpr std::size_t AsciiCount = LastAscii - FirstAscii + 1;
    if (glyphs.size() < AsciiCount) {
        error = "the face has " + std::to_string(glyphs.size()) + " glyphs, not the 95 of ASCII";
        return false;
    }
    // Hershey's y grows downwards from the glyph's middle; the baseline is the
    // foot of the 'H'.
    int baseline = -1000;
    // As y grows downwards in the source, the foot of the letter is its largest y. The starting
    // value of -1000 doubles as the mark for an 'H' without points.
    for (const auto& st : glyphs['H' - FirstAscii].strokes) {
        for (const auto& p : st) baseline = std::max(baseline, p.y);
    }
    if (baseline == -1000) {
        error = "the face's 'H' is empty";
        return false;
    }
    std::vector<Shape> ascii;
    for (std::size_t i = 0; i < AsciiCount; ++i) {
        const hershey::Glyph& g = glyphs[i];
        int left = g.left, right = g.right;
        // A glyph without strokes keeps its own bounds, since there is no ink to measure.
        if (right <= left && !g.strokes.empty()) {
            // A glyph with no width (rowmant's 'J' reads "JJ"): its ink with
            // two units on either side.
            left = 1000;
            right = -1000;
            for (const auto& st : g.strokes) {
                for (const auto& p : st) {
                    // Ink from -3 to 5 gives the bounds -5 and 7, so the advance becomes 12 and
                    // the ink lies between 2 and 10.
                    left = std::min(left, p.x - 2);
                    right = std::max(right, p.x + 2);
                }
            }
        }
        Shape s;
        s.advance = right - left;
        for (const auto& st : g.strokes) {
            Stroke t;
            for (const auto& p : st) {
                // Moves the left bound to x = 0 and flips y about the baseline. With left = -11
                // and baseline = 9, the point (-7, -12) becomes (4, 21) and (-7, 9) becomes (4,
                // 0).
                t.push_back({static_cast<double>(p.x - left), static_cast<double>(baseline - p.y)});
            }
            s.strokes.push_back(std::move(t));
        }
        ascii.push_back(std::move(s));
    }
    // Without these two letters the Composer would have no x-height and no body for the accented
    // 'i'. The test has to come before ascii is moved away.
    if (ascii['x' - FirstAscii].strokes.empty() || ascii['i' - FirstAscii].strokes.empty()) {
        error = "the face has no 'x' or 'i'";
        return false;
    }
    const Composer composer(std::move(ascii));
    const auto shapes = composer.build();

    font = graphfiles::FontFile{};
    font.name = name;
    font.number = static_cast<std::int16_t>(number);
    // Both extremes start at the baseline, so the ascent does not drop below 0 even if a face had
    // no ink above it.
    long top = 0, bottom = 0;
    for (std::size_t code = 0; code < graphfiles::GlyphCount; ++code) {
        const Shape& s = shapes[code];
        graphfiles::StrokeGlyph& g = font.glyphs[code];
        // The width is rounded only now, after composing, and must fit the unsigned 8-bit advance.
        const long advance = std::lround(s.advance);
        if (advance < 0 || advance > 255) {
            error = "glyph " + std::to_string(code) + " is too wide";
            return false;
        }
        g.advance = static_cast<std::uint8_t>(advance);
        for (const Stroke& st : s.strokes) {
            for (std::size_t i = 0; i < st.size(); ++i) {
                const long x = std::lround(st[i].x), y = std::lround(st[i].y);
                // The limits are those of std::int8_t. Testing before the casts below keeps a
                // point that is too far out from wrapping round to another position.
                if (x < -128 || x > 127 || y < -128 || y > 127) {
                    error = "glyph " + std::to_string(code) + " leaves the font's coordinates";
                    return false;
                }
                top = std::max(top, y);
                bottom = std::min(bottom, y);
                // The first field is false for the first point of a stroke and true for the rest,
                // which keeps the strokes apart although they share one list.
                g.points.push_back(
                    {i > 0, static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)});
            }
        }
    }
    // The extremes come from the composed glyphs too, so accents above capitals can raise the
    // ascent over that of the ASCII letters.
    font.ascent = static_cast<std::int8_t>(top);
    font.capHeight = static_cast<std::int8_t>(std::lround(composer.cap()));
    font.xHeight = static_cast<std::int8_t>(std::lround(composer.xHeight()));
    // The sign is turned so that the descent counts downwards: a lowest point of -7 is stored as
    // 7.
    font.descent = static_cast<std::int8_t>(-bottom);
    return true;
}

}  // namespace strokefont
