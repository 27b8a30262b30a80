#!/usr/bin/env python3
"""Checks a screenshot of a terminal showing ZAMO's game screen, or the text
screen after it.

  check_screenshot.py game SHOT.rgb WIDTH HEIGHT
  check_screenshot.py text SHOT.rgb WIDTH HEIGHT

SHOT.rgb: raw 8-bit RGB (ImageMagick's "rgb:" format) of the whole screen.

game: the picture is there at 4:3 - the background pattern in the game's red
(0xAA0000) fills the frame, and the question box's white double outline
stands where the 640 x 480 screen puts it (16..623 x 120..319) once scaled
into the picture, with the typed question inside the black box.
text: no pixel of the game's red is left anywhere: every image is gone.
Exit 0 when it holds, 1 with the reason otherwise."""
import sys


def main():
    mode, path, width, height = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    data = open(path, "rb").read()
    if len(data) != width * height * 3:
        return fail(f"{path} holds {len(data)} bytes, not {width}x{height} RGB")

    def rgb(x, y):
        i = (y * width + x) * 3
        return data[i], data[i + 1], data[i + 2]

    def near(c, want, tolerance=8):
        return all(abs(a - b) <= tolerance for a, b in zip(c, want))

    red = (0xAA, 0, 0)
    white = (0xFF, 0xFF, 0xFF)
    black = (0, 0, 0)
    reds = [(x, y) for y in range(height) for x in range(width) if near(rgb(x, y), red)]
    if mode == "text":
        if reds:
            return fail(f"{len(reds)} pixels of the game's red are left, first at {reds[0]}")
        return 0

    if len(reds) < 2000:
        return fail(f"only {len(reds)} pixels of the game's red: no game picture")
    left, right = min(x for x, _ in reds), max(x for x, _ in reds)
    top, bottom = min(y for _, y in reds), max(y for _, y in reds)
    # The pattern fills the frame's inside, 3..636 x 3..476 of the screen.
    sx = (right - left + 1) / (634 - 4)
    sy = (bottom - top + 1) / (474 - 4)
    x0, y0 = left - 4 * sx, top - 4 * sy
    if abs(sx / sy - 1) > 0.06:
        return fail(f"the picture is not 4:3: scales {sx:.3f} x {sy:.3f} ({left},{top})-({right},{bottom})")

    def X(v):
        return int(round(x0 + v * sx))

    def Y(v):
        return int(round(y0 + v * sy))

    def white_share(points):
        points = list(points)
        return sum(near(rgb(x, y), white) for x, y in points) / max(len(points), 1)

    slack = 3
    for name, v in (("top", 120), ("bottom", 319)):
        best = max(white_share((x, y) for x in range(X(24), X(616)))
                   for y in range(Y(v) - slack, Y(v) + slack + 1))
        if best < 0.9:
            return fail(f"no white {name} edge of the question box near y={Y(v)} (best {best:.2f})")
    for name, v in (("left", 16), ("right", 623)):
        best = max(white_share((x, y) for y in range(Y(128), Y(312)))
                   for x in range(X(v) - slack, X(v) + slack + 1))
        if best < 0.9:
            return fail(f"no white {name} edge of the question box near x={X(v)} (best {best:.2f})")
    inside = [(x, y) for y in range(Y(130), Y(310), 2) for x in range(X(30), X(610), 2)]
    dark = sum(near(rgb(x, y), black) for x, y in inside) / len(inside)
    if dark < 0.85:
        return fail(f"the question box is not black inside ({dark:.2f})")
    typed = white_share((x, y) for y in range(Y(215), Y(231)) for x in range(X(100), X(540)))
    if typed < 0.05:
        return fail(f"no typed question in the box ({typed:.3f} white)")
    above = sum(near(rgb(x, y), red) for y in range(Y(84), Y(116)) for x in range(X(20), X(600)))
    if above < 50:
        return fail("no background pattern between the panels and the question box")
    print(f"picture at ({x0:.0f},{y0:.0f}), scale {sx:.3f} x {sy:.3f}")
    return 0


def fail(reason):
    print("FAIL: " + reason)
    return 1


if __name__ == "__main__":
    sys.exit(main())
