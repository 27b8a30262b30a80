"""The page's figures, from its own browser test (tests/web/figures.test.js:
headless Chromium through puppeteer-core, as the tests installed them into
the build tree): the tab's CPU while the main menu waits and while a
question's time runs in the game (with how often the program was woken and
the rows it drew), and beside it the time from opening the page to the main
menu and the page's sizes."""

import os
import re
import subprocess

from procs import Row


def rows(tools):
    node_dir = os.path.join(tools.build, "web-node")
    if not os.path.isdir(os.path.join(node_dir, "node_modules", "puppeteer-core")):
        raise RuntimeError("the page's tests are not set up: run the tests once (web.setup)")
    p = subprocess.run([os.path.join(tools.root, "tests", "web", "run.sh"), node_dir, "figures"],
                       capture_output=True, text=True, timeout=300)
    if p.returncode != 0:
        raise RuntimeError("the page's figures failed: " + (p.stderr or p.stdout).strip()[-300:])
    out = p.stdout
    menu = re.search(r"main menu waiting, (\d+) s: the tab ([\d.]+)% of a core; "
                     r"all of Chromium ([\d.]+)%", out)
    questions = re.findall(r"a question of the game, its time running (with|without) the speaker, "
                           r"(\d+) s: the tab ([\d.]+)% of a core; all of Chromium ([\d.-]+)%; "
                           r"each second ([\d.]+) timers, ([\d.]+) yields, ([\d.]+) frames, "
                           r"(\d+) rows", out)
    ready = re.search(r"served: ready after \d+ ms, the first frame after \d+ ms, "
                      r"the main menu after (\d+) ms", out)
    sizes = re.search(r"zamo.wasm: (\d+) KiB; the page folder: (\d+) KiB; zamo.html: (\d+) KiB",
                      out)
    if not menu:
        raise RuntimeError("the page's figures said nothing of the main menu")
    seconds, tab, chromium = menu.group(1), float(menu.group(2)), float(menu.group(3))
    result = [Row(f"CPU, idle main menu {seconds} s: web page (headless Chromium, the tab)",
                  "< 1% of a core", f"{tab:.2f}% (all of Chromium: {chromium:.2f}%)", tab < 1)]
    for speaker, seconds, tab, chromium, timers, yields, frames, rows in questions:
        result.append(Row(f"CPU, a question of the game on VGA {seconds} s, its time running "
                          f"{speaker} the speaker: web page (the tab)", "< 2% of a core",
                          f"{float(tab):.2f}% (all of Chromium: {float(chromium):.2f}%)",
                          float(tab) < 2))
        result.append(Row(f"web page, that question, each second: timers / yields / frames "
                          f"(pixel rows of 480 drawn), {speaker} the speaker", "",
                          f"{float(timers):.1f} / {float(yields):.1f} / {float(frames):.1f} "
                          f"({rows})", None))
    if ready:
        result.append(Row("web page: opening it to the main menu (its start message lasts "
                          "3,988 ms)", "", f"{int(ready.group(1)):,} ms", None))
    if sizes:
        result.append(Row("web page: zamo.wasm / the page's folder / zamo.html", "",
                          f"{sizes.group(1)} / {sizes.group(2)} / {sizes.group(3)} KiB", None))
    return result
