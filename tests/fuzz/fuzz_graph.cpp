// Random operations of the graphics library with random arguments, on the
// shipped drivers and fonts: every operation ends (a huge line, rectangle or
// radius costs no more than the screen it crosses), nothing is written outside
// the framebuffer, and the framebuffer keeps the mode's size and holds only
// the mode's colours.
//
// Input: one byte for the adapter, then operations, each one byte and its
// arguments; a number is a byte that tells its kind (near the screen, 16-bit,
// near INT_MAX, near INT_MIN, any 32-bit), then its bytes. Missing bytes read
// as 0.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/graph/graph.h"
#include "platform/graph/graph_view.h"
#include "platform/host.h"

namespace {

class GraphicsHost final : public platform::Host {
  public:
    void pump(platform::PumpEvent) override {}
    void waitForInput(int) override {}
    bool canShowGraphics() const override { return true; }
};

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int number() {
        switch (byte() % 5) {
            case 0:
                return byte() - 16;
            case 1: {
                const int low = byte();
                return static_cast<std::int16_t>(low | byte() << 8);
            }
            case 2:
                return INT_MAX - byte();
            case 3:
                return INT_MIN + byte();
            default: {
                std::uint32_t v = 0;
                for (int i = 0; i < 4; ++i) v = v << 8 | byte();
                std::int32_t s;
                std::memcpy(&s, &v, sizeof s);
                return s;
            }
        }
    }
    std::string text() {
        std::string t(byte() % 40, ' ');
        for (char& c : t) c = static_cast<char>(byte());
        return t;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

struct Adapter {
    int driver, mode;
};
constexpr std::array<Adapter, 5> kAdapters = {{
    {graph::Vga, graph::VgaHi},
    {graph::Cga, graph::CgaHi},
    {graph::HercMono, graph::HercMonoHi},
    {graph::Att400, graph::Att400Hi},
    {graph::Detect, 0},
}};

void start(Input& in) {
    const Adapter& a = kAdapters[in.byte() % kAdapters.size()];
    int driver = a.driver, mode = a.mode;
    graph::initGraph(driver, mode, " ");
    graph::graphResult();
}

void operate(Input& in) {
    switch (in.byte() % 20) {
        case 0: {
            const int x1 = in.number(), y1 = in.number(), x2 = in.number();
            graph::line(x1, y1, x2, in.number());
            break;
        }
        case 1: {
            const int l = in.number(), t = in.number(), r = in.number();
            graph::rectangle(l, t, r, in.number());
            break;
        }
        case 2: {
            const int x = in.number(), y = in.number();
            graph::circle(x, y, in.number());
            break;
        }
        case 3: {
            const int x = in.number(), y = in.number(), rx = in.number();
            graph::fillEllipse(x, y, rx, in.number());
            break;
        }
        case 4: {
            const int x = in.number(), y = in.number();
            graph::putPixel(x, y, in.number());
            break;
        }
        case 5: {
            const int x = in.number();
            graph::getPixel(x, in.number());
            break;
        }
        case 6: {
            const int x = in.number(), y = in.number();
            graph::floodFill(x, y, in.number());
            break;
        }
        case 7: {
            const int l = in.number(), t = in.number(), r = in.number(), b = in.number();
            graph::setViewPort(l, t, r, b, in.byte() & 1);
            break;
        }
        case 8:
            graph::clearViewPort();
            break;
        case 9:
            graph::clearDevice();
            break;
        case 10:
            graph::setColor(in.number());
            break;
        case 11: {
            const int pattern = in.number();
            graph::setFillStyle(pattern, in.number());
            break;
        }
        case 12: {
            const int font = in.number(), direction = in.number();
            graph::setTextStyle(font, direction, in.number());
            break;
        }
        case 13: {
            const int x = in.number(), y = in.number();
            graph::outTextXY(x, y, in.text());
            break;
        }
        case 14:
            if (graph::textWidth(in.text()) < 0 || graph::textHeight("H") < 0) std::abort();
            break;
        case 15: {
            graph::Palette p;
            p.size = in.number();
            for (int& c : p.colours) c = in.number();
            graph::setAllPalette(p);
            break;
        }
        case 16:
            start(in);
            break;
        case 17:
            graph::closeGraph();
            break;
        case 18: {
            int xAsp = 0, yAsp = 0;
            graph::getAspectRatio(xAsp, yAsp);
            if (xAsp <= 0 || yAsp <= 0) std::abort();
            break;
        }
        default:
            graph::graphErrorMsg(graph::graphResult());
            break;
    }
}

// The framebuffer is the mode's, in the mode's colours.
void check() {
    if (!graph::isActive()) return;
    const int width = graph::getMaxX() + 1, height = graph::getMaxY() + 1;
    if (graph::view::width() != width || graph::view::height() != height) std::abort();
    const auto pixels = graph::view::pixels();
    if (pixels.size() != static_cast<std::size_t>(width) * height) std::abort();
    const std::uint8_t most = *std::max_element(pixels.begin(), pixels.end());
    if (most > graph::getMaxColor()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static GraphicsHost host;
    static const bool ready = [] {
        platform::resetAll();
        pctime::useVirtualClock({});
        platform::attachHost(&host);
        dos::mapDrive('G', ZAMO_BUILD_DATA_DIR);
        dos::setGraphicsFilesDirectory("G:\\");
        return true;
    }();
    (void)ready;
    Input in(data, size);
    start(in);
    // At most this many operations: a run is bounded whatever the input's length.
    for (int n = 0; n < 256 && !in.done(); ++n) {
        operate(in);
        check();
    }
    graph::closeGraph();
    return 0;
}
