"""The SDL window's figures, on a private X server (Xvfb) with a window
manager (openbox): the idle main menu, the time from a key to its frame, cold
start to the first frame and the peak memory (the window's own figures,
ZAMO_SDL_STATS)."""

import os
import shutil
import statistics
import subprocess
import time

from procs import (Row, idle_cpu_percent, kill, percent, wait_until, wakeups_per_second,
                   wakeups_text)

TOOLS = ["Xvfb", "openbox", "xdotool", "wmctrl", "import", "convert", "compare"]


class Desktop:
    def __init__(self, work):
        missing = [t for t in TOOLS if not shutil.which(t)]
        if missing:
            raise RuntimeError("missing: " + " ".join(missing))
        self.work = work
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-noreset", "-screen", "0",
             "1600x1200x24"], pass_fds=[write], stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write)
        number = os.read(read, 64).decode().strip()
        os.close(read)
        self.env = dict(os.environ, DISPLAY=":" + number, LC_ALL="C.UTF-8")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_until(lambda: self.run("wmctrl", "-m", check=False) is not None, 10, 0.1):
            raise RuntimeError("openbox did not start")

    def run(self, *args, check=True):
        p = subprocess.run(args, env=self.env, capture_output=True, text=True)
        if p.returncode != 0:
            if check:
                raise RuntimeError(f"{args[0]} failed: {p.stderr.strip()}")
            return None
        return p.stdout

    def close(self):
        kill(self.wm)
        kill(self.xvfb)


# From the main menu, its bar at the top, to the editor on question 1.
EDITOR_KEYS = ["2", "Return", "2", "Return", "Return"]
EDITOR_KEYS_SCRIPT = ("key 2 Enter\nuntil C R E A   M E N U\nkey 2 Enter\nuntil D O M A N D E\n"
                      "key Enter\nuntil DOMANDA NUMERO: 1\n")


def window_id(desk):
    out = desk.run("xdotool", "search", "--name", "^ZAMO$", check=False)
    return out.split()[0] if out else None


