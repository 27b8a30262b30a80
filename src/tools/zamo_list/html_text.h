// The text of an HTML fragment, as Moodle's "html" and "moodle_auto_format"
// texts hold it: tags of layout end a line (<br>, and between paragraphs,
// list items, headings, divisions), the items of an ordered list keep their
// numbers ("1. "), tags of style (<b>, <span> ...) and a word processor's own
// (Word's <o:p>) leave only their text, a quotation (<q>) stands between
// quotation marks, blanks collapse as a browser shows them but for those and
// the line ends of preformatted text (<pre>: program code), entities become
// their characters (&nbsp; a blank); a "<" or "&" that
// begins no tag and no entity is itself. What a question text cannot show
// (an image, a table, a formula, super- and subscripts) is refused, never
// dropped.
#pragma once

#include <string>
#include <string_view>

namespace zamolist {

// newlinesBreak: a line end of the source is a line break too (Moodle's auto
// format). On failure, error names the tag or entity (Italian).
bool htmlToText(std::string_view html, bool newlinesBreak, std::string& text, std::string& error);

}  // namespace zamolist
