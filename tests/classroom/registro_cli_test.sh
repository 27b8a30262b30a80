#!/usr/bin/env bash
# zamo-classe classe and zamo-classe registro as a teacher uses them: a list
# of names given, given again (added, renamed, kept), its errors; the
# register's default place; the export; the deletes and their confirmation.
#   registro_cli_test.sh ZAMO_CLASSE REGISTRO_WRITER
set -u
classe=$1 writer=$2
status=0
fail() { echo "FAIL: $*"; status=1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/zamo-registro-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/dati" HOME="$work/casa"
default="$XDG_DATA_HOME/zamo/registro.sqlite"

# expect CODE TEXT ARGS...: the exit code, and TEXT in what it printed.
expect() {
  local code=$1 text=$2
  shift 2
  local out got
  out=$(timeout 10 "$classe" "$@" 2>&1 </dev/null)
  got=$?
  [ "$got" -eq "$code" ] || fail "zamo-classe $* ended with $got, not $code: $out"
  [[ $out == *"$text"* ]] || fail "zamo-classe $* did not say \"$text\": $out"
}

printf 'Anna Rossi\nBruno +50%%\nNicolò\n' >"$work/nomi.txt"
expect 0 "Nuovi: Anna Rossi, Bruno, Nicolò" classe 3A --nomi "$work/nomi.txt"
[ -f "$default" ] || fail "the register is not in \$XDG_DATA_HOME/zamo"
[ "$(stat -c %a "$default")" = 600 ] || fail "the register is readable by others"
expect 0 "Bruno +50%" classe 3a
expect 1 "la classe 3B non è nel registro" classe 3B
expect 2 "riga di comando non valida" classe
expect 1 "nomi-mancanti.txt: non si legge" classe 3A --nomi "$work/nomi-mancanti.txt"

# A list with mistakes changes nothing, and names every bad line.
printf 'Anna\nUn nome davvero troppo lungo\nCarla +30%%\n' >"$work/sbagliati.txt"
expect 1 "sbagliati.txt:2: il nome è più lungo di 16 caratteri" classe 3A --nomi "$work/sbagliati.txt"
expect 1 "sbagliati.txt:3: il tempo in più è +50% o +100%" classe 3A --nomi "$work/sbagliati.txt"
expect 0 "Anna Rossi" classe 3A

# Another register, by name: the sample's two games (two pupils typed a
# name a spreadsheet would take for a formula).
reg="$work/altro.sqlite"
"$writer" sample "$reg" || fail "the sample was not written"
printf 'Anna Rossi -> Anna Maria Rossi\nNicolò Bianchi\nDario\nEmma\n' >"$work/nuovi.txt"
out=$("$classe" classe 3A --nomi "$work/nuovi.txt" --registro "$reg" 2>&1)
for text in "Nuovi: Emma" "Rinominato: Anna Rossi -> Anna Maria Rossi" \
  "restano nel registro con i loro risultati: -Meno, =1+1"; do
  [[ $out == *"$text"* ]] || fail "the second list did not say \"$text\": $out"
done
expect 0 "partita 2: 2026-03-06 09:00 VERIFICA.ZMO, 4 giocatori" registro --registro "$reg"

# The export: to a file, and to the screen.
expect 0 "Voti della classe 3A: $work/voti.csv" registro --registro "$reg" --classe 3A --csv "$work/voti.csv"
head -c 3 "$work/voti.csv" | od -An -tx1 | grep -q "ef bb bf" || fail "the export has no BOM"
grep -q $'^\xEF\xBB\xBFnome;.*;voto\r$' "$work/voti.csv" || fail "the export's header: $(head -1 "$work/voti.csv")"
grep -q $'^\x27=1+1;' "$work/voti.csv" || fail "a formula name is not kept as text: $(cat "$work/voti.csv")"
expect 0 "Anna Maria Rossi;" registro --registro "$reg" --classe 3A --csv -
expect 2 "manca --classe" registro --registro "$reg" --csv -
expect 2 "--sufficienza vuole un numero da 1 a 99" registro --registro "$reg" --classe 3A --csv - --sufficienza 100
expect 2 "una cosa alla volta" registro --registro "$reg" --classe 3A --csv - --cancella-classe 3A
expect 1 "non c'è ancora" registro --registro "$work/nessuno.sqlite"

# Deletes: refused without a terminal or --si, declined, then done.
expect 2 "serve --si" registro --registro "$reg" --cancella-alunno "anna maria rossi" --classe 3A
out=$(printf 'no\n' | script -qec "$classe registro --registro $reg --cancella-alunno 'Emma' --classe 3A" /dev/null 2>&1)
[[ $out == *"non ho cancellato nulla"* ]] || fail "a refused confirmation: $out"
expect 1 "nella classe 3A non c'è Zeno" registro --registro "$reg" --cancella-alunno Zeno --classe 3A --si
expect 0 "Cancellato" registro --registro "$reg" --cancella-alunno "ANNA MARIA ROSSI" --classe 3A --si
grep -q "Anna Maria" "$reg" && fail "a deleted name is still in the file"
expect 0 "Cancellato" registro --registro "$reg" --cancella-classe 3A --si
expect 0 "Nessuna classe" registro --registro "$reg"
grep -q "Bianchi" "$reg" && fail "a deleted class's names are still in the file"

# A register of a newer ZAMO is left alone.
cp "$reg" "$work/nuovo.sqlite"
python3 -c "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute('PRAGMA user_version = 9'); c.commit()" "$work/nuovo.sqlite"
expect 1 "è di una versione più recente di ZAMO" registro --registro "$work/nuovo.sqlite"

exit $status
