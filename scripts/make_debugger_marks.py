#!/usr/bin/env python3
"""Draws the debugger's margin marks, each 16 x 16 on the mask colour
(128, 0, 128): a breakpoint (3150, a dark red disc), the current line
(3151, a yellow arrow pointing right) and both (3152, the arrow over the
disc). Writes resources/bitmaps/debugger/3150.bmp ... 3152.bmp (the
debugger's other pictures: make_debugger_pictures.py);
run again only to change them."""
import sys

from make_bar_bitmaps import write_images  # each drawing as a 24-bit bitmap

W, H = 16, 16
MASK = (128, 0, 128)
RED = (192, 0, 0)
DARK_RED = (96, 0, 0)
YELLOW = (255, 255, 0)
OUTLINE = (0, 0, 0)


def disc(x, y):
    d = (x - 7.5) ** 2 + (y - 7.5) ** 2
    if d <= 30:
        return RED
    if d <= 42:
        return DARK_RED
    return None


def arrow(x, y):
    # A shaft from x 2 to 8 over rows 6-9 and a head from x 8 to 14.
    inside_shaft = 2 <= x <= 8 and 6 <= y <= 9
    inside_head = 8 <= x <= 14 and abs(y - 7.5) <= 14 - x + 0.5 and 2 <= y <= 13
    if not (inside_shaft or inside_head):
        return None
    edge = False
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        nx, ny = x + dx, y + dy
        shaft = 2 <= nx <= 8 and 6 <= ny <= 9
        head = 8 <= nx <= 14 and abs(ny - 7.5) <= 14 - nx + 0.5 and 2 <= ny <= 13
        if not (shaft or head):
            edge = True
    return OUTLINE if edge else YELLOW


def breakpoint_mark(x, y):
    return disc(x, y) or MASK


def current_mark(x, y):
    return arrow(x, y) or MASK


def both_marks(x, y):
    return arrow(x, y) or disc(x, y) or MASK


IMAGES = {3150: breakpoint_mark, 3151: current_mark, 3152: both_marks}


if __name__ == '__main__':
    folder = sys.argv[1] if len(sys.argv) > 1 else 'resources/bitmaps/debugger'
    write_images(folder, IMAGES, W, H)
