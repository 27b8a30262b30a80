#!/usr/bin/env bash
# zamo-list holds none of the program's own code (its screens, menus and
# prompts): no function the program's library defines is in its binary.
# Usage: no_screen_code.sh ZAMO_LIST PROGRAM_LIBRARY
set -euo pipefail
tool=$1 program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The functions each defines outright (weak ones, templates and inline
# functions of shared headers, may stand in both).
nm --defined-only "$program" 2>/dev/null | awk '$2 == "T" { print $3 }' | sort -u >"$work/program"
nm --defined-only "$tool" | awk '$2 == "T" { print $3 }' | sort -u >"$work/tool"
if [ ! -s "$work/program" ] || [ ! -s "$work/tool" ]; then
  echo "no_screen_code: nm listed no function" >&2
  exit 1
fi
comm -12 "$work/program" "$work/tool" >"$work/both"
if [ -s "$work/both" ]; then
  echo "zamo-list holds the program's own code:"
  c++filt <"$work/both" | head -40
  exit 1
fi
echo "zamo-list: none of the program's $(wc -l <"$work/program") functions in it"
