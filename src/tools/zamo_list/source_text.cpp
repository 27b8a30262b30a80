/*
 * Keeps a file's text with its byte order mark removed and its line ends made LF, so offsets refer
 * to this text and not to the bytes as they came in. Lines and columns are counted onwards from
 * the last position asked for, which makes lookups in rising order cheap. That position changes
 * even in a const call, so threads may not share an object without a lock.
 */
#include "tools/zamo_list/source_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/cp437.h"

namespace zamolist {

SourceText::SourceText(std::string name, std::string bytes)
    : name_(std::move(name)), text_(std::move(bytes)) {
    if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) text_.erase(0, 3);
    // Line ends made LF in place, from the first CR on, the lines between
    // moved whole: the text only shrinks.
    std::size_t to = text_.find('\r');
    if (to == std::string::npos) return;
    std::size_t from = to;
    while (from < text_.size()) {  // text_[from] is a CR
        text_[to++] = '\n';
        // CR LF is passed over as one line end, a CR alone as another: "a\r\nb\rc" becomes
        // "a\nb\nc".
        from += from + 1 < text_.size() && text_[from + 1] == '\n' ? 2 : 1;
        const std::size_t next = std::min(text_.find('\r', from), text_.size());
        // Source and destination may overlap, which memcpy does not allow.
        std::memmove(text_.data() + to, text_.data() + from, next - from);
        to += next - from;
        from = next;
    }
    text_.resize(to);
}

Position SourceText::positionOf(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    if (offset < lastOffset_) {
        lastOffset_ = 0;
        last_ = {1, 1};
    }
    for (std::size_t i = lastOffset_; i < offset; ++i) {
        if (text_[i] == '\n') {
            ++last_.line;
            last_.column = 1;
        } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
            ++last_.column;  // continuation bytes belong to the character before them
        }
    }
    lastOffset_ = offset;
    return last_;
}

bool decodeUtf8(std::string_view text, std::size_t& i, char32_t& cp) {
    // Decoded on a copy, so that i still stands at the malformed byte after a failure;
    // firstInvalidUtf8 returns it as the answer.
    std::size_t next = i;
    const char32_t decoded = cp437::decodeUtf8(text, next);
    if (decoded == cp437::Malformed) return false;
    cp = decoded;
    i = next;
    return true;
}

std::size_t SourceText::firstInvalidUtf8() const {
    const std::size_t size = text_.size();
    for (std::size_t i = 0; i < size;) {
        // Runs of ASCII eight bytes at a time: most of a file.
        std::uint64_t eight = 0;
        while (i + sizeof eight <= size) {
            std::memcpy(&eight, text_.data() + i, sizeof eight);
            // A byte outside ASCII has its top bit set; the steps below then find which of the
            // eight it is.
            if ((eight & 0x8080808080808080u) != 0) break;
            i += sizeof eight;
        }
        if (i < size && static_cast<unsigned char>(text_[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        if (i < size && !decodeUtf8(text_, i, cp)) return i;
    }
    return NoOffset;
}

std::size_t SourceText::find(char32_t cp, std::size_t offset, std::size_t limit) const {
    if (offset == NoOffset) return NoOffset;
    std::string wanted;
    cp437::appendUtf8(wanted, cp);
    const std::size_t at = text_.find(wanted, offset);
    // The limit applies to where the character begins, and the search itself may run past it.
    return at == std::string::npos || at >= limit ? NoOffset : at;
}

}  // namespace zamolist
