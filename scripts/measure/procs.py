"""What the measurements share: a process's CPU time and memory from /proc,
a load on every core, a work directory of its own, and the table's rows."""

import contextlib
import os
import shutil
import signal
import subprocess
import tempfile
import time
from dataclasses import dataclass
from typing import Optional


@dataclass
class Row:
    figure: str
    goal: str
    measured: str
    met: Optional[bool]  # None: nothing to judge (a figure for information)


def cpu_ms(pid):
    """CPU time (user + system) of every thread of a process so far, in ms:
    from the scheduler's own count where the kernel shows it, else from the
    10-ms ticks of /proc/PID/stat."""
    total = 0.0
    found = False
    try:
        for tid in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{tid}/sched") as f:
                    for line in f:
                        if line.startswith("se.sum_exec_runtime"):
                            total += float(line.split(":")[1])
                            found = True
                            break
            except OSError:
                pass  # a thread that ended meanwhile
    except OSError:
        pass
    if found:
        return total
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])
    return ticks * 1000.0 / os.sysconf("SC_CLK_TCK")


def idle_cpu_percent(pid, seconds):
    """The share of one core the process takes over the next SECONDS."""
    c0, t0 = cpu_ms(pid), time.monotonic()
    time.sleep(seconds)
    c1, t1 = cpu_ms(pid), time.monotonic()
    return 100.0 * (c1 - c0) / ((t1 - t0) * 1000.0)


def thread_runs(pid):
    """For each thread of a process, by its id: its name and how many times
    it has been put on a CPU so far (the third figure of
    /proc/PID/task/TID/schedstat). A thread that sleeps until something
    happens runs once for each time it wakes."""
    runs = {}
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return runs
    for tid in tids:
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                count = int(f.read().split()[2])
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
        except (OSError, IndexError, ValueError):
            continue  # a thread that ended meanwhile
        runs[tid] = (name, count)
    return runs


def wakeups_per_second(pid, seconds):
    """How often the process's threads wake over the next SECONDS, a second:
    in all, and by thread name (threads that started meanwhile count from 0)."""
    r0, t0 = thread_runs(pid), time.monotonic()
    time.sleep(seconds)
    r1, t1 = thread_runs(pid), time.monotonic()
    by_name = {}
    for tid, (name, count) in r1.items():
        by_name[name] = by_name.get(name, 0) + count - r0.get(tid, (name, 0))[1]
    span = t1 - t0
    rates = {name: n / span for name, n in by_name.items() if n}
    return sum(rates.values()), rates


def wakeups_text(total, rates):
    """A wakeup rate and the threads it comes from, for the table."""
    if not rates:
        return f"{total:.1f} a second"
    parts = ", ".join(f"{name} {rate:.1f}" for name, rate in
                      sorted(rates.items(), key=lambda kv: -kv[1]))
    return f"{total:.1f} a second ({parts})"


def peak_rss_kb(pid):
    """The process's peak resident memory so far (VmHWM), in KiB."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def anonymous_kb(pid):
    """The process's resident memory that no file backs (its heap, stacks and
    data; the rest is the code of the program and of its libraries), KiB."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("RssAnon:"):
                return int(line.split()[1])
    return 0


@contextlib.contextmanager
def load_on_every_core():
    """Every core kept busy by a shell loop, for as long as the block runs."""
    loops = [subprocess.Popen(["sh", "-c", "while :; do :; done"], start_new_session=True)
             for _ in range(os.cpu_count() or 1)]
    try:
        time.sleep(0.2)
        yield len(loops)
    finally:
        for p in loops:
            os.killpg(p.pid, signal.SIGKILL)
        for p in loops:
            p.wait()


@contextlib.contextmanager
def work_dir(name):
    path = tempfile.mkdtemp(prefix=f"zamo-measure-{name}-")
    try:
        yield path
    finally:
        shutil.rmtree(path, ignore_errors=True)


def kill(proc):
    if proc and proc.poll() is None:
        proc.kill()
        proc.wait()


def wait_until(test, timeout_s, step_s=0.05):
    deadline = time.monotonic() + timeout_s
    while time.monotonic() < deadline:
        if test():
            return True
        time.sleep(step_s)
    return False


def percent(value):
    return f"{value:.2f}%"


def within(measured_ms, expected_ms, tolerance=0.005):
    return abs(measured_ms - expected_ms) <= tolerance * expected_ms
