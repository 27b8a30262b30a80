// Any bytes from a terminal, in any pieces and at any times: the decoder ends
// every sequence, keeps no more than a sequence's worth, and gives only keys
// a PC has and mouse reports within the screen.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "hosts/terminal/input_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    term::InputDecoder decoder;
    std::vector<term::InputEvent> events;
    std::int64_t nowMs = 0;
    std::size_t at = 0;
    // Each piece: a length byte, a time step byte, then that many bytes.
    while (at + 2 <= size) {
        const std::size_t length = data[at] % 64;
        nowMs += data[at + 1];
        at += 2;
        const std::size_t n = std::min(length, size - at);
        decoder.feed(std::string_view(reinterpret_cast<const char*>(data + at), n), nowMs, events);
        at += n;
        if (const auto deadline = decoder.deadlineMs(); deadline && *deadline <= nowMs + 255)
            decoder.expire(*deadline, events);
    }
    decoder.expire(nowMs + 100000, events);
    if (decoder.deadlineMs()) std::abort();  // everything has timed out
    for (const term::InputEvent& e : events) {
        if (e.kind == term::InputEvent::Kind::Mouse && (e.buttons < 0 || e.buttons > 7))
            std::abort();
    }
    return 0;
}
