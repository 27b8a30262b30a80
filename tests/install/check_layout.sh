#!/usr/bin/env bash
# Looks at an installed ZAMO as a user finds it, under PREFIX (a scratch prefix
# of `cmake --install`, or /usr for the Debian package):
#  - zamo, zamo-script, zamo-list and zamo-classe in bin/, each loading all
#    its libraries;
#  - the data directory share/zamo/: the eight graphics files and this tree's
#    sample lists byte for byte, each passing the installed zamo-list's check;
#  - the desktop entry, the icon (SVG, PNGs of their stated sizes), the man
#    pages (free of groff warnings), the README with every file its links
#    lead to, the machine-readable copyright file and the changelog;
#  - zamo --help and --version print and end, the version the man page's;
#    any other argument is refused;
#  - the installed zamo-script, run in an empty directory with no drive
#    options, reaches the main menu (start-up finds the graphics files on
#    drive C:, so C: is the installed data directory) and ends through "Fine";
#  - the installed zamo-classe explains its options and refuses a missing list.
#   check_layout.sh PREFIX
# Prints "ok", or one FAIL line per fault and exits 1.
set -u
prefix=$1
here=$(cd "$(dirname "$0")" && pwd)
tree_data=$(cd "$here/../../data" && pwd)
status=0
fail() { echo "FAIL: $*"; status=1; }

for cmd in zamo zamo-script zamo-list zamo-classe; do
  exe=$prefix/bin/$cmd
  if [ ! -x "$exe" ]; then
    fail "bin/$cmd is not installed as an executable"
  elif ldd "$exe" | grep -q "not found"; then
    fail "bin/$cmd misses a shared library: $(ldd "$exe" | grep "not found" | tr -s ' \t' ' ')"
  fi
done
# The build tree's data/ beside the executable would be taken first.
[ -e "$prefix/bin/data" ] && fail "bin/data exists: the programs would not use share/zamo"

for f in CGA.BGI ATT.BGI EGAVGA.BGI HERC.BGI LITT.CHR SANS.CHR TRIP.CHR GOTH.CHR; do
  [ -s "$prefix/share/zamo/$f" ] || fail "share/zamo/$f is not installed"
done
for list in "$tree_data"/*.ZMO; do
  name=${list##*/}
  if ! cmp -s "$list" "$prefix/share/zamo/$name"; then
    fail "share/zamo/$name is not data/$name"
  elif ! "$prefix/bin/zamo-list" check "$prefix/share/zamo/$name" | grep -q "Nessun errore"; then
    fail "the installed zamo-list finds faults in share/zamo/$name"
  fi
done

desktop=$prefix/share/applications/zamo.desktop
if [ ! -f "$desktop" ]; then
  fail "share/applications/zamo.desktop is not installed"
else
  for line in Type=Application Name=ZAMO Exec=zamo Icon=zamo Terminal=false; do
    grep -qx "$line" "$desktop" || fail "the desktop entry has no line $line"
  done
  if command -v desktop-file-validate >/dev/null; then
    report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
  fi
fi

icons=$prefix/share/icons/hicolor
grep -q "<svg " "$icons/scalable/apps/zamo.svg" 2>/dev/null || fail "no SVG icon in $icons/scalable/apps"
for size in 32 64 128 256; do
  png=$icons/${size}x$size/apps/zamo.png
  signature=$(od -An -tx1 -N8 "$png" 2>/dev/null | tr -d ' \n')
  # IHDR: width and height, four bytes each, big-endian, from byte 16.
  dimensions=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "$signature" = 89504e470d0a1a0a ] && [ "$dimensions" = "${size}x$size" ] ||
    fail "${size}x$size/apps/zamo.png is not a $size×$size PNG"
done

for page in zamo zamo-script zamo-list zamo-classe; do
  man=$prefix/share/man/man1/$page.1.gz
  if [ ! -f "$man" ]; then
    fail "share/man/man1/$page.1.gz is not installed"
  elif ! gzip -dc "$man" | grep -q "^\.TH ${page^^} 1 "; then
    fail "share/man/man1/$page.1.gz is not the man page of $page"
  elif command -v groff >/dev/null; then
    warnings=$(gzip -dc "$man" | groff -man -ww -z -Tutf8 2>&1)
    [ -z "$warnings" ] || fail "groff warns on $page(1): $warnings"
  fi
done
doc=$prefix/share/doc/zamo
for file in README.md docs/CREDITS.md copyright changelog.Debian.gz; do
  [ -s "$doc/$file" ] || fail "share/doc/zamo/$file is not installed"
