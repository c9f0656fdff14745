#!/usr/bin/python3
"""Draws the icons of the data components' companions on the design
surfaces (resources/bitmaps/1070.bmp to 1074.bmp, 28 x 28 on the
companion's grey): 1070 a Query (a table with a magnifier), 1071 a
Database (a cylinder), 1072 a Session (a key), 1073 a StoredProc (a
cylinder with a gear tooth row), 1074 a data module (two stacked tables).
Run from the repository's top folder."""
from make_bar_bitmaps import BLUE, GREEN, INK, RED, WHITE, YELLOW, write_images

GREY = (192, 192, 192)
SIZE = 28


def box(x, y, a, b, c, d):
    return a <= x <= c and b <= y <= d


def table(x, y, a, b, c, d, head=BLUE):
    """A small grid: a coloured header row, white cells, black rules."""
    if not box(x, y, a, b, c, d):
        return None
    if x in (a, c) or y in (b, d):
        return INK
    if y <= b + 3:
        return head
    if (y - b) % 4 == 3 or (x - a) % 6 == 5:
        return INK
    return WHITE


def cylinder(x, y, colour):
    # An upright drum: ellipse caps at y 5 and 22, sides at x 5 and 22.
    cx, rx, ry = 13.5, 8.5, 3.0
    def inside(cy):
        return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0
    top = inside(6)
    if top:
        edge = ((x - cx) / rx) ** 2 + ((y - 6) / ry) ** 2 > 0.55
        return INK if edge else WHITE
    if 5 <= x <= 22 and 6 <= y <= 22 or inside(22):
        if x in (5, 22) or (inside(22) and not inside(21)):
            return INK
        return colour
    return None


def query(x, y):
    lens = (x - 20) ** 2 + (y - 19) ** 2
    if 9 <= lens <= 20:
        return INK
    if lens < 9:
        return WHITE
    if 23 <= x <= 26 and 22 <= y <= 26 and abs((x - 23) - (y - 22)) <= 1:
        return INK
    return table(x, y, 2, 4, 19, 19)


def database(x, y):
    return cylinder(x, y, YELLOW)


def session(x, y):
    ring = (x - 9) ** 2 + (y - 10) ** 2
    if 16 <= ring <= 36:
        return INK if ring >= 30 or ring <= 18 else GREEN
    if 14 <= x <= 25 and 9 <= y <= 11:
        return INK if y != 10 else GREEN
    if x in (20, 23) and 12 <= y <= 15:
        return INK
    return None


def stored_proc(x, y):
    if 17 <= x <= 26 and 16 <= y <= 25:
        ring = (x - 21.5) ** 2 + (y - 20.5) ** 2
        if ring <= 4:
            return WHITE
        if ring <= 14 or (ring <= 22 and (x + y) % 3 == 0):
            return RED
    return cylinder(x, y, YELLOW)


def data_module(x, y):
    return table(x, y, 9, 11, 25, 25, GREEN) or table(x, y, 2, 2, 18, 16)


def with_grey(draw):
    return lambda x, y: draw(x, y) or GREY


if __name__ == '__main__':
    write_images('resources/bitmaps', {
        1070: with_grey(query),
        1071: with_grey(database),
        1072: with_grey(session),
        1073: with_grey(stored_proc),
        1074: with_grey(data_module),
    }, SIZE, SIZE)
