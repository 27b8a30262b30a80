#!/usr/bin/env bash
# zamo-classe's command line as a teacher meets it: the help in Italian, a
# wrong option, a list that cannot be played, a port already taken (held on
# 127.0.0.1), and what it prints at the start of a game.
#   cli_test.sh ZAMO_CLASSE DATA_DIR   (the sample lists)
set -u
classe=$1 lists=$2
status=0
fail() { echo "FAIL: $*"; status=1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/zamo-classe-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT

# expect CODE TEXT ARGS...: the exit code, and TEXT in what it printed.
expect() {
  local code=$1 text=$2
  shift 2
  local out got
  out=$(timeout 10 "$classe" "$@" 2>&1)
  got=$?
  [ "$got" -eq "$code" ] || fail "zamo-classe $* ended with $got, not $code: $out"
  [[ $out == *"$text"* ]] || fail "zamo-classe $* did not say \"$text\": $out"
}

printf '' >"$work/VUOTO.ZMO"
expect 0 "--no-browser" --help
expect 0 "--max-alunni" --help
expect 0 "--verbose" --help
expect 2 "manca il file di domande"
expect 2 "--time vuole un numero di secondi da 1 a 99" "$lists/ESEMPIO.ZMO" --time 100
expect 2 "--ask vuole" "$lists/ESEMPIO.ZMO" --ask 0
expect 2 "--port vuole" "$lists/ESEMPIO.ZMO" --port 65536
expect 2 "--max-alunni vuole un numero da 1 a 5000" "$lists/ESEMPIO.ZMO" --max-alunni 0
expect 2 "--max-alunni vuole un numero da 1 a 5000" "$lists/ESEMPIO.ZMO" --max-alunni 5001
expect 2 "riga di comando non valida" "$lists/ESEMPIO.ZMO" --colore rosso
expect 1 "il file non esiste" "$work/MANCA.ZMO" --local --no-browser
expect 1 "il file non contiene domande" "$work/VUOTO.ZMO" --local --no-browser

# A port taken: the program says so and ends.
python3 - "$classe" "$lists/ESEMPIO.ZMO" <<'PY' || status=1
import socket, subprocess, sys
held = socket.socket()
held.bind(("127.0.0.1", 0))
held.listen()
port = str(held.getsockname()[1])
run = subprocess.run([sys.argv[1], sys.argv[2], "--local", "--port", port, "--no-browser"],
                     capture_output=True, text=True, timeout=10)
if run.returncode != 1 or "la porta " + port + " è già in uso" not in run.stderr:
    print("FAIL: a port taken:", run.returncode, run.stderr)
    sys.exit(1)
PY

# The start of a game: the list's figures, the address, the PIN, the QR code
# and the teacher's address with its secret; SIGTERM ends it with 0.
"$classe" "$lists/ESEMPIO.ZMO" --local --port 0 --no-browser --time 7 --ask 99 --max-alunni 1000 \
  >"$work/out" 2>&1 &
pid=$!
for _ in $(seq 100); do
  grep -q "Ctrl+C" "$work/out" && break
  sleep 0.05
done
kill -TERM "$pid"
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "SIGTERM ended zamo-classe with $code"
for text in "6 domande complete, 6 per partita, 7 secondi per risposta, al massimo 1000 alunni" \
            "Le domande complete sono 6" "Gli alunni aprono: http://127.0.0.1:" \
            "PIN della partita: " "█" "/insegnante#k="; do
  grep -qF "$text" "$work/out" || fail "the start does not say \"$text\": $(cat "$work/out")"
done
[ "$status" -eq 0 ] && echo ok
exit "$status"
