#!/usr/bin/env bash
# Runs zamo in a detached 80×25 tmux session in an empty folder (drive A:) and
# goes the author's road: the create menu, the size of the list, two questions
# typed in the editor (an accented letter among them, and an È typed as E'),
# F2 and a name, a new list that wipes memory, then "Carica Domande" through
# the drive choice and the picker, and the editor shows the questions again.
#   create_save_reload.sh ZAMO WORKDIR
# Exits 77 (skipped) when tmux is not installed.
set -u
zamo=$1 work=$2

e2e_lib=$(cd "$(dirname "$0")" && pwd)/tmux_lib.sh
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
. "$e2e_lib"
e2e_init create-save-reload
start_zamo "$zamo" ZAMO_DRIVE_D=

wait_for_menu
keys 2 Enter
wait_for "C R E A   M E N U"
keys 1 Enter
wait_for "N U M E R O   D O M A N D E"
typed 2
keys Enter
wait_gone "N U M E R O   D O M A N D E"
keys 2 Enter
wait_for "D O M A N D E"
keys Enter
wait_for "DOMANDA NUMERO: 1"

typed "Qual è la capitale d'Italia?"
keys Down
typed Roma
keys Down
typed "Milano È"
keys Down
typed Napoli
keys Down 1 F10
wait_for "DOMANDA NUMERO: 2"
typed "Quanto fa 2+2?"
keys Down
typed quattro
keys Down
typed cinque
keys Down
typed tre
keys Down 1
wait_for "Risposta Corretta: 1"

# F2: the list has no file yet, so its name is asked.
keys F2
wait_for "Inserisci il nome del file da salvare."
typed prova
keys Enter
wait_for "DOMANDA NUMERO: 2"
wait_for "Tasti di I/O: F2=Salva domande"
[[ -f PROVA.ZMO ]] || fail "PROVA.ZMO was not written: $(ls)"
python3 - <<'PY' || fail "PROVA.ZMO does not hold the list"
data = open("PROVA.ZMO", "rb").read()
assert len(data) == 3 * 350, len(data)
assert data[0:5] == b"\x042000" and data[349] == 1
def pstring(text, capacity):
    raw = text.encode("cp437")
    return bytes([len(raw)]) + raw + b" " * (capacity - len(raw))
q1 = pstring("Qual è la capitale d'Italia?", 255) + pstring("Roma", 30) + pstring("Milano E'", 30) + pstring("Napoli", 30) + b"\x01"
assert data[350:700] == q1, data[350:700]
assert data[351 + 5] == 0x8A  # è in code page 437
PY

# A new list wipes memory (the size left as it was)...
keys Escape
wait_for "Edita Elenco Attuale"
keys 2 Enter
wait_for "SICURO ?"
keys s
wait_for "N U M E R O   D O M A N D E"
keys Enter
wait_for "DOMANDA NUMERO: 1"
screen | grep -qF "Qual" && fail "the new list still shows the old question"
keys Escape
wait_for "Edita Elenco Attuale"
keys Escape
wait_gone "Edita Elenco Attuale"
wait_for "C R E A   M E N U"

# ...and "Carica Domande" brings it back from the file.
open_load_picker_on_a
wait_for "->PROVA.ZMO"
keys Enter
wait_for ":Elenco Domande Caricato!"
wait_for "Carica un elenco di domande da disco in memoria"
keys 6 Enter
wait_for "C R E A   M E N U"
keys 2 Enter
wait_for "Edita Elenco Attuale"
keys Enter
wait_for "DOMANDA NUMERO: 1"
wait_for "Testo: Qual è la capitale d'Italia?"
expect_shown "Risposta  1: Roma"
expect_shown "Risposta  3: Napoli"
keys F10
wait_for "Testo: Quanto fa 2+2?"
expect_shown "Risposta  2: cinque"

# Out of the editor, the create menu and the program.
keys Escape
wait_for "Edita Elenco Attuale"
keys Escape
wait_gone "Edita Elenco Attuale"
keys 8 Enter
wait_for "TO MAIN?"
keys s
wait_for "Z A M O   M E N U"
quit_from_main_menu
echo "ok (create, save, reload)"
