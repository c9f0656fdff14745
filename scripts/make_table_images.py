#!/usr/bin/env python3
"""Draws the file dialog's table-list image (bitmap 611): one 14 x 12 image
of a table (a dark frame, a blue title row and grey grid lines on white)
on the mask colour (128, 0, 128). Writes resources/bitmaps/611.bmp; run
again only to change the picture."""
import sys

from make_bar_bitmaps import bmp  # the 24-bit bitmap writer of the bars' strips

W, H = 14, 12
MASK = (128, 0, 128)


def pixel(x, y):
    if x == 0 or y == 0 or x >= 13 or y >= 11:
        return MASK if x >= 13 or y >= 11 else (64, 64, 64)
    if x == 12 or y == 10:
        return (64, 64, 64)
    if y <= 2:
        return (0, 0, 160)
    if y in (5, 8) or x in (4, 8):
        return (160, 160, 160)
    return (255, 255, 255)


def main(path):
    rows = [[pixel(x, y) for x in range(W)] for y in range(H)]
    with open(path, 'wb') as f:
        f.write(bmp(rows))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'resources/bitmaps/611.bmp')
