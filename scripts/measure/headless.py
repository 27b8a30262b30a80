"""zamo-script's figures: the idle main menu and the program's timings on the
real clock (--real-clock), and a whole session on the virtual clock."""

import csv
import os
import shutil
import statistics
import subprocess
import time

from procs import Row, cpu_ms, load_on_every_core, percent, within, work_dir

# Passes the title screen at once: a key ends its blinking, another its last box.
SKIP_TITLE = """until V 5.0
key Space
until Tempo di Ideazione
key Space
until Z A M O   M E N U
"""

QUIT = """key 3 Enter s
end 0
"""

# The drives of a game: E: the list TEMPO20.ZMO (one question of 20 s) or
# DIECI.ZMO (ten of 1 s each); VGA.
def game_start(list_key):
    return f"""key Enter
until UTILIZZO SUONO (SPEAKER)
key Enter
until CAMBIO DISK DRIVE DI LAVORO:
key e
until Dir:E:
key {list_key} Enter
until Scegli la scheda grafica in uso...
key Down Down Down Enter
"""


class Run:
    """zamo-script on a script, in a directory of its own, with E: the game lists."""

    def __init__(self, tools, name, script, real_clock):
        self.dir = os.path.join(tools.work, name)
        os.makedirs(self.dir)
        shutil.copytree(tools.game_lists, os.path.join(self.dir, "E"))
        with open(os.path.join(self.dir, "run.zs"), "w") as f:
            f.write(script)
        args = [tools.zamo_script, "--drive", "E=" + os.path.join(self.dir, "E")]
        if real_clock:
            args.append("--real-clock")
        self.args = args + ["run.zs"]

    def start(self):
        self.proc = subprocess.Popen(self.args, cwd=self.dir, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True)
        return self

    def lines(self):
        """(program ms, label) for each print line, as they come."""
        for line in self.proc.stdout:
            ms, _, label = line.rstrip("\n").partition(" ")
            yield int(ms), label

    def finish(self, timeout_s=300):
        _, err = self.proc.communicate(timeout=timeout_s)
        if self.proc.returncode != 0:
            raise RuntimeError(f"zamo-script failed ({self.proc.returncode}): {err.strip()}")

    def file(self, name):
        return os.path.join(self.dir, name)


def idle_cpu(tools, seconds):
    script = ("until █\n" + SKIP_TITLE + "wait 1000\nprint idle\n"
              f"wait {seconds * 1000}\nprint idle-end\n" + QUIT)
    run = Run(tools, "idle", script, real_clock=True).start()
    marks = {}
    for _, label in run.lines():
        marks[label] = (cpu_ms(run.proc.pid), time.monotonic())
        if label == "idle-end":
            break
    run.finish()
    (c0, t0), (c1, t1) = marks["idle"], marks["idle-end"]
    share = 100.0 * (c1 - c0) / ((t1 - t0) * 1000.0)
    return Row(f"CPU, idle main menu {seconds} s: headless (zamo-script --real-clock)",
               "< 0.5% of a core", percent(share), share < 0.5)


# The program's fixed waits, from its code: the start and end messages blink
# for 3,988 ms; the boxes before the title screen's logo open in 40 + 180 ms;
# from the logo to the main menu: 21 blinks of 1 s, a box of 20 ms, 61 waits
# of 100 ms, the menu's box of 60 ms.
START_TO_LOGO_MS = 3988 + 40 + 180
LOGO_TO_MENU_MS = 21 * 1000 + 20 + 61 * 100 + 60
END_MESSAGE_MS = 3988
TIMEOUT_MS = 20980

TIMING_SCRIPT = """until █
print block
until V 5.0
print logo
until Z A M O   M E N U
print menu
key 3 Enter s
until Programma ZAMO terminato!█
print end-block
end 0
print ended
"""


def timeout_script():
    # The first question of TEMPO20.ZMO left unanswered: its time-out sounds a
    # second after the limit; the tones say when.
    return ("until █\n" + SKIP_TITLE + game_start("t") + "wait 32000\ntones t.tones\n")


def timeout_ms(tones_path):
    """From the countdown's first tick (1 s into the wait) to the time-out's
    tone (1 s after the limit): the answer's whole wait."""
    tones = [tuple(map(int, line.split())) for line in open(tones_path)]
    # On the real clock a tone's length is as long as it really sounded: a
    # millisecond or two beyond the program's 60 or 500 ms.
    ticks = [t[0] for t in tones if t[1] == 125 and 60 <= t[2] <= 70]
    timeouts = [t[0] for t in tones if t[1] == 1000 and 500 <= t[2] <= 520]
    if not ticks or not timeouts:
        raise RuntimeError("no countdown or no time-out in the tones")
    return timeouts[0] - ticks[0]