def shows(desk, wid, reference, work):
    """The window's picture, brought back to 640×400, is the reference screen
    (at most 1% of its pixels clearly differ)."""
    shot, small = os.path.join(work, "now.png"), os.path.join(work, "now-640.png")
    if desk.run("import", "-window", wid, shot, check=False) is None:
        return False
    w, h = map(int, desk.run("identify", "-format", "%w %h", shot).split())
    pw, ph = (w, w * 3 // 4) if w * 3 <= h * 4 else (h * 4 // 3, h)
    desk.run("convert", shot, "-crop", f"{pw}x{ph}+{(w - pw) // 2}+{(h - ph) // 2}", "+repage",
             "-filter", "box", "-resize", "640x400!", small)
    p = subprocess.run(["compare", "-metric", "AE", "-fuzz", "25%", small, reference, "null:"],
                       env=desk.env, capture_output=True, text=True)
    try:
        return int(float(p.stderr.split()[0])) < 2560
    except (ValueError, IndexError):
        return False


def stats_of(path):
    stats = {}
    with open(path) as f:
        for line in f:
            key, _, value = line.strip().partition(" ")
            stats[key] = value
    return stats


def cold_start_ms(tools, desk, work, starts):
    """From starting zamo to the first frame of the start message, the median
    of a few starts (each closed again at once)."""
    times = []
    for i in range(starts):
        stats_path = os.path.join(work, f"cold{i}.txt")
        env = dict(desk.env, ZAMO_HOST="sdl", ZAMO_SDL_STATS=stats_path, HOME=work,
                   SDL_AUDIODRIVER="dummy")
        started_unix = time.time()
        zamo = subprocess.Popen([tools.zamo], cwd=work, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            if not wait_until(lambda: window_id(desk), 10):
                raise RuntimeError("no window came")
            time.sleep(0.5)
            desk.run("wmctrl", "-c", "ZAMO")
            zamo.wait(timeout=15)
        finally:
            kill(zamo)
        first_us = int(stats_of(stats_path)["first_program_frame_unix_us"])
        times.append(first_us / 1000 - started_unix * 1000)
    return statistics.median(times), times


def rows(tools, idle_s, keys, starts):
    work = os.path.join(tools.work, "window")
    os.makedirs(work)
    reference = os.path.join(work, "menu.png")
    editor = os.path.join(work, "editor.png")
    with open(os.path.join(work, "refs.zs"), "w") as f:
        f.write(f"until Z A M O   M E N U\npng {reference}\n" + EDITOR_KEYS_SCRIPT +
                f"png {editor}\n")
    subprocess.run([tools.zamo_script, "refs.zs"], cwd=work, check=True)

    desk = Desktop(work)
    zamo = None
    stats_path = os.path.join(work, "stats.txt")
    try:
        cold_ms, colds = cold_start_ms(tools, desk, work, starts)
        env = dict(desk.env, ZAMO_HOST="sdl", ZAMO_SDL_STATS=stats_path, HOME=work,
                   SDL_AUDIODRIVER="dummy")
        zamo = subprocess.Popen([tools.zamo], cwd=work, env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_until(lambda: window_id(desk), 10):
            raise RuntimeError("no window came")
        wid = window_id(desk)
        desk.run("xdotool", "windowactivate", "--sync", wid, check=False)
        # Blanks pass the title screen sooner and move nothing in the menu
        # (but for its click, 30 ms without the bar).
        time.sleep(4.5)
        if not wait_until(lambda: (desk.run("xdotool", "key", "space"), time.sleep(0.3),
                                   shows(desk, wid, reference, work))[2], 40, 0.2):
            raise RuntimeError("the main menu never came in the window")
        time.sleep(1)
        share = idle_cpu_percent(zamo.pid, idle_s)
        menu_wakeups = wakeups_per_second(zamo.pid, idle_s)
        for i in range(keys):
            desk.run("xdotool", "key", "Down" if i % 2 == 0 else "Up")
            time.sleep(0.15)
        time.sleep(0.5)
        for key in EDITOR_KEYS:
            desk.run("xdotool", "key", key)
            time.sleep(0.3)
        if not wait_until(lambda: shows(desk, wid, editor, work), 10, 0.2):
            raise RuntimeError("the editor never came in the window")
        time.sleep(1)
        editor_wakeups = wakeups_per_second(zamo.pid, idle_s)
        desk.run("wmctrl", "-c", "ZAMO")
        zamo.wait(timeout=15)
    finally:
        kill(zamo)
        desk.close()
    stats = stats_of(stats_path)
    # The keys sent here are the last ones the window timed (before them,
    # the blanks that passed the title screen).
    each = [float(v) for v in stats["key_to_frame_each_ms"].split()][-keys:]
    median, worst = statistics.median(each), max(each)
    peak_kb = int(stats["peak_rss_kb"])
    renderer = stats.get("renderer", "?")
    return [
        Row(f"CPU, idle main menu {idle_s} s: SDL window (Xvfb, SDL's dummy audio device)",
            "< 0.5% of a core", percent(share), share < 0.5),
        Row(f"wakeups, idle main menu {idle_s} s: SDL window (Xvfb, SDL's dummy audio device)",
            "0 a second", wakeups_text(*menu_wakeups), menu_wakeups[0] < 0.5),
        Row(f"wakeups, idle editor {idle_s} s (the cursor changes 8.75 times a second): SDL "
            "window", "< 9.5 a second", wakeups_text(*editor_wakeups), editor_wakeups[0] < 9.5),
        Row(f"key to its frame: SDL window ({len(each)} keys, median / max)", "< 5 ms",
            f"{median:.2f} / {worst:.2f} ms", worst < 5),
        Row(f"a frame of the SDL window at 1280×960 (mean / max of {stats['frames']})", "", f"{float(stats['frame_mean_ms']):.2f} / "
            f"{float(stats['frame_max_ms']):.2f} ms", None),
        Row(f"cold start to the first frame (the start message): SDL window (median of "
            f"{len(colds)} starts)", "< 100 ms",
            f"{cold_ms:.1f} ms (" + ", ".join(f"{t:.0f}" for t in colds) + ")", cold_ms < 100),
        Row(f"peak memory: SDL window, drawing into its {renderer} (start, menus, the editor, "
            "end; SDL's dummy audio device)",
            "< 40 MB",
            f"{peak_kb / 1024:.1f} MB", peak_kb < 40 * 1024),
    ]
