#!/usr/bin/env bash
# zamo-list as a user runs it: help and exit codes, a list imported and
# exported through the real executable, standard input, and the imported file
# loaded by the program itself through the disk menu and the picker.
#   cli_test.sh ZAMO_LIST ZAMO_SCRIPT WORKDIR
set -u
zl=$1 script_runner=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_run STATUS PATTERN ARGS...: runs zamo-list, wants the exit status and
# PATTERN (a fixed string) in its standard output or error.
expect_run() {
  local want=$1 pattern=$2
  shift 2
  local out status
  out=$("$zl" "$@" 2>&1)
  status=$?
  [ "$status" -eq "$want" ] || fail "zamo-list $* -> $status, not $want: $out"
  grep -qF -- "$pattern" <<<"$out" || fail "zamo-list $*: no \"$pattern\" in: $out"
}

cat > quiz.gift <<'G'
// Tre domande per la prova.
::Capitale::Qual è la capitale d'Italia? {~Milano =Roma ~Napoli}

Il fiume più lungo\nè il {=Po ~Arno ~Tevere}.

Quanto fa 42 ÷ 6? {=7 ~6 ~8}
G

# Help and usage.
expect_run 0 "Uso: zamo-list [OPZIONI] [COMANDO]" --help
expect_run 0 "--out FILE.ZMO" import --help
expect_run 2 "manca il comando" 
expect_run 2 "argomento non previsto: elenca" elenca
expect_run 2 "manca il file di domande" show
expect_run 2 "formato sconosciuto \"word\"" export X.ZMO --format word
expect_run 2 "manca --out FILE.ZMO" import quiz.gift
expect_run 2 "all'opzione --out manca il valore" import quiz.gift --out
expect_run 2 "non si capisce dall'estensione" import quiz.txt --out Q.ZMO
expect_run 2 "serve un nome DOS con estensione .ZMO" import quiz.gift --out "la mia prova.zmo"
expect_run 2 "serve un nome DOS con estensione .ZMO" import quiz.gift --out QUIZ.TXT
for bad in 0 100 abc -5; do
  expect_run 2 "i secondi per risposta vanno da 1 a 99" import quiz.gift --out Q.ZMO --time "$bad"
done
expect_run 2 "le domande per partita vanno da 1 a 180" import quiz.gift --out Q.ZMO --ask 0
expect_run 2 "argomento non previsto: altro.gift" import quiz.gift altro.gift --out Q.ZMO
expect_run 1 "impossibile leggere MANCA.ZMO: il file non esiste" show MANCA.ZMO
[ -e Q.ZMO ] && fail "a refused command wrote Q.ZMO"
expect_run 0 "--no-wrap" import --help
expect_run 0 "--strict" import --help
# A directory as --out says so; a device or a FIFO is never read as a list
# (the FIFO has no writer: reading it would wait for ever).
mkdir -p cartella && mkfifo coda
expect_run 2 "--out cartella è una cartella: va indicato il file da scrivere" import quiz.gift --out cartella
for command in show check export; do
  expect_run 1 "impossibile leggere coda: non è un file ma un dispositivo, una FIFO o un socket" \
    "$command" coda
  expect_run 1 "impossibile leggere /dev/zero: non è un file ma un dispositivo" "$command" /dev/zero
done

# Import, check, export and import again: the same file (the date aside,
# should midnight fall between the two runs).
expect_run 0 "3 domande importate in QUIZ.ZMO" import quiz.gift --out QUIZ.ZMO --time 30 --ask 2
expect_run 0 "Nessun errore nelle domande da 1 a 3" check QUIZ.ZMO
expect_run 0 "Tempo per risposta:  30 secondi" show QUIZ.ZMO
for format in gift moodle-xml csv; do
  "$zl" export QUIZ.ZMO --format "$format" > "again.$format" || fail "export $format"
  expect_run 0 "3 domande importate" import "again.$format" --format "$format" --out AGAIN.ZMO \
    --time 30 --ask 2
  python3 - QUIZ.ZMO AGAIN.ZMO <<'P' || fail "round trip through $format"
import sys
a, b = (open(n, "rb").read() for n in sys.argv[1:3])
mask = lambda d: d[:288] + d[304:]
sys.exit(0 if len(a) == len(b) == 1400 and mask(a) == mask(b) else 1)
P
done
# Standard input, with the format named.
"$zl" export QUIZ.ZMO --format csv | "$zl" import - --format csv --out STDIN.ZMO >/dev/null ||
  fail "import from standard input"
cmp -s <(tail -c +351 QUIZ.ZMO) <(tail -c +351 STDIN.ZMO) || fail "standard input: other questions"
# A damaged question is named and left out; the rest is written.
printf '%s\n\n%s\n' 'Buona? {=sì ~no ~forse}' 'Guasta? {=a ~b}' > guasta.gift
expect_run 1 "guasta.gift, riga 3: la domanda ha 2 risposte" import guasta.gift --out GUASTA.ZMO
[ "$(stat -c %s GUASTA.ZMO 2>/dev/null)" = 700 ] || fail "GUASTA.ZMO should hold one question"

# The name as typed: the program finds an 8.3 name in either case.
expect_run 0 "3 domande importate in prova.zmo" import quiz.gift --out prova.zmo
[ -f prova.zmo ] || fail "--out prova.zmo did not write prova.zmo"
# Typographic characters take their plain forms, and the file says which.
printf '%s\n' 'L’acqua “bolle”… {=sì ~no ~forse}' > tipografia.gift
expect_run 0 "’ → ' (1 volta)" import tipografia.gift --out TIPO.ZMO
expect_run 1 "tipografia.gift, riga 1, colonna 2: il carattere \"’\"" import tipografia.gift \
  --out TIPO.ZMO --strict

# The program loads the imported list.
mkdir -p drive && cp QUIZ.ZMO drive/
"$script_runner" --drive "E=$work/drive" "$here/load_imported.zs" ||
  fail "the program did not load QUIZ.ZMO as imported"

[ "$failures" -eq 0 ] && echo ok
exit $((failures > 0))
