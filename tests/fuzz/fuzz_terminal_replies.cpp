// Any bytes a terminal sends back to the start-up queries, in any pieces: the
// decoder turns them into replies (never keys of the program it would type),
// and the choice made from them is one the rules allow.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "hosts/terminal/input_decoder.h"
#include "hosts/terminal/terminal_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    term::InputDecoder decoder;
    term::ProbeAnswers answers;
    std::vector<term::InputEvent> events;
    std::int64_t nowMs = 0;
    std::size_t at = 0;
    // Each piece: a length byte, then that many bytes, 1 ms apart.
    while (at < size) {
        const std::size_t n = std::min<std::size_t>(data[at] % 96, size - at - 1);
        ++at;
        events.clear();
        decoder.feed(std::string_view(reinterpret_cast<const char*>(data + at), n), ++nowMs,
                     events);
        at += n;
        for (const term::InputEvent& e : events) {
            if (e.kind == term::InputEvent::Kind::Reply) answers.take(e.reply);
        }
    }
    const term::ImageSupport chosen =
        term::chooseImageSupport(term::GraphicsRequest::Detect, answers, 80, 25, {});
    if (chosen.protocol != term::ImageProtocol::None) {
        if (!chosen.cell.known() || chosen.cell.width > term::MaxCellPixels ||
            chosen.cell.height > term::MaxCellPixels) {
            std::abort();
        }
        if (chosen.protocol == term::ImageProtocol::Kitty && !answers.kitty) std::abort();
        if (chosen.protocol == term::ImageProtocol::Sixel && !answers.sixel) std::abort();
    }
    return 0;
}
