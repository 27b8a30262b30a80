"""The terminal host's figures: the idle main menu and editor in tmux (CPU,
and how often its threads wake, with SDL's dummy audio device standing for a
sound card); cold start, the time from a key to its frame and the peak memory
on a terminal of our own (a pseudo-terminal that answers the start-up queries
as a text terminal)."""

import fcntl
import os
import select
import statistics
import struct
import subprocess
import termios
import time

from procs import (Row, anonymous_kb, idle_cpu_percent, kill, peak_rss_kb, percent, wait_until,
                   wakeups_per_second, wakeups_text)

MENU = "Z A M O   M E N U"
DOWN, UP = b"\x1b[B", b"\x1b[A"
# The device attributes of a VT220 with colour and no sixel: the terminal
# shows no images, and the start-up queries are answered at once.
DEVICE_ATTRIBUTES = b"\x1b[?62;22c"


def environment(tools, home):
    env = {k: v for k, v in os.environ.items() if not k.startswith("ZAMO_")}
    env.update(ZAMO_HOST="terminal", TERM="xterm-256color", HOME=home, LC_ALL="C.UTF-8")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    return env


# --- in tmux ------------------------------------------------------------------

class Tmux:
    def __init__(self, tools):
        self.socket = f"zamo-measure-{os.getpid()}"
        self.tools = tools

    def tm(self, *args, check=True):
        return subprocess.run(["tmux", "-u", "-L", self.socket, "-f", "/dev/null", *args],
                              check=check, capture_output=True, text=True).stdout

    def screen(self):
        return self.tm("capture-pane", "-p", "-t", "m")

    def shows(self, text):
        return text in self.screen()

    def keys(self, *keys):
        self.tm("send-keys", "-t", "m", *keys)


def tmux_idle(tools, seconds):
    t = Tmux(tools)
    home = os.path.join(tools.work, "tmux")
    os.makedirs(home)
    env = dict(environment(tools, home), SDL_AUDIODRIVER="dummy")
    command = "cd %s && exec env %s %s" % (
        home, " ".join(f"{k}='{v}'" for k, v in env.items() if k in (
            "ZAMO_HOST", "HOME", "LC_ALL", "SDL_AUDIODRIVER")), tools.zamo)
    try:
        t.tm("new-session", "-d", "-s", "m", "-x", "80", "-y", "25", command)
        pid = int(t.tm("display", "-p", "-t", "m", "#{pane_pid}").strip())
        if not wait_until(lambda: t.shows("V 5.0"), 20):
            raise RuntimeError("the title screen never came in tmux")
        # Keys pass the title screen sooner.
        if not wait_until(lambda: (t.keys("Space"), t.shows(MENU))[1], 30, 0.5):
            raise RuntimeError("the main menu never came in tmux")
        time.sleep(1)
        share = idle_cpu_percent(pid, seconds)
        menu_wakeups = wakeups_per_second(pid, seconds)
        t.keys("2", "Enter")
        wait_until(lambda: t.shows("C R E A   M E N U"), 5)
        t.keys("2", "Enter")
        wait_until(lambda: t.shows("D O M A N D E"), 5)
        t.keys("Enter")
        if not wait_until(lambda: t.shows("DOMANDA NUMERO: 1"), 5):
            raise RuntimeError("the editor never came in tmux")
        time.sleep(1)
        editor_wakeups = wakeups_per_second(pid, seconds)
    finally:
        t.tm("kill-server", check=False)
    where = "terminal host (tmux, SDL's dummy audio device)"
    return [
        Row(f"CPU, idle main menu {seconds} s: {where}", "< 0.5% of a core", percent(share),
            share < 0.5),
        Row(f"wakeups, idle main menu {seconds} s: {where}", "0 a second",
            wakeups_text(*menu_wakeups), menu_wakeups[0] < 0.5),
        # The terminal blinks its own cursor.
        Row(f"wakeups, idle editor {seconds} s: {where}", "0 a second",
            wakeups_text(*editor_wakeups), editor_wakeups[0] < 0.5),
    ]


# --- on a pseudo-terminal of our own ------------------------------------------

