#!/usr/bin/env python3
"""inside_box.py TYPED EMPTY LINES: a question of the game, typed (TYPED),
against the same screen empty (EMPTY, after "V"): every pixel the question
changed lies inside the question box's outline, its LINES lines one under
the other; what the answers changed ends inside the answer box, before the
clock. The boxes are found from the screen's size, as the game places them."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from png_compare import read_png  # noqa: E402


def virtual_x(v, max_x):
    return int((v - 1) / 79 * max_x + 0.5)


def virtual_y(v, max_y):
    return max_y - int((v - 1) / 24 * max_y + 0.5)


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    typed, empty, lines = read_png(sys.argv[1]), read_png(sys.argv[2]), int(sys.argv[3])
    width, height = typed[0], typed[1]
    if (width, height) != empty[:2]:
        print("the two pictures differ in size")
        return 1
    max_x, max_y = width - 1, height - 1
    left, right = virtual_x(3, max_x), virtual_x(78, max_x)
    top, bottom = virtual_y(19, max_y), virtual_y(9, max_y)
    answer_top, answer_bottom = virtual_y(7, max_y), virtual_y(3, max_y)
    answer_right, clock_left = virtual_x(54, max_x), virtual_x(65, max_x) - virtual_x(8, max_x)
    inked_rows = set()
    for y in range(height):
        a, b = typed[2][y], empty[2][y]
        if a == b:
            continue
        for x in range(width):
            if a[3 * x:3 * x + 3] == b[3 * x:3 * x + 3]:
                continue
            if top - 2 <= y <= bottom + 2:
                if not (left < x < right and top < y < bottom):
                    print(f"{sys.argv[1]}: the question reaches pixel {x},{y}, outside the box "
                          f"{left},{top} - {right},{bottom}")
                    return 1
                inked_rows.add(y)
            elif answer_top - 2 <= y <= answer_bottom + 2 and answer_right <= x < clock_left:
                print(f"{sys.argv[1]}: an answer reaches pixel {x},{y}, past the answer box's "
                      f"edge at {answer_right}")
                return 1
    bands = sum(1 for y in inked_rows if y - 1 not in inked_rows)
    if bands != lines:
        print(f"{sys.argv[1]}: {bands} lines of text in the question box, not {lines}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
