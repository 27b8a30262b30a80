// A text file given to the import: its UTF-8 bytes with a leading byte order
// mark removed and every line end (CR LF, CR) made a single LF, and the way
// from a byte offset back to the line and column a person sees in an editor.
// It holds the one copy of the input: the bytes are taken over, not copied.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zamolist {

inline constexpr std::size_t NoOffset = static_cast<std::size_t>(-1);

// Larger inputs are refused: no list of 180 questions comes near it, and a
// mistaken argument (a disk image, a video) fails at once.
inline constexpr std::size_t MaxInputBytes = 64u << 20;

struct Position {
    int line = 0;    // 1-based
    int column = 0;  // 1-based, in characters (code points), not bytes
};

class SourceText {
  public:
    // name is what messages call the file; bytes are taken as read.
    SourceText(std::string name, std::string bytes);

    const std::string& name() const { return name_; }
    const std::string& text() const { return text_; }
    // Counted from the last place asked for when it lies before offset (the
    // messages come in the order of the file), else from the start.
    Position positionOf(std::size_t offset) const;
    // The first byte of a malformed UTF-8 sequence, or NoOffset.
    std::size_t firstInvalidUtf8() const;
    // Where the character cp first stands from offset up to (not including)
    // limit; NoOffset when it does not, or when offset is NoOffset.
    std::size_t find(char32_t cp, std::size_t offset, std::size_t limit = NoOffset) const;

  private:
    std::string name_;
    std::string text_;
    mutable std::size_t lastOffset_ = 0;
    mutable Position last_{1, 1};
};

// Decodes one well-formed UTF-8 sequence at text[i] and moves i past it;
// returns false (i unchanged) for a malformed one: a stray continuation byte,
// a cut sequence, an overlong form, a surrogate or a value above U+10FFFF.
bool decodeUtf8(std::string_view text, std::size_t& i, char32_t& cp);

}  // namespace zamolist