def timing_rows(tools, loaded):
    """Both runs side by side (they mostly sleep), optionally with every core busy."""
    suffix = "-loaded" if loaded else ""
    runs = [Run(tools, "timing" + suffix, TIMING_SCRIPT, True),
            Run(tools, "timeout" + suffix, timeout_script(), True)]

    def measure():
        for r in runs:
            r.start()
        marks = dict((label, ms) for ms, label in runs[0].lines())
        for r in runs:
            r.finish()
        return marks, timeout_ms(runs[1].file("t.tones"))

    if loaded:
        with load_on_every_core() as loops:
            marks, timeout = measure()
        note = f", {loops} cores busy"
    else:
        marks, timeout = measure()
        note = ""
    rows = []
    for figure, measured, expected in [
        ("start message (3,988 ms) and two boxes, to the title's logo",
         marks["logo"] - marks["block"], START_TO_LOGO_MS),
        ("title screen without keys, logo to main menu",
         marks["menu"] - marks["logo"], LOGO_TO_MENU_MS),
        ("end message", marks["ended"] - marks["end-block"], END_MESSAGE_MS),
        ("a 20-second answer timing out", timeout, TIMEOUT_MS),
    ]:
        error = 100.0 * (measured - expected) / expected
        rows.append(Row(f"timing on the real clock{note}: {figure}",
                        f"{expected:,} ms ± 0.5%", f"{measured:,} ms ({error:+.2f}%)",
                        within(measured, expected)))
    return rows


SESSION_SCRIPT = ("until Z A M O   M E N U\n" + game_start("d") +
                  "wait 90000\nkey Enter\nwait 15000\nkey Enter\nuntil Z A M O   M E N U\n" + QUIT)


def session(tools, repeats=5):
    """Start, title screen, a game of ten questions (DIECI.ZMO, each timing
    out), the end: the real time of the whole process, the median of a few."""
    times = []
    for i in range(repeats):
        run = Run(tools, f"session{i}", SESSION_SCRIPT, real_clock=False)
        t0 = time.perf_counter()
        run.start()
        run.finish()
        times.append((time.perf_counter() - t0) * 1000.0)
    median = statistics.median(times)
    return Row("a whole scripted session on the virtual clock (start, title, ten questions, end)",
               "< 50 ms real", f"{median:.1f} ms (median of {repeats})", median < 50)


LONG_GAME_QUESTIONS = 180  # the most a list holds
LONG_GAME_SCRIPT = ("until Z A M O   M E N U\n" + game_start("g") +
                    "wait 5500000\nkey Enter\nwait 15000\nkey Enter\nuntil Z A M O   M E N U\n" +
                    QUIT)


def long_game(tools, repeats=5):
    """A game of 180 questions of 20 s each, every one timing out (about 86
    minutes of program time, a keyboard poll every ms of it, each reading the
    time of day), on the virtual clock: the real time of the whole process,
    the median of a few."""
    times = []
    for i in range(repeats):
        run = Run(tools, f"long-game{i}", LONG_GAME_SCRIPT, real_clock=False)
        if i == 0:
            source = run.file("gara.csv")
            with open(source, "w", newline="") as f:
                out = csv.writer(f)
                out.writerow(["text", "answer1", "answer2", "answer3", "correct"])
                for n in range(1, LONG_GAME_QUESTIONS + 1):
                    out.writerow([f"Domanda {n}: quanto fa {n} + 1?", n + 1, n + 2, n, 1])
            made = os.path.join(tools.work, "GARA180.ZMO")
            subprocess.run([tools.zamo_list, "import", "--out", made, source], check=True,
                           stdout=subprocess.DEVNULL)
        shutil.copy(made, os.path.join(run.dir, "E", "GARA180.ZMO"))
        t0 = time.perf_counter()
        run.start()
        run.finish()
        times.append((time.perf_counter() - t0) * 1000.0)
    median = statistics.median(times)
    return Row(f"a {LONG_GAME_QUESTIONS}-question game on the virtual clock (every answer timing "
               "out after 20 s)", "", f"{median:.1f} ms real (median of {repeats})", None)
