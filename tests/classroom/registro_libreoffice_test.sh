#!/usr/bin/env bash
# LibreOffice, set to Italian, reads the register's export in columns: the
# names, each game's mark (a number: 6,5 read as 6.5) and points, the mean;
# a name that looks like a formula stays text. It installs
# libreoffice-calc-nogui when missing, and is skipped (77) where it cannot.
#   registro_libreoffice_test.sh ZAMO_CLASSE REGISTRO_WRITER DEPS_SH
set -u
classe=$1 writer=$2 deps=$3
if ! command -v soffice >/dev/null; then
  # shellcheck source=/dev/null
  . "$deps"
  zamo_install_missing libreoffice-calc-nogui >/dev/null 2>&1 || true
fi
command -v soffice >/dev/null || { echo "SKIP: LibreOffice cannot be installed"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/zamo-registro-lo.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$writer" sample "$work/registro.sqlite" || { echo "FAIL: the sample"; exit 1; }
"$classe" registro --registro "$work/registro.sqlite" --classe 3A --csv "$work/voti.csv" >/dev/null ||
  { echo "FAIL: the export"; exit 1; }
# Read as an Italian spreadsheet would (';', '"', UTF-8, from row 1, Italian
# numbers), then written back as plain CSV (',', English numbers) to look at.
timeout 300 soffice -env:UserInstallation="file://$work/profilo" --headless \
  --infilter="CSV:59,34,76,1,,1040" --convert-to "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033" \
  --outdir "$work/out" "$work/voti.csv" >"$work/soffice.log" 2>&1
[ -f "$work/out/voti.csv" ] || { echo "FAIL: LibreOffice read nothing"; cat "$work/soffice.log"; exit 1; }

python3 - "$work/out/voti.csv" <<'PY'
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding="utf-8-sig", newline="")))
problems = []
header = rows[0]
if len(header) != 6 or header[0] != "nome" or header[-1] != "voto":
    problems.append(f"header {header}")
by_name = {r[0]: r for r in rows[1:]}
expected = {
    # name: first game's mark and points, second's, mean (English numbers now)
    "Anna Rossi": ["10", "3000", "5", "1500", "7.5"],
    "Nicolò Bianchi": ["5", "1500", "10", "3000", "7.5"],
    "'=1+1": ["1", "0", "10", "3000", "5.5"],
    "'-Meno": ["5", "1500", "1", "0", "3"],
    "Dario": ["", "", "", "", ""],
}
for name, cells in expected.items():
    row = by_name.get(name)
    if row is None:
        problems.append(f"no row for {name!r}: {rows}")
    elif row[1:] != cells:
        problems.append(f"{name!r}: {row[1:]} instead of {cells}")
if len(rows) != 1 + len(expected):
    problems.append(f"{len(rows)} rows: {rows}")
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
