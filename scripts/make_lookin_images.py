#!/usr/bin/env python3
"""Draws the look-in and folder-dialog images, each 16 x 15 on the mask
colour (128, 0, 128): a closed folder (136), an open folder (138), a
database (170) and an open database (172, a green mark beside it). Writes
resources/bitmaps/136.bmp ... 172.bmp; run again only to change them."""
import sys

from make_bar_bitmaps import write_images  # each drawing as a 24-bit bitmap

W, H = 16, 15
MASK = (128, 0, 128)
DARK = (64, 64, 0)
YELLOW = (255, 224, 96)
PALE = (255, 255, 192)
GREY = (128, 128, 128)
SILVER = (200, 200, 200)
GREEN = (0, 160, 0)


def closed_folder(x, y):
    if 2 <= y <= 3 and 1 <= x <= 6:
        return DARK if y == 2 or x in (1, 6) else YELLOW
    if 3 <= y <= 12 and 1 <= x <= 14:
        return DARK if y in (3, 12) or x in (1, 14) else YELLOW
    return MASK


def open_folder(x, y):
    if 2 <= y <= 3 and 1 <= x <= 6:
        return DARK if y == 2 or x in (1, 6) else YELLOW
    if 3 <= y <= 12 and 1 <= x <= 12:
        if y in (3, 12) or x == 1:
            return DARK
        if y >= 7 and x >= 3 + (12 - y) // 2:
            return PALE
        return YELLOW
    if 7 <= y <= 12 and x <= 14 and x >= 3 + (12 - y) // 2:
        return DARK if y in (7, 12) or x == 14 else PALE
    return MASK


def database(x, y, active=False):
    if active and 10 <= x <= 14 and 9 <= y <= 13:
        return GREEN
    if 2 <= x <= 11 and 1 <= y <= 13:
        if x in (2, 11) or y in (1, 13):
            return GREY
        if y in (4, 8):
            return GREY
        return SILVER
    return MASK


IMAGES = {
    136: closed_folder,
    138: open_folder,
    170: database,
    172: lambda x, y: database(x, y, True),
}


if __name__ == '__main__':
    write_images(sys.argv[1] if len(sys.argv) > 1 else 'resources/bitmaps', IMAGES, W, H)
