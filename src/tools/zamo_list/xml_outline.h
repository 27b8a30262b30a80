// The outline of an XML file, found without building it: the root element's
// start tag, then one at a time each element directly inside the root, then
// the root's end tag. The parser reads each piece on its own, so a large
// file is never held as a whole tree, and a reading can stop after any
// element. Only the edges of the pieces are found here: comments, CDATA
// sections, processing instructions, the DOCTYPE and quoted attribute values
// are passed over, so that what they hold never reads as a tag; whatever is
// wrong inside a piece is for the parser to say.
#pragma once

#include <cstddef>
#include <string_view>

namespace zamolist {

class XmlOutline {
  public:
    explicit XmlOutline(std::string_view text) : text_(text) {}

    // The first element of the file, its start tag read: false when the
    // file holds none (or its start tag never ends).
    bool findRoot();
    std::string_view rootName() const { return rootName_; }
    std::size_t headEnd() const { return headEnd_; }  // just past the root's start tag
    bool rootIsEmpty() const { return rootEmpty_; }   // <quiz/>

    // The next element directly inside the root, [begin, end): false at the
    // root's end tag or where the file ends first. An element that does not
    // end runs to the end of the file, for the parser to say why.
    bool nextChild(std::size_t& begin, std::size_t& end);

    // After nextChild gave false: where the root's end tag stands (NoEnd
    // when the file ends first), and whether something stands where an
    // element or the root's end tag should (a stray declaration).
    static constexpr std::size_t NoEnd = static_cast<std::size_t>(-1);
    std::size_t rootEnd() const { return rootEnd_; }
    std::size_t strayAt() const { return strayAt_; }

    // Where a stray end tag stands after the root's end (NoEnd when none):
    // the only thing there that a parser would not pass over.
    std::size_t strayEndTagAfterRoot() const;

  private:
    enum class Kind { Passed, StartTag, EmptyTag, EndTag, Declaration, Unended };
    struct Markup {
        Kind kind = Kind::Unended;
        std::size_t end = 0;  // just past it
        std::string_view name;
    };
    Markup markupAt(std::size_t at) const;
    std::size_t tagEnd(std::size_t from) const;

    std::string_view text_;
    std::string_view rootName_;
    std::size_t headEnd_ = 0;
    bool rootEmpty_ = false;
    std::size_t cursor_ = 0;
    std::size_t rootEnd_ = NoEnd;
    std::size_t strayAt_ = NoEnd;
};

}  // namespace zamolist
