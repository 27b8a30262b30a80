"""The page's figures, from its own browser test (tests/web/figures.test.js:
headless Chromium through puppeteer-core, as the tests installed them into
the build tree): the tab's CPU while the main menu waits, and beside it the
time from opening the page to the main menu and the page's sizes."""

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
    ready = re.search(r"time to the main menu: (\d+) ms", out)
    sizes = re.search(r"zamo.wasm: (\d+) KiB; the page folder: (\d+) KiB; zamo.html: (\d+) KiB",
                      out)
    if not menu:
        raise RuntimeError("the page's figures said nothing of the main menu")
    seconds, tab, chromium = menu.group(1), float(menu.group(2)), float(menu.group(3))
    result = [Row(f"CPU, idle main menu {seconds} s: web page (headless Chromium, the tab)",
                  "< 1% of a core", f"{tab:.2f}% (all of Chromium: {chromium:.2f}%)", tab < 1)]
    if ready:
        result.append(Row("web page: opening it to the main menu (its start message lasts "
                          "3,988 ms)", "", f"{int(ready.group(1)):,} ms", None))
    if sizes:
        result.append(Row("web page: zamo.wasm / the page's folder / zamo.html", "",
                          f"{sizes.group(1)} / {sizes.group(2)} / {sizes.group(3)} KiB", None))
    return result
