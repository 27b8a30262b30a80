#!/usr/bin/env python3
"""A long session on the virtual clock, and its memory at the start and at the end.

    long_run.py ZAMO_SCRIPT GAME_DATA_DIR WORK_DIR [--sanitized]

Runs zamo-script in WORK_DIR (made afresh, removed when all went well) with a
session of ROUNDS rounds: 10,000 menu moves, 100 loads, 100 saves and 50 games
in all, on a copy of UNA.ZMO in E: (WORK_DIR/E). Each round also saves one new
file D:GIRONNN.ZMO (WORK_DIR/D), which tells how far the run is: the peak resident memory (VmHWM) is read once START_ROUNDS rounds are done,
and again as the program ends; a session that keeps what it no longer
needs would end higher than it began. The run must end normally (the program's
"Fine", exit code 0). Prints the figures. --sanitized: ZAMO_SCRIPT is built
with AddressSanitizer, whose allocator lets the resident memory creep up by a
few hundred KB where the heap itself stays flat, so more growth is allowed.
"""
import os
import shutil
import subprocess
import sys
import time

ROUNDS = 50
START_ROUNDS = 5
MOVES_PER_MENU = 100  # two menus a round: 200 moves, 10,000 in 50 rounds
# What the end may add to the peak of the start. A leak of 50 bytes a move,
# or of a few question files a save, would show well above it (plain: about
# 30 KB is measured; under AddressSanitizer about 200 KB).
ALLOWED_GROWTH_KB = 256
ALLOWED_GROWTH_SANITIZED_KB = 1024


def moves(count):
    """Down and Up in turns: the bar goes back and forth, redrawn at every key."""
    out = []
    for i in range(0, count, 20):
        n = min(20, count - i)
        out.append("key " + " ".join(["Down"] * (n // 2) + ["Up"] * (n - n // 2)))
    return out


def load_una():
    """'Carica Domande' in the disk menu: UNA.ZMO from E:."""
    return ["key 1 Enter", "until CAMBIO DISK DRIVE DI LAVORO:", "key e", "until Dir:E:",
            "key u Enter", "until UNA.ZMO:Elenco Domande Caricato!", "until D I S C O"]


def round_lines(number):
    lines = [f"# Round {number}: the main menu, then Creazione and the disk menu"]
    lines += moves(MOVES_PER_MENU)
    lines += ["key 2 Enter", "until C R E A   M E N U", "key 6 Enter", "until D I S C O"]
    lines += moves(MOVES_PER_MENU)
    # "Salva Domande" writes the loaded list back to its own file at once.
    lines += load_una()
    lines += ["key 2 Enter", "until SALVANDO: E:\\UNA.ZMO",
              "until Salva l'elenco di domande in memoria su disco"]
    # "Salva Come...": a new file a round, on D:.
    lines += load_una()
    lines += ["key 3 Enter", "until Inserisci il nome del file da salvare.",
              f"text d:giro{number:03d}", "key Enter",
              f"until SALVANDO NUOVO NOME: D:\\GIRO{number:03d}.ZMO",
              "until Salva l'elenco di domande in memoria su disco con un nome diverso"]
    lines += ["key 6 Enter", "until C R E A   M E N U", "key 8 Enter", "until [s/n]", "key s",
              "until Z A M O   M E N U"]
    # "Gioca" without sound: one question on the CGA, answered right, the two
    # score pages.
    lines += ["key 1 Enter", "until UTILIZZO SUONO (SPEAKER)", "key Esc",
              "until CAMBIO DISK DRIVE DI LAVORO:", "key e", "until Dir:E:",
              "key u Enter", "until Scegli la scheda grafica in uso...", "key Enter",
              "wait 5200", "key 2", "wait 8000", "key Enter", "wait 15000", "key Enter",
              "until Z A M O   M E N U"]
    return lines


def script(rounds):
    # The speaker off first ("Gioca", Escape at the sound prompt, then in the
    # picker): zamo-script's log of the tones, which grows up to its bound,
    # would hide the program's own memory.
    lines = ["# Written by tests/long_run/long_run.py", "until Z A M O   M E N U",
             "key 1 Enter", "until UTILIZZO SUONO (SPEAKER)", "key Esc",
             "until CAMBIO DISK DRIVE DI LAVORO:", "key e", "until Dir:E:", "key Esc",
             "until Z A M O   M E N U"]
    for number in range(1, rounds + 1):
        lines += round_lines(number)
    lines += ["key 3 Enter", "until [s/n]", "key s", "until Programma ZAMO terminato!", "end 0"]
    return "\n".join(lines) + "\n"


def peak_kb(pid):
    """The peak resident memory of a running process, in KB (None once it has ended)."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    runner, data, work = (os.path.abspath(a) for a in sys.argv[1:4])
    sanitized = sys.argv[4:] == ["--sanitized"]
    allowed_kb = ALLOWED_GROWTH_SANITIZED_KB if sanitized else ALLOWED_GROWTH_KB
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    lists, rounds_done = os.path.join(work, "E"), os.path.join(work, "D")
    os.makedirs(lists)
    os.makedirs(rounds_done)
    shutil.copy(os.path.join(data, "UNA.ZMO"), lists)
    path = os.path.join(work, "long.zs")
    with open(path, "w") as f:
        f.write(script(ROUNDS))
    env = dict(os.environ)
    if sanitized:
        # ASan keeps freed memory in a quarantine of up to 256 MB, which would
        # grow all along: without it freed memory is used again.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"),
                                                     "quarantine_size_mb=0"]))

    start = time.monotonic()
    child = subprocess.Popen([runner, "--drive", "E=" + lists, "--drive", "D=" + rounds_done, path],
                             cwd=work, env=env)
    # Read from /proc while it runs: a child's peak as wait4 reports it also
    # counts the pages of this Python process, of which it was a fork.
    start_kb = start_s = end_kb = None
    while True:
        pid, status, _ = os.wait4(child.pid, os.WNOHANG)
        if pid:
            break
        now_kb = peak_kb(child.pid)
        if now_kb is not None:
            # The highest reading: one taken while the process is torn down may be lower.
            end_kb = max(end_kb or 0, now_kb)
            if start_kb is None and len(os.listdir(rounds_done)) >= START_ROUNDS:
                start_kb, start_s = now_kb, time.monotonic() - start
        time.sleep(0.0005)
    seconds = time.monotonic() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"long_run: the session ended with {code}")
    # Every round's file holds the question of UNA.ZMO, loaded just before.
    with open(os.path.join(lists, "UNA.ZMO"), "rb") as f:
        question = f.read()[350:]
    saved = 0
    for name in os.listdir(rounds_done):
        with open(os.path.join(rounds_done, name), "rb") as f:
            saved += f.read()[350:] == question
    if saved != ROUNDS:
        sys.exit(f"long_run: {saved} rounds of {ROUNDS} saved the list they loaded")
    if start_kb is None or end_kb is None:
        sys.exit("long_run: the memory was not measured")
    print(f"long_run: {ROUNDS * 2 * MOVES_PER_MENU} menu moves, {ROUNDS * 2} loads,"
          f" {ROUNDS * 2} saves, {ROUNDS} games in {seconds:.2f} s")
    print(f"long_run: peak memory after {START_ROUNDS} rounds ({start_s:.2f} s): {start_kb} KB;"
          f" at the end: {end_kb} KB")
    if end_kb > start_kb + allowed_kb:
        sys.exit(f"long_run: the peak grew by {end_kb - start_kb} KB"
                 f" (at most {allowed_kb} KB allowed)")
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
