/*
 * Turns a terminal's replies to one query string into a choice of image protocol, cell size and
 * sixel placement. The replies gather in a ProbeAnswers, one take() per reply in whatever order
 * they come, and nothing is decided until chooseImageSupport() reads them together with the tty's
 * size. cellSizeOf() also works alone, so the host can measure the cell again after a resize
 * without choosing the protocol anew.
 */
#include "hosts/terminal/terminal_probe.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace term {
namespace {

// "a;b;c" as numbers; empty when a part is not a number.
std::vector<int> numbers(std::string_view text) {
    // One bad part voids the whole list: "62;4" gives 62 and 4, but "62;;4", "62;4;" and a number
    // too large for int give nothing.
    std::vector<int> values;
    while (true) {
        const std::size_t end = std::min(text.find(';'), text.size());
        int value = 0;
        const std::string_view part = text.substr(0, end);
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc{} || ptr != part.data() + part.size()) return {};
        values.push_back(value);
        if (end == text.size()) return values;
        text.remove_prefix(end + 1);
    }
}

bool plausible(PixelSize cell) {
    return cell.known() && cell.width <= MaxCellPixels && cell.height <= MaxCellPixels;
}

// A whole area over the cells it holds, rounded down: xterm counts its inner
// border in the tty's pixel size.
PixelSize perCell(PixelSize area, int columns, int rows) {
    // The check on columns and rows also prevents a division by zero, as a tty may report 0 for
    // both. An area of 644 × 388 over 80 × 24 gives 8 × 16.
    if (!area.known() || columns <= 0 || rows <= 0) return {};
    return {area.width / columns, area.height / rows};
}

}  // namespace

std::optional<GraphicsRequest> parseGraphicsRequest(std::string_view value) {
    if (value.empty()) return GraphicsRequest::Detect;
    if (value == "sixel") return GraphicsRequest::Sixel;
    if (value == "kitty") return GraphicsRequest::Kitty;
    if (value == "none") return GraphicsRequest::None;
    // Matching is exact, so "Sixel" ends here too; the caller can tell a wrong value from an empty
    // one.
    return std::nullopt;
}

std::string probeQuery(bool askKitty) {
    std::string q;
    // A 1×1 image that is only checked, never stored (a=q).
    if (askKitty) q += "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
    // The attributes request stays last: its reply sets complete, and an answer arriving after
    // that would come too late for the choice.
    q += "\x1b[>0q\x1b[16t\x1b[14t\x1b[c";
    return q;
}

void ProbeAnswers::take(const TerminalReply& reply) {
    switch (reply.kind) {
        case TerminalReply::Kind::Attributes: {
            // Set before parsing, so that even an unreadable list ends the host's wait.
            complete = true;
            const std::vector<int> attributes = numbers(reply.text);
            // The first number is the terminal's class; the others its features.
            for (std::size_t i = 1; i < attributes.size(); ++i) sixel |= attributes[i] == 4;
            return;
        }
        case TerminalReply::Kind::Graphics: {
            // "i=31;OK": our query's id, then the answer.
            const std::size_t semicolon = reply.text.find(';');
            if (semicolon == std::string::npos) return;
            const std::string_view keys = std::string_view(reply.text).substr(0, semicolon);
            // The id must stay the same as in probeQuery().
            if (keys.find("i=31") == std::string_view::npos) return;
            kitty = std::string_view(reply.text).substr(semicolon + 1) == "OK";
            return;
        }
        case TerminalReply::Kind::CellPixels:
            cell = {reply.width, reply.height};
            return;
        case TerminalReply::Kind::TextAreaPixels:
            textArea = {reply.width, reply.height};
            return;
        case TerminalReply::Kind::Version:
            version = reply.text;
            return;
        case TerminalReply::Kind::None:
            return;
    }
}

PixelSize cellSizeOf(const ProbeAnswers& answers, int columns, int rows, PixelSize ttyPixels) {
    // In order of trust. A size that is unknown, rounds down to 0 or exceeds MaxCellPixels falls
    // through to the next.
    for (const PixelSize cell : {answers.cell, perCell(answers.textArea, columns, rows),
                                 perCell(ttyPixels, columns, rows)}) {
        if (plausible(cell)) return cell;
    }
    return {};
}

ImageSupport chooseImageSupport(GraphicsRequest request, const ProbeAnswers& answers, int columns,
                                int rows, PixelSize ttyPixels) {
    ImageSupport support;
    switch (request) {
        case GraphicsRequest::None:
            return support;
        case GraphicsRequest::Detect:
            support.protocol = answers.kitty   ? ImageProtocol::Kitty
                               : answers.sixel ? ImageProtocol::Sixel
                                               : ImageProtocol::None;
            break;
        case GraphicsRequest::Sixel:
            support.protocol = ImageProtocol::Sixel;
            break;
        case GraphicsRequest::Kitty:
            support.protocol = ImageProtocol::Kitty;
            break;
    }
    if (support.protocol == ImageProtocol::None) return {};
    support.cell = cellSizeOf(answers, columns, rows, ttyPixels);
    if (!support.cell.known()) {
        // Detection gives up without a cell size, while an explicit request goes on with the
        // assumed one; either way a chosen protocol has a known cell.
        if (request == GraphicsRequest::Detect) return {};
        support.cell = AssumedCell;
    }
    if (support.protocol == ImageProtocol::Sixel && answers.version.starts_with("XTerm(")) {
        support.placement = SixelPlacement::FromTopLeft;
    }
    return support;
}

}  // namespace term
