#!/usr/bin/python3
"""Draws the faces of the inspector's value buttons (resources/bitmaps/144.bmp
to 147.bmp, 11 x 10, purple where the button shows through): the builder's
three dots (144), the type list's "T" with an arrow (145), the recent list's
clock (146) and the inspect button's magnifier (147). Run from the
repository's top folder."""
from make_bar_bitmaps import bmp

PURPLE = (128, 0, 128)
INK = (0, 0, 0)
WHITE = (255, 255, 255)
W, H = 11, 10


def builder(x, y):
    return INK if y in (7, 8) and x in (1, 2, 5, 6, 9, 10) and x not in (3, 4, 7, 8) else None


def type_list(x, y):
    if y == 1 and 1 <= x <= 7:
        return INK
    if 2 <= y <= 7 and x == 4:
        return INK
    if y >= 6 and 7 <= x <= 10 and abs(x - 8.5) <= (9 - y) * 1.0:
        return INK
    return None


def recent(x, y):
    r = ((x - 5) ** 2 + (y - 4.5) ** 2) ** 0.5
    if abs(r - 4) < 0.6:
        return INK
    if r < 4:
        if (x == 5 and 2 <= y <= 5) or (y == 5 and 5 <= x <= 7):
            return INK
        return WHITE
    return None


def inspect(x, y):
    r = ((x - 4) ** 2 + (y - 4) ** 2) ** 0.5
    if abs(r - 3) < 0.6:
        return INK
    if r < 3:
        return WHITE
    if x >= 6 and y >= 6 and abs(x - y) <= 1:
        return INK
    return None


def picture(draw):
    return bmp([[draw(x, y) or PURPLE for x in range(W)] for y in range(H)])


if __name__ == '__main__':
    for number, draw in ((144, builder), (145, type_list), (146, recent), (147, inspect)):
        with open('resources/bitmaps/%d.bmp' % number, 'wb') as f:
            f.write(picture(draw))