done
# A relative link of an installed text leads to an installed file (a web
# address, or a place in the same text, leads nowhere here).
while IFS= read -r text; do
  while IFS= read -r target; do
    target=${target%%#*}
    [ -z "$target" ] || [[ $target == *://* || $target == mailto:* ]] && continue
    [ -e "$(dirname "$text")/$target" ] ||
      fail "${text#"$doc"/} links to $target, which is not installed"
  done < <(grep -o ']([^) ]*' "$text" | sed 's/^](//')
done < <(find "$doc" -name '*.md')
# The copyright file in Debian's machine-readable format: every licence its
# files name has its own paragraph, the fonts' among them.
copyright=$doc/copyright
if [ -s "$copyright" ]; then
  head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "share/doc/zamo/copyright is not in the machine-readable format"
  # "named L" for each licence a paragraph names, "text L" for each whose
  # text a paragraph holds (the lines after its License field).
  licences=$(awk 'BEGIN { RS = ""; FS = "\n" }
    { name = ""; text = 0; inside = 0
      for (i = 1; i <= NF; i++) {
        if ($i ~ /^License: /) { name = substr($i, 10); inside = 1 }
        else if (inside && $i ~ /^ /) text = 1
        else inside = 0
      }
      if (name == "") next
      if (text) print "text " name
      n = split(name, parts, / and /)
      for (j = 1; j <= n; j++) print "named " parts[j] }' "$copyright")
  for licence in $(sed -n 's/^named //p' <<<"$licences" | sort -u); do
    grep -qx "text $licence" <<<"$licences" || fail "the copyright file names $licence without its text"
  done
  for licence in CC-BY-SA-4.0 Hershey; do
    grep -qx "named $licence" <<<"$licences" || fail "the copyright file does not name the fonts' licence $licence"
  done
fi
changelog=$doc/changelog.Debian.gz
if [ -s "$changelog" ]; then
  gzip -dc "$changelog" 2>/dev/null | head -n1 | grep -q '^zamo ([0-9.]*-[0-9]*) ' ||
    fail "share/doc/zamo/changelog.Debian.gz does not begin with an entry of zamo"
fi

# zamo's command line: --help and --version on standard output, exit 0,
# without a terminal or a display; the version is the man page's.
zamo=$prefix/bin/zamo
help=$("$zamo" --help </dev/null 2>&1) && [[ $help == *"--version"* && $help == *ZAMO_HOST* ]] ||
  fail "zamo --help: $help"
version=$("$zamo" --version </dev/null 2>&1) || fail "zamo --version ended with $?: $version"
man_version=$(gzip -dc "$prefix/share/man/man1/zamo.1.gz" 2>/dev/null | sed -n 's/^\.TH ZAMO 1 .*"ZAMO \([^"]*\)".*/\1/p')
[ "$version" = "zamo $man_version" ] || fail "zamo --version says \"$version\", its man page ZAMO $man_version"
wrong=$(env -u DISPLAY -u WAYLAND_DISPLAY "$zamo" --bogus </dev/null 2>&1 >/dev/null)
wrong_status=$?
[ "$wrong_status" -eq 2 ] && [[ $wrong == *"--bogus"* ]] || fail "zamo --bogus ended with $wrong_status: $wrong"

# zamo with neither a display nor a terminal says so and ends with code 1.
zamo_message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u ZAMO_HOST "$prefix/bin/zamo" </dev/null 2>&1 >/dev/null)
zamo_status=$?
[ "$zamo_status" -eq 1 ] && [[ $zamo_message == *terminal* ]] ||
  fail "zamo without a terminal ended with $zamo_status: $zamo_message"

work=$(mktemp -d "${TMPDIR:-/tmp}/zamo-installed.XXXXXX")
session=$(cd "$work" && "$prefix/bin/zamo-script" "$here/quit_installed.zs" 2>&1) ||
  fail "the installed zamo-script: $session"
rm -rf "$work"

# zamo-classe explains itself, and refuses a list that is not there (its
# serving is the classroom tests' part: this check opens no network).
if [ -x "$prefix/bin/zamo-classe" ]; then
  help=$("$prefix/bin/zamo-classe" --help 2>&1) && [[ $help == *"--no-browser"* ]] ||
    fail "zamo-classe --help: $help"
  missing=$("$prefix/bin/zamo-classe" /nonexistent/VERIFICA.ZMO --local --no-browser 2>&1)
  missing_status=$?
  [ "$missing_status" -eq 1 ] && [[ $missing == *"il file non esiste"* ]] ||
    fail "zamo-classe on a missing list ended with $missing_status: $missing"
fi

[ "$status" -eq 0 ] && echo ok
exit "$status"
