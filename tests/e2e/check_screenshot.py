#!/usr/bin/env python3
"""Checks a screenshot of a terminal showing ZAMO's game screen, or the text
screen before or after it.

  check_screenshot.py game SHOT.rgb WIDTH HEIGHT
  check_screenshot.py text SHOT.rgb WIDTH HEIGHT
  check_screenshot.py same SHOT.rgb WIDTH HEIGHT BEFORE.rgb

SHOT.rgb: raw 8-bit RGB (ImageMagick's "rgb:" format) of the whole screen.

game: the picture is there at 4:3 - the background pattern in the game's red
(0xAA0000) fills the frame, and the question box's white double outline
stands where the 640 x 480 screen puts it (16..623 x 120..319) once scaled
into the picture, with the typed question inside the black box.
text: no pixel of the game's red is left anywhere: every image is gone.
same: no game picture is found, and the screen is BEFORE.rgb's but for at
most 3% of its pixels (the main menu strews its background symbols anew).
Exit 0 when it holds, 1 with the reason otherwise."""
import sys

RED = (0xAA, 0, 0)
WHITE = (0xFF, 0xFF, 0xFF)
BLACK = (0, 0, 0)


class Shot:
    def __init__(self, path, width, height):
        self.data = open(path, "rb").read()
        self.width, self.height = width, height
        if len(self.data) != width * height * 3:
            raise SystemExit(f"FAIL: {path} holds {len(self.data)} bytes, not {width}x{height} RGB")

    def rgb(self, x, y):
        i = (y * self.width + x) * 3
        return self.data[i], self.data[i + 1], self.data[i + 2]

    def is_colour(self, x, y, want, tolerance=8):
        return all(abs(a - b) <= tolerance for a, b in zip(self.rgb(x, y), want))

    def reds(self):
        return [(x, y) for y in range(self.height) for x in range(self.width)
                if self.is_colour(x, y, RED)]


def game_problem(shot):
    """Why the screenshot does not show the game's screen; None when it does."""
    reds = shot.reds()
    if len(reds) < 2000:
        return f"only {len(reds)} pixels of the game's red: no game picture"
    left, right = min(x for x, _ in reds), max(x for x, _ in reds)
    top, bottom = min(y for _, y in reds), max(y for _, y in reds)
    # The pattern fills the frame's inside, about 4..634 x 4..474 of the screen.
    sx = (right - left + 1) / (634 - 4)
    sy = (bottom - top + 1) / (474 - 4)
    x0, y0 = left - 4 * sx, top - 4 * sy
    if abs(sx / sy - 1) > 0.06:
        return f"the picture is not 4:3: scales {sx:.3f} x {sy:.3f} ({left},{top})-({right},{bottom})"

    def X(v):
        return int(round(x0 + v * sx))

    def Y(v):
        return int(round(y0 + v * sy))

    def share(points, colour):
        points = list(points)
        return sum(shot.is_colour(x, y, colour) for x, y in points) / max(len(points), 1)

    slack = 3
    for name, v in (("top", 120), ("bottom", 319)):
        best = max(share(((x, y) for x in range(X(24), X(616))), WHITE)
                   for y in range(Y(v) - slack, Y(v) + slack + 1))
        if best < 0.9:
            return f"no white {name} edge of the question box near y={Y(v)} (best {best:.2f})"
    for name, v in (("left", 16), ("right", 623)):
        best = max(share(((x, y) for y in range(Y(128), Y(312))), WHITE)
                   for x in range(X(v) - slack, X(v) + slack + 1))
        if best < 0.9:
            return f"no white {name} edge of the question box near x={X(v)} (best {best:.2f})"
    inside = [(x, y) for y in range(Y(130), Y(310), 2) for x in range(X(30), X(610), 2)]
    dark = share(inside, BLACK)
    if dark < 0.85:
        return f"the question box is not black inside ({dark:.2f})"
    typed = share(((x, y) for y in range(Y(205), Y(235)) for x in range(X(100), X(540))), WHITE)
    if typed < 0.03:
        return f"no typed question in the box ({typed:.3f} white)"
    pattern = share(((x, y) for y in range(Y(84), Y(116)) for x in range(X(20), X(600))), RED)
    if pattern < 0.02:
        return "no background pattern between the panels and the question box"
    print(f"game picture at ({x0:.0f},{y0:.0f}), scale {sx:.3f} x {sy:.3f}")
    return None


def main():
    mode, path, width, height = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    shot = Shot(path, width, height)
    if mode == "game":
        problem = game_problem(shot)
    elif mode == "text":
        reds = shot.reds()
        problem = f"{len(reds)} pixels of the game's red are left, first at {reds[0]}" if reds else None
    elif mode == "same":
        before = Shot(sys.argv[5], width, height)
        differ = sum(1 for i in range(0, len(shot.data), 3)
                     if any(abs(shot.data[i + k] - before.data[i + k]) > 8 for k in range(3)))
        part = differ / (width * height)
        problem = f"{part:.1%} of the screen differs from before" if part > 0.03 else None
        if problem is None and game_problem(shot) is None:
            problem = "the game's picture is still there"
    else:
        raise SystemExit(f"unknown mode {mode}")
    if problem:
        print("FAIL: " + problem)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
