// The character and entity references of an XML file's text, decoded here
// rather than by the parser: the file's own DTD may declare entities, and
// these are expanded too, within strict limits, so that a small file cannot
// grow into gigabytes (nested entities) and no other file is ever read (an
// external entity is refused, never fetched).
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace zamolist {

inline constexpr std::size_t MaxDeclaredEntities = 256;
inline constexpr std::size_t MaxEntityValueBytes = 4096;
inline constexpr int MaxEntityDepth = 8;
inline constexpr std::size_t MaxExpandedTextBytes = 64 * 1024;
inline constexpr int MaxReferencesPerText = 4096;

class XmlEntities {
  public:
    // The entities declared in a DOCTYPE's internal subset (the text of the
    // DOCTYPE after its keyword: "quiz [ <!ENTITY ...> ]"). Declarations of
    // elements, attributes and notations, comments and processing
    // instructions are passed over. False with an Italian reason for an
    // external or parameter entity, an entity holding markup, a subset that
    // cannot be read, or one beyond the limits.
    bool declare(std::string_view doctype, std::string& reason);

    // A text with its references decoded: &lt; &gt; &amp; &quot; &apos;,
    // &#233; and &#xE9;, and the declared entities (their own references
    // decoded in turn). A name not declared stays as written: an HTML text
    // may name its own entities (&egrave;), which its format decodes. False
    // with a reason when the expansion goes beyond the limits.
    bool decode(std::string_view raw, std::string& out, std::string& reason) const;

  private:
    bool expand(std::string_view raw, int depth, std::string& out, int& references,
                std::string& reason) const;
    std::map<std::string, std::string, std::less<>> declared_;
};

}  // namespace zamolist
