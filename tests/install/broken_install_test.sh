#!/usr/bin/env bash
# check_layout.sh refuses a broken installation: each case installs afresh,
# breaks one thing, and wants check_layout.sh to fail naming it. A missing
# font file must also stop the installed zamo-script short of the main menu,
# which shows the session really runs on the installed data directory.
#   broken_install_test.sh CMAKE BUILD_DIR PREFIX
set -u
cmake=$1 build=$2 prefix=$3
here=$(cd "$(dirname "$0")" && pwd)
# breakage (run in the prefix) => what the report must say
cases=(
  "rm share/zamo/GOTH.CHR => share/zamo/GOTH.CHR is not installed"
  "rm share/zamo/GOTH.CHR => FAIL: the installed zamo-script"
  "mkdir bin/data => bin/data exists"
  "printf 'x' >> share/zamo/STORIA.ZMO => share/zamo/STORIA.ZMO is not data/STORIA.ZMO"
  "sed -i s/Terminal=false/Terminal=true/ share/applications/zamo.desktop => no line Terminal=false"
  "rm share/icons/hicolor/64x64/apps/zamo.png => 64x64/apps/zamo.png is not a 64×64 PNG"
  "gzip -dc share/man/man1/zamo.1.gz | sed s/^.SH/.Sh/ | gzip > m && mv m share/man/man1/zamo.1.gz => groff warns on zamo(1)"
  "rm bin/zamo-list => bin/zamo-list is not installed"
  "rm bin/zamo-classe => bin/zamo-classe is not installed"
  "rm share/doc/zamo/docs/screenshots/menu.png => README.md links to docs/screenshots/menu.png, which is not installed"
  "rm share/doc/zamo/docs/FIDELITY.md => README.md links to docs/FIDELITY.md"
  "rm share/doc/zamo/copyright => share/doc/zamo/copyright is not installed"
  "perl -0pi -e 's/\\nLicense: Hershey\\n .*?\\n\\n/\\n/s' share/doc/zamo/copyright => names Hershey without its text"
  "gzip -dc share/man/man1/zamo.1.gz | sed 's/\"ZAMO [0-9.]*\"/\"ZAMO 0.1\"/' | gzip > m && mv m share/man/man1/zamo.1.gz => zamo --version says"
)
status=0
for entry in "${cases[@]}"; do
  breakage=${entry%% => *} wanted=${entry#* => }
  rm -rf "$prefix"
  "$cmake" --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
  (cd "$prefix" && eval "$breakage")
  if report=$("$here/check_layout.sh" "$prefix" 2>&1); then
    echo "FAIL: passed after: $breakage"
    status=1
  elif [[ $report != *"$wanted"* ]]; then
    echo "FAIL: after \"$breakage\" the report does not say \"$wanted\":"
    echo "$report"
    status=1
  fi
done
rm -rf "$prefix"
[ "$status" -eq 0 ] && echo ok
exit "$status"
