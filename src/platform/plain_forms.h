// The usual plain forms of characters that code page 437 lacks but word
// processors, Italian keyboards and phones write all the time: typographic
// quotes and dashes, the ellipsis, capitals with a grave accent, the euro,
// non-breaking spaces. Every edge that turns outside text into CP437 (the
// importers of zamo-list, the hosts' key input) uses this one table.
#pragma once

#include <optional>
#include <string_view>

namespace cp437 {

// The plain form of a character, in plain ASCII: ’ → ', “ → ", … → ...,
// – → -, È → E', € → EUR, a non-breaking space → a blank, a soft hyphen or a
// zero-width space → nothing. No value for a character without one (those
// with a CP437 code of their own among them, but for the non-breaking space).
// CP437 has the non-breaking space (255): typed at a keyboard, where it comes
// by accident, it is a blank; a document's is deliberate, and an import keeps
// it as 255, which shows as a blank and keeps two words on one line.
std::optional<std::string_view> plainForm(char32_t cp);

}  // namespace cp437
