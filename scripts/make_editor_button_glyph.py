#!/usr/bin/python3
"""Draws the glyph of the button that opens a grid memo cell's popup editor
(resources/bitmaps/148.bmp): three black dots, 11 x 10 on the purple
(128, 0, 128) that the bitmap push button treats as transparent. Run from
the repository's top folder."""
from make_bar_bitmaps import bmp

W, H = 11, 10
KEY = (128, 0, 128)
DOT = (0, 0, 0)


def dots():
    rows = [[KEY] * W for _ in range(H)]
    for left in (1, 4, 7):
        for y in (6, 7):
            for x in (left, left + 1):
                rows[y][x] = DOT
    return rows


if __name__ == '__main__':
    with open('resources/bitmaps/148.bmp', 'wb') as f:
        f.write(bmp(dots()))
