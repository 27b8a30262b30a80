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

#include "hosts/headless/queue_host.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/graph/graph.h"
#include "platform/graph/graph_view.h"
#include "platform/host.h"

namespace {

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
    template <std::size_t N>
    std::array<int, N> numbers() {
        std::array<int, N> values{};
        for (int& v : values) v = number();
        return values;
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
constexpr std::array<Adapter, 5> Adapters = {{
    {graph::Vga, graph::VgaHi},
    {graph::Cga, graph::CgaHi},
    {graph::HercMono, graph::HercMonoHi},
    {graph::Att400, graph::Att400Hi},
    {graph::Detect, 0},
}};

void start(Input& in) {
    const Adapter& a = Adapters[in.byte() % Adapters.size()];
    int driver = a.driver, mode = a.mode;
    graph::initGraph(driver, mode, " ");
    graph::graphResult();
}

// One row an operation, reading its arguments from the input in order.
using Operation = void (*)(Input&);
// clang-format off
constexpr std::array<Operation, 20> Operations = {{
    [](Input& in) { const auto a = in.numbers<4>(); graph::line(a[0], a[1], a[2], a[3]); },
    [](Input& in) { const auto a = in.numbers<4>(); graph::rectangle(a[0], a[1], a[2], a[3]); },
    [](Input& in) { const auto a = in.numbers<3>(); graph::circle(a[0], a[1], a[2]); },
    [](Input& in) { const auto a = in.numbers<4>(); graph::fillEllipse(a[0], a[1], a[2], a[3]); },
    [](Input& in) { const auto a = in.numbers<3>(); graph::putPixel(a[0], a[1], a[2]); },
    [](Input& in) { const auto a = in.numbers<2>(); graph::getPixel(a[0], a[1]); },
    [](Input& in) { const auto a = in.numbers<3>(); graph::floodFill(a[0], a[1], a[2]); },
    [](Input& in) { const auto a = in.numbers<4>(); graph::setViewPort(a[0], a[1], a[2], a[3], in.byte() & 1); },
    [](Input&) { graph::clearViewPort(); },
    [](Input&) { graph::clearDevice(); },
    [](Input& in) { graph::setColor(in.number()); },
    [](Input& in) { const auto a = in.numbers<2>(); graph::setFillStyle(a[0], a[1]); },
    [](Input& in) { const auto a = in.numbers<3>(); graph::setTextStyle(a[0], a[1], a[2]); },
    [](Input& in) { const auto a = in.numbers<2>(); graph::outTextXY(a[0], a[1], in.text()); },
    [](Input& in) { if (graph::textWidth(in.text()) < 0 || graph::textHeight("H") < 0) std::abort(); },
    [](Input& in) {
        graph::Palette p;
        p.size = in.number();
        for (int& c : p.colours) c = in.number();
        graph::setAllPalette(p);
    },
    [](Input& in) { start(in); },
    [](Input&) { graph::closeGraph(); },
    [](Input&) { int x = 0, y = 0; graph::getAspectRatio(x, y); if (x <= 0 || y <= 0) std::abort(); },
    [](Input&) { graph::graphErrorMsg(graph::graphResult()); },
}};
// clang-format on

void operate(Input& in) {
    Operations[in.byte() % Operations.size()](in);
}

// The framebuffer is the mode's; with everything, in the mode's colours.
void check(bool everyPixel) {
    if (!graph::isActive()) return;
    const int width = graph::getMaxX() + 1, height = graph::getMaxY() + 1;
    if (graph::view::width() != width || graph::view::height() != height) std::abort();
    const auto pixels = graph::view::pixels();
    if (pixels.size() != static_cast<std::size_t>(width) * height) std::abort();
    if (!everyPixel) return;
    const std::uint8_t most = *std::max_element(pixels.begin(), pixels.end());
    if (most > graph::getMaxColor()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static headless::QueueHost host;  // with nothing queued: a display that shows graphics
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
        check(false);
    }
    check(true);
    graph::closeGraph();
    return 0;
}
