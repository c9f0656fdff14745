#!/usr/bin/python3
"""Draws the outline tree's own pictures (resources/bitmaps/1090.bmp): ten
16 x 15 cells side by side, purple (128, 0, 128) where the tree shows
through. The cells, by index: 0 unknown, 1 top, 2 bottom, 3 class, 4
method, 5 object, 6 constructor, 7 generic, 8 menu, 9 scroll bar. Run from
the repository's top folder."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_bar_bitmaps import bmp  # noqa: E402
from make_palette_pictures import (BLUE, GREEN, GREY, INK, LIGHT, PURPLE, WHITE, H, W,  # noqa: E402
                                   box, frame)

TEAL = (0, 128, 128)
ORANGE = (208, 112, 0)


def unknown(x, y):
    # A question mark on a grey page.
    if frame(x, y, 3, 1, 12, 13):
        return GREY
    mark = {(6, 4), (7, 3), (8, 3), (9, 4), (9, 5), (8, 6), (7, 7), (7, 8), (7, 10)}
    return INK if (x, y) in mark else None


def arrow(up):
    def draw(x, y):
        yy = y if up else H - 1 - y
        # A bar at the end and an arrow head pointing at it.
        if box(x, yy, 2, 1, 13, 2):
            return INK
        if 4 <= yy <= 8 and abs(x - 7.5) <= yy - 3.5:
            return BLUE
        if box(x, yy, 6, 8, 9, 13):
            return BLUE
        return None
    return draw


def class_picture(x, y):
    # Three stacked boxes joined by a stem: a class and its members.
    if box(x, y, 1, 1, 8, 5):
        return ORANGE if not frame(x, y, 1, 1, 8, 5) else INK
    if box(x, y, 3, 6, 3, 11) or box(x, y, 3, 8, 6, 8) or box(x, y, 3, 11, 6, 11):
        return INK
    if box(x, y, 7, 6, 13, 9) or box(x, y, 7, 10, 13, 13):
        return WHITE if not (frame(x, y, 7, 6, 13, 9) or frame(x, y, 7, 10, 13, 13)) else INK
    return None


def method(x, y):
    # A green diamond.
    d = abs(x - 7.5) + abs(y - 7)
    if d <= 6:
        return INK if d > 5 else GREEN
    return None


def object_picture(x, y):
    # A blue cube.
    if box(x, y, 2, 5, 10, 13):
        return INK if frame(x, y, 2, 5, 10, 13) else BLUE
    if 1 <= y <= 4 and 2 + (5 - y) <= x <= 14 - (y - 1) and x - (5 - y) <= 13:
        return INK if y == 1 or x == 14 - (y - 1) else LIGHT
    if box(x, y, 11, 4, 13, 12) and x - 11 <= 12 - y + 1:
        return INK if x == 13 or y == 12 else TEAL
    return None


def constructor(x, y):
    # A hammer over a small box.
    if box(x, y, 2, 1, 9, 4):
        return INK if frame(x, y, 2, 1, 9, 4) else GREY
    if box(x, y, 5, 5, 6, 9):
        return ORANGE
    if box(x, y, 1, 10, 14, 13):
        return INK if frame(x, y, 1, 10, 14, 13) else BLUE
    return None


def generic(x, y):
    # A grey box raised from the page.
    if box(x, y, 2, 2, 13, 12):
        if x == 13 or y == 12:
            return INK
        if x == 2 or y == 2:
            return WHITE
        return LIGHT
    return None


def menu(x, y):
    # A menu bar with a dropped list.
    if box(x, y, 0, 1, 15, 4):
        return INK if frame(x, y, 0, 1, 15, 4) else LIGHT
    if box(x, y, 2, 2, 5, 3):
        return BLUE
    if box(x, y, 2, 5, 11, 13):
        if frame(x, y, 2, 5, 11, 13):
            return INK
        return GREY if y in (7, 9, 11) and 4 <= x <= 9 else WHITE
    return None


def scroll_bar(x, y):
    if box(x, y, 5, 0, 10, 14):
        if frame(x, y, 5, 0, 10, 14):
            return INK
        if y <= 2 or y >= 12:
            return GREY
        return LIGHT if not box(x, y, 6, 6, 9, 8) else BLUE
    return None


PICTURES = [unknown, arrow(True), arrow(False), class_picture, method, object_picture, constructor, generic,
            menu, scroll_bar]


def strip():
    rows = []
    for y in range(H):
        row = []
        for draw in PICTURES:
            for x in range(W):
                colour = draw(x, y)
                row.append(colour if colour else PURPLE)
        rows.append(row)
    return rows


if __name__ == '__main__':
    with open('resources/bitmaps/1090.bmp', 'wb') as f:
        f.write(bmp(strip()))
