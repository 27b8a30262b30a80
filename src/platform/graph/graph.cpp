// Starting and ending graphics mode, the viewport, the palette and colours,
// result codes, and the view hosts read.
#include "platform/graph/graph.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graph/graph_view.h"
#include "platform/graph/state.h"
#include "platform/host.h"
#include "platform/rgb_palette.h"

namespace graph {
namespace detail {

// The one state that the whole library shares, built on the first call.
State& state() {
    static State st;
    return st;
}

// Called after a change to the picture or palette: it raises the count that view::changes returns
// and the console's generation with it.
void changed() {
    ++state().changes;
    crt::bumpGeneration();
}

// With two colours every non-zero number gives 1, so 2 does not wrap to 0. Otherwise the number
// wraps into 0..n-1, negative ones too: with 16 colours 17 gives 1, and -1 gives (-1 + 16) % 16 =
// 15. The colour count is the divisor and must not be 0.
std::uint8_t deviceColour(int colour) {
    const int n = state().colours;
    if (n == 2) return colour != 0 ? 1 : 0;
    return static_cast<std::uint8_t>(((colour % n) + n) % n);
}

// Bounds are inclusive. With clipping off, drawing may leave the viewport but still stops at the
// screen's edge, which keeps writes inside the pixel buffer.
Clip clipRect() {
    const State& st = state();
    if (!st.viewport.clip) return {0, 0, st.width - 1, st.height - 1};
    return {st.viewport.left, st.viewport.top, st.viewport.right, st.viewport.bottom};
}

}  // namespace detail

using detail::state;

namespace {

// A framebuffer larger than this is more memory than a PC adapter had.
constexpr long MaxPixels = 1L << 22;

// All 16 entries are filled even when size is smaller, because paletteRgb reads all of them.
Palette defaultPalette(int colours) {
    Palette p;
    p.size = std::min(colours, 16);
    for (int i = 0; i < 16; ++i) p.colours[i] = i;
    return p;
}

// Replaces the file name too, so a failure without a file clears the name left by an earlier one.
void fail(int code, std::string_view file = {}) {
    state().result = code;
    state().failedFile = std::string(file);
}

// The mode's defaults, the screen cleared.
void startMode(const graphfiles::DriverMode& mode) {
    detail::State& st = state();
    st.active = true;
    st.mode = mode;
    st.width = mode.width;
    st.height = mode.height;
    st.colours = mode.colours;
    st.pixels.assign(static_cast<std::size_t>(st.width) * st.height, 0);
    // The corners are inclusive: a 640×480 mode gives 0, 0, 639, 479.
    st.viewport = {0, 0, st.width - 1, st.height - 1, true};
    st.palette = defaultPalette(st.colours);
    st.colour = st.colours - 1;
    st.fillPattern = SolidFill;
    st.fillColour = st.colours - 1;
    st.text = {};
    detail::resetFonts();
    detail::forgetAllTexts();
    bios::setGraphicsMode(true);
    detail::changed();
}

}  // namespace

// An empty name means an unknown driver; initGraph turns it into GrDriverInvalid.
std::string_view driverFileName(int driver) {
    switch (driver) {
        case Cga:
        case Mcga:
            return "CGA.BGI";
        case Ega:
        case Ega64:
        case EgaMono:
        case Vga:
            return "EGAVGA.BGI";
        case HercMono:
            return "HERC.BGI";
        case Att400:
            return "ATT.BGI";
        default:
            return {};
    }
}

// Reading clears the code, so a second call gives GrOk: a caller that needs it twice must keep it.
// The failed file's name stays for graphErrorMsg.
int graphResult() {
    const int code = state().result;
    state().result = GrOk;
    return code;
}

// The file named is that of the latest fail, whatever code is passed in.
std::string graphErrorMsg(int code) {
    const std::string file = state().failedFile.empty() ? "" : " (" + state().failedFile + ")";
    switch (code) {
        case GrOk:
            return std::string(" nessun errore"_cp);
        case GrNotActive:
            return std::string(" grafica non attiva"_cp);
        case GrNotDetected:
            return std::string(" scheda grafica non trovata"_cp);
        case GrDriverNotFound:
            return std::string(" manca il driver"_cp) + file;
        case GrDriverInvalid:
            return std::string(" driver non valido"_cp) + file;
        case GrNoMemory:
            return std::string(" memoria insufficiente"_cp);
        case GrFontNotFound:
            return std::string(" manca il font"_cp) + file;
        case GrFontInvalid:
            return std::string(" font non valido"_cp) + file;
        case GrModeInvalid:
            return std::string(" modo grafico non valido"_cp);
        case GrBadArgument:
            return std::string(" parametro non valido"_cp);
        default:
            return std::string(" errore sconosciuto"_cp);
    }
}

// Failure is told through driver itself; the result code is not touched.
void detectGraph(int& driver, int& mode) {
    if (platform::host().canShowGraphics()) {
        driver = Vga;
        mode = VgaHi;
    } else {
        driver = GrNotDetected;
        mode = 0;
    }
}

// On any failure driver and mode keep the caller's values, and a graphics mode already running
// stays as it was.
void initGraph(int& driver, int& mode, std::string_view dosPath) {
    detail::State& st = state();
    // Must be stored before readLibraryFile runs, since that takes the directory from the state.
    st.dosPath = std::string(dosPath);
    if (!platform::host().canShowGraphics()) {
        fail(GrNotDetected);
        return;
    }
    int wantedDriver = driver;
    // Only the detected driver is used; the mode comes from the driver file's best one further
    // down.
    if (wantedDriver == Detect) {
        int detectedMode = 0;
        detectGraph(wantedDriver, detectedMode);
    }
    const std::string_view fileName = driverFileName(wantedDriver);
    if (fileName.empty()) {
        fail(GrDriverInvalid);
        return;
    }
    const auto bytes = detail::readLibraryFile(fileName);
    if (!bytes) {
        fail(GrDriverNotFound, fileName);
        return;
    }
    const auto parsed = graphfiles::parseDriverFile(*bytes);
    // Checked even when the caller names a mode, so a file with nothing for this driver gives
    // GrDriverInvalid, and GrModeInvalid is left for a mode the driver lacks.
    const graphfiles::DriverMode* best = parsed.ok() ? parsed.value.best(wantedDriver) : nullptr;
    if (best == nullptr) {
        fail(GrDriverInvalid, fileName);
        return;
    }
    const graphfiles::DriverMode* chosen =
        driver == Detect ? best : parsed.value.find(wantedDriver, mode);
    if (chosen == nullptr) {
        fail(GrModeInvalid);
        return;
    }
    if (static_cast<long>(chosen->width) * chosen->height > MaxPixels) {
        fail(GrNoMemory);
        return;
    }
    // Written back so that a caller who passed Detect learns what was chosen.
    driver = chosen->driver;
    mode = chosen->mode;
    startMode(*chosen);
    st.result = GrOk;
}

// A second call does nothing. Width and height drop to 0 along with the pixels, so the view stays
// consistent; palette, colours and viewport keep their last values.
void closeGraph() {
    detail::State& st = state();
    if (!st.active) return;
    st.active = false;
    st.pixels.clear();
    st.pixels.shrink_to_fit();
    st.width = st.height = 0;
    detail::resetFonts();
    detail::forgetAllTexts();
    bios::setGraphicsMode(false);
    detail::changed();
}

bool isActive() {
    return state().active;
}

int getMaxX() {
    return state().active ? state().width - 1 : 0;
}
int getMaxY() {
    return state().active ? state().height - 1 : 0;
}

void setViewPort(int left, int top, int right, int bottom, bool clip) {
    detail::State& st = state();
    if (!st.active) {
        fail(GrNotActive);
        return;
    }
    // Right and bottom are inclusive, so 639 is the last valid right edge on a 640-pixel screen,
    // and a viewport of a single pixel is allowed. A refused call leaves the old viewport in
    // force.
    if (left < 0 || top < 0 || right >= st.width || bottom >= st.height || left > right ||
        top > bottom) {
        fail(GrBadArgument);
        return;
    }
    st.viewport = {left, top, right, bottom, clip};
}

ViewPort getViewSettings() {
    return state().viewport;
}

// Clears to colour 0 whatever the fill style or the clip flag. The rows need no clipping, as
// setViewPort accepts only rectangles inside the screen.
void clearViewPort() {
    detail::State& st = state();
    if (!st.active) return;
    const ViewPort& vp = st.viewport;
    for (int y = vp.top; y <= vp.bottom; ++y) {
        std::uint8_t* row = st.pixels.data() + static_cast<std::size_t>(y) * st.width;
        std::fill(row + vp.left, row + vp.right + 1, 0);
    }
    detail::forgetTexts(vp.left, vp.top, vp.right, vp.bottom);
    detail::changed();
}

void clearDevice() {
    detail::State& st = state();
    if (!st.active) return;
    std::fill(st.pixels.begin(), st.pixels.end(), 0);
    detail::forgetAllTexts();
    detail::changed();
}

// A negative entry leaves that colour as it is; others keep their low four bits, so 17 becomes 1.
// The pixels hold indexes and are not rewritten: what is already drawn changes its look through
// paletteRgb.
void setAllPalette(const Palette& palette) {
    detail::State& st = state();
    if (!st.active) return;
    const int n = std::clamp(palette.size, 0, std::min(st.colours, 16));
    for (int i = 0; i < n; ++i) {
        if (palette.colours[i] >= 0) st.palette.colours[i] = palette.colours[i] & 15;
    }
    detail::changed();
}

Palette getPalette() {
    return state().palette;
}

// Kept as given and reduced by deviceColour only when drawing, so getColor returns 17 even where
// 16 colours make it draw as 1.
void setColor(int colour) {
    state().colour = colour;
}
int getColor() {
    return state().colour;
}
int getMaxColor() {
    return state().active ? state().colours - 1 : 0;
}

// Outside graphics mode the two are equal, a ratio of 1.
void getAspectRatio(int& xAsp, int& yAsp) {
    const detail::State& st = state();
    xAsp = st.active ? st.mode.xAspect : 10000;
    yAsp = st.active ? st.mode.yAspect : 10000;
}

namespace view {

int width() {
    return state().width;
}
int height() {
    return state().height;
}
// Points into the live buffer, so it must not be kept across initGraph or closeGraph, which may
// reallocate it.
std::span<const std::uint8_t> pixels() {
    return state().pixels;
}
std::array<std::uint32_t, 16> paletteRgb() {
    const detail::State& st = state();
    std::array<std::uint32_t, 16> rgb{};
    // Two-colour modes ignore the palette: index 1 takes entry 15 of the RGB table and the rest
    // stay 0.
    if (st.colours == 2) {
        rgb[1] = palette::Rgb[15];
        return rgb;
    }
    for (int i = 0; i < 16; ++i) rgb[i] = palette::Rgb[st.palette.colours[i] & 15];
    return rgb;
}
// Never reset by a mode change, so a host can compare it with the last value it saw.
std::uint64_t changes() {
    return state().changes;
}

}  // namespace view

}  // namespace graph
