"""Measures the whole program against its limits and prints the table
(figure | goal | measured): see scripts/benchmark.sh."""

import argparse
import os
import sys
import traceback
from types import SimpleNamespace

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import frames  # noqa: E402
import headless  # noqa: E402
import terminal  # noqa: E402
import web  # noqa: E402
import window  # noqa: E402
from procs import Row, work_dir  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def parts(tools, quick):
    """Each part: a name and what makes its rows. Quick: short runs that only
    show that every part works."""
    idle_s = 1 if quick else 10
    yield "headless", lambda: [headless.idle_cpu(tools, idle_s)]
    if not quick:
        yield "timing", lambda: headless.timing_rows(tools, loaded=False)
        yield "timing-loaded", lambda: headless.timing_rows(tools, loaded=True)
    yield "session", lambda: [headless.session(tools, 1 if quick else 5),
                              headless.long_game(tools, 1 if quick else 5)]
    yield "frames", lambda: frames.rows(tools, quick)
    keys, starts = (4, 1) if quick else (40, 5)
    yield "terminal", lambda: terminal.rows(tools, idle_s, keys, starts)
    yield "window", lambda: window.rows(tools, idle_s, keys, starts)
    if not quick:
        yield "web", lambda: web.rows(tools)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--quick", action="store_true",
                        help="short runs, only to show that the measurements work")
    parser.add_argument("--only", action="append", default=[],
                        help="run only this part (repeatable): headless timing "
                             "timing-loaded session frames terminal window web")
    parser.add_argument("--rows", help="also write the rows here, tab-separated")
    args = parser.parse_args()

    rows, failed = [], []
    with work_dir("run") as work:
        tools = SimpleNamespace(
            root=ROOT, build=args.build, work=work,
            zamo=os.path.join(args.build, "zamo"),
            zamo_script=os.path.join(args.build, "zamo-script"),
            zamo_list=os.path.join(args.build, "zamo-list"),
            game_lists=os.path.join(ROOT, "tests", "data", "game"))
        for name, make in parts(tools, args.quick):
            if args.only and name not in args.only:
                continue
            print(f"measuring: {name}", file=sys.stderr, flush=True)
            try:
                rows += make()
            except Exception as error:  # one part failing still leaves the others
                traceback.print_exc()
                failed.append(name)
                rows.append(Row(f"{name}: could not be measured", "", str(error), False))

    print_table(rows)
    if args.rows:
        with open(args.rows, "w") as f:
            for r in rows:
                f.write(f"{r.figure}\t{r.goal}\t{r.measured}\t{verdict(r)}\n")
    return 1 if failed else 0


def verdict(row):
    return "" if row.met is None else ("met" if row.met else "MISSED")


def print_table(rows):
    print("| figure | goal | measured | |")
    print("|---|---|---|---|")
    for r in rows:
        print(f"| {r.figure} | {r.goal} | {r.measured} | {verdict(r)} |")


if __name__ == "__main__":
    sys.exit(main())