class Pty:
    """zamo on a pseudo-terminal of 80×25; what it writes is read as it comes."""

    def __init__(self, tools, home):
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 400, 640))
        self.started = time.monotonic()
        self.proc = subprocess.Popen([tools.zamo], cwd=home, env=environment(tools, home),
                                     stdin=slave, stdout=slave, stderr=slave,
                                     start_new_session=True, preexec_fn=self._controlling)
        os.close(slave)
        self.output = b""
        self.answered = False

    @staticmethod
    def _controlling():
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    def read(self, timeout_s):
        """What came within timeout_s (b"" if nothing), with when it came."""
        ready, _, _ = select.select([self.master], [], [], max(timeout_s, 0))
        if not ready:
            return b"", time.monotonic()
        try:
            data = os.read(self.master, 65536)
        except OSError:
            data = b""
        at = time.monotonic()
        self.output += data
        if not self.answered and b"\x1b[c" in self.output:
            self.answered = True
            os.write(self.master, DEVICE_ATTRIBUTES)
        return data, at

    def wait_for(self, text, timeout_s):
        """The moment the output first holds text (UTF-8), or None."""
        needle = text.encode()
        deadline = time.monotonic() + timeout_s
        start = max(len(self.output) - len(needle), 0)
        while time.monotonic() < deadline:
            _, at = self.read(deadline - time.monotonic())
            if needle in self.output[start:]:
                return at
        return None

    def quiet(self, quiet_s, timeout_s=5):
        """Reads until nothing has come for quiet_s."""
        deadline = time.monotonic() + timeout_s
        while time.monotonic() < deadline:
            data, _ = self.read(quiet_s)
            if not data:
                return

    def send(self, data):
        os.write(self.master, data)
        return time.monotonic()

    def wait_exit(self, timeout_s):
        """The process's peak resident memory and the most of it that was
        its heap, stacks and data (KiB), as last seen before it ended. (Not the kernel's figure at
        the end: that counts the children too, and the audio library may
        start one, a sound server.)"""
        deadline = time.monotonic() + timeout_s
        peak = own = 0
        while time.monotonic() < deadline:
            try:
                peak = max(peak, peak_rss_kb(self.proc.pid))
                own = max(own, anonymous_kb(self.proc.pid))
            except OSError:
                pass
            self.read(0.02)
            if self.proc.poll() is not None:
                return peak, own
        raise RuntimeError("zamo did not end on the pseudo-terminal")

    def close(self):
        kill(self.proc)
        os.close(self.master)


def cold_start_ms(tools, home, starts):
    """From starting zamo to the first frame of the start message, the median
    of a few starts (each ended again at once)."""
    times = []
    for _ in range(starts):
        t = Pty(tools, home)
        try:
            first = t.wait_for("caricato!", 10)
            if first is None:
                raise RuntimeError("the start message never came on the pseudo-terminal")
            times.append((first - t.started) * 1000)
        finally:
            t.close()
    return statistics.median(times), times


def pty_rows(tools, keys, starts):
    home = os.path.join(tools.work, "pty")
    os.makedirs(home)
    cold_ms, colds = cold_start_ms(tools, home, starts)
    t = Pty(tools, home)
    try:
        t.wait_for("V 5.0", 10)
        t.send(b" ")
        t.wait_for("Tempo di Ideazione", 10)
        t.send(b" ")
        if t.wait_for(MENU, 10) is None:
            raise RuntimeError("the main menu never came on the pseudo-terminal")
        latencies = []
        for i in range(keys):
            t.quiet(0.15)
            sent = t.send(DOWN if i % 2 == 0 else UP)
            data, at = t.read(1)
            if not data:
                raise RuntimeError("a key brought no frame")
            latencies.append((at - sent) * 1000)
        t.quiet(0.15)
        t.send(b"3\r")
        t.wait_for("[s/n]", 5)
        t.send(b"s")
        peak_kb, own_kb = t.wait_exit(15)
    finally:
        t.close()
    median, worst = statistics.median(latencies), max(latencies)
    return [
        Row(f"cold start to the first frame (the start message): terminal host (median of "
            f"{len(colds)} starts)", "< 100 ms",
            f"{cold_ms:.1f} ms (" + ", ".join(f"{t:.0f}" for t in colds) + ")", cold_ms < 100),
        Row(f"key to its frame: terminal host ({keys} keys, median / max)", "< 5 ms",
            f"{median:.2f} / {worst:.2f} ms", worst < 5),
        Row("peak memory: terminal host (start, menus, end)", "< 8 MB",
            f"{peak_kb / 1024:.1f} MB", peak_kb < 8 * 1024),
        Row("  of which heap, stacks and data (the rest: the code of the program and its libraries)", "",
            f"{own_kb / 1024:.1f} MB", None),
    ]


def rows(tools, idle_s, keys, starts):
    return tmux_idle(tools, idle_s) + pty_rows(tools, keys, starts)
