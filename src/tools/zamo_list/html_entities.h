// Character references: HTML's named ones (&egrave;, &rsquo; ...) and the
// numbered ones of HTML and XML (&#232;, &#xE8;).
#pragma once

#include <optional>
#include <string_view>

namespace zamolist {

// The character of a name (without & and ;, in its case), or nothing.
std::optional<char32_t> namedEntity(std::string_view name);

// The character of a numbered reference (without & and ;: "#232", "#xE8"), or
// nothing: at most 8 digits, neither 0 nor a surrogate nor beyond U+10FFFF.
// XML writes its hexadecimal mark in lower case only (upperX false), HTML in
// either.
std::optional<char32_t> numberedEntity(std::string_view body, bool upperX);

}  // namespace zamolist
