"""What one frame costs, from the benchmarks of bench/frame_bench.cpp (Google
Benchmark, run here with its JSON output): the text screen and the VGA game
screen, after a key's change and drawn whole, into the SDL window's picture
at 1280×960 and into the terminal's bytes (text; sixel and kitty images)."""

import json
import os
import subprocess

from procs import Row

# benchmark name → (figure, goal in ms)
FRAMES = [
    ("WindowTextFrame/0", "a text frame, SDL window 1280×960: the menu's bar moved", 0.2),
    ("WindowTextFrame/1", "a text frame, SDL window 1280×960: a whole new screen", 0.2),
    ("TerminalTextFrame/0", "a text frame, terminal: the menu's bar moved", 0.2),
    ("TerminalTextFrame/1", "a text frame, terminal: a whole new screen", 0.2),
    ("WindowVgaFrame/0", "a VGA frame, SDL window 1280×960: a character of a question typed", 1),
    ("WindowVgaFrame/1", "a VGA frame, SDL window 1280×960: the whole game screen", 1),
    ("TerminalVgaFrame/0/0", "a VGA frame, terminal, sixel (cell 10×19): a character typed", 1),
    ("TerminalVgaFrame/0/1", "a VGA frame, terminal, sixel (cell 10×19): the whole game screen", 1),
    ("TerminalVgaFrame/1/0", "a VGA frame, terminal, sixel from the top-left (xterm): a character "
     "typed", 1),
    ("TerminalVgaFrame/1/1", "a VGA frame, terminal, sixel from the top-left (xterm): the whole "
     "game screen", 1),
    ("TerminalVgaFrame/2/0", "a VGA frame, terminal, kitty (cell 9×18): a character typed", 1),
    ("TerminalVgaFrame/2/1", "a VGA frame, terminal, kitty (cell 9×18): the whole game screen", 1),
]


def rows(tools, quick):
    binary = os.path.join(tools.build, "tests", "zamo_benchmarks")
    if not os.access(binary, os.X_OK):
        raise RuntimeError(f"{binary} is not built")
    out = os.path.join(tools.work, "frames.json")
    subprocess.run([binary, "--benchmark_filter=Frame", f"--benchmark_out={out}",
                    "--benchmark_out_format=json",
                    "--benchmark_min_time=" + ("0.01" if quick else "0.5")],
                   check=True, stdout=subprocess.DEVNULL, env=dict(os.environ,
                                                                    SDL_VIDEODRIVER="dummy"))
    with open(out) as f:
        results = {b["name"]: b for b in json.load(f)["benchmarks"]}
    table = []
    for name, figure, goal_ms in FRAMES:
        b = results.get(name)
        if b is None:
            table.append(Row(figure, f"< {goal_ms:g} ms", "not measured", False))
            continue
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b["time_unit"]]
        ms = b["real_time"] * scale
        sent = f", {b['bytes']:,.0f} bytes" if "bytes" in b else ""
        table.append(Row(figure, f"< {goal_ms:g} ms", f"{ms:.3f} ms{sent}", ms < goal_ms))
    return table
