// DOS file names: 8.3 names in upper case, wildcard matching, and the short
// aliases (NAME~1.EXT) that let every Linux name be listed and opened.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The name with its ASCII letters in upper case; every other byte unchanged.
std::string upperName(std::string_view name);

// Whether the text is a DOS file name exactly as written: 1-8 name characters,
// optionally a dot and 1-3 extension characters, all from the DOS set (capital
// letters, digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~). "." and ".." are not.
bool isShortName(std::string_view name);

// DOS wildcard matching of an 8.3 name against an 8.3 pattern, letters in
// either case. Both are read as an 8-character name and a 3-character
// extension padded with blanks; "*" fills the rest of its part with "?", and
// "?" matches any character, the padding blank included (so "TEST?.ZMO" takes
// "TEST.ZMO", "*" takes only names without an extension, "*.*" takes all).
// "." and ".." are names without an extension.
bool wildcardMatch(std::string_view name83, std::string_view pattern83);

// The DOS names of the entries of one directory, in the order of hostNames.
// A name that is a short name once upper-cased is listed so; when several host
// names give the same short name, the one already in upper case (else the
// first in byte order) keeps it. Every other name gets an alias: its valid
// characters, up to 6 (fewer for longer numbers), "~", the lowest free number,
// and the first three characters of its extension ("Lettera a Mario.zmo" ->
// "LETTER~1.ZMO"). The result depends only on the set of names, never on their
// order, so a directory lists the same way until it changes.
std::vector<std::string> shortNames(const std::vector<std::string>& hostNames);

}  // namespace dos
