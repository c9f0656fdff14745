#!/usr/bin/python3
"""Draws the faces of the inspector's value buttons (resources/bitmaps/144.bmp
to 147.bmp, 11 x 10, purple where the button shows through): the builder's
three dots (144), the type list's "T" with an arrow (145), the recent list's
clock (146) and the inspect button's magnifier (147); and the marks of the
event link dialog's events (663 to 665, 12 x 12): braces for a linked code
block, a green "M" for a linked method, a red "?" for a routine the form's
class does not hold. Run from the repository's top folder."""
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


def picture(draw, w=W, h=H):
    return bmp([[draw(x, y) or PURPLE for x in range(w)] for y in range(h)])


BLUE = (0, 0, 160)
GREEN = (0, 128, 0)
RED = (192, 0, 0)


def codeblock(x, y):
    # "{" at the left, "}" at the right
    left = {1: 3, 2: 2, 3: 2, 4: 2, 5: 1, 6: 2, 7: 2, 8: 2, 9: 3}
    if y in left and (x == left[y] or x == 11 - left[y]):
        return BLUE
    if y in (1, 9) and x in (4, 7):
        return BLUE
    return None


def method(x, y):
    if 2 <= y <= 9 and x in (2, 9):
        return GREEN
    if (y == 3 and x in (3, 8)) or (y == 4 and x in (4, 7)) or (y == 5 and x in (5, 6)):
        return GREEN
    return None


def outside(x, y):
    if y == 1 and 4 <= x <= 7:
        return RED
    if y in (2, 3) and x in (3, 8):
        return RED
    if (y == 4 and x == 7) or (y == 5 and x == 6) or (y in (6, 7) and x == 5):
        return RED
    if y == 9 and x == 5:
        return RED
    return None


if __name__ == '__main__':
    for number, draw in ((144, builder), (145, type_list), (146, recent), (147, inspect)):
        with open('resources/bitmaps/%d.bmp' % number, 'wb') as f:
            f.write(picture(draw))
    for number, draw in ((663, codeblock), (664, method), (665, outside)):
        with open('resources/bitmaps/%d.bmp' % number, 'wb') as f:
            f.write(picture(draw, 12, 12))
