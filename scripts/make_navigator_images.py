#!/usr/bin/python3
"""Draws the navigator's pictures on the mask colour (128, 0, 128): the
small image strip (501: 22 images of 16 x 16 side by side), the large one
(500: 22 images of 40 x 33 one below the other) and the focused browse
button (139: the closed folder of 136 in a dotted frame). The images are,
by index: 0 table, 1 query, 2 form, 3 report, 4 label, 5 program, 6
image, 7 sound, 8 project, 9 form class, 10 report class, 11 menu, 12
popup menu, 13 class source, 14 text, 15 program file, 16 file with a
program, 17 other file, 18 server table, 19 data module, 20 data module
class, 21 all files. Run from the repository's top folder."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_bar_bitmaps import bmp  # noqa: E402
from make_lookin_images import closed_folder  # noqa: E402

MASK = (128, 0, 128)
INK = (0, 0, 0)
PAPER = (255, 255, 255)
GREY = (128, 128, 128)
SILVER = (200, 200, 200)

# index: (emblem, colour); the emblem is drawn on a page in the colour.
IMAGES = [
    ('grid', (0, 128, 128)),     # 0 table
    ('lines', (128, 0, 128)),    # 1 query
    ('window', (0, 64, 192)),    # 2 form
    ('bars', (192, 96, 0)),      # 3 report
    ('label', (192, 160, 0)),    # 4 label
    ('lines', (0, 128, 0)),      # 5 program
    ('hill', (0, 160, 224)),     # 6 image
    ('wave', (160, 0, 160)),     # 7 sound
    ('boxes', (96, 64, 0)),      # 8 project
    ('window', (0, 160, 160)),   # 9 form class
    ('bars', (160, 64, 64)),     # 10 report class
    ('bar', (64, 64, 160)),      # 11 menu
    ('drop', (64, 64, 160)),     # 12 popup menu
    ('brace', (128, 64, 0)),     # 13 class source
    ('lines', (96, 96, 96)),     # 14 text
    ('gear', (160, 0, 0)),       # 15 program file
    ('dot', (0, 96, 160)),       # 16 a file with a program
    ('blank', (128, 128, 128)),  # 17 other file
    ('grid', (192, 0, 0)),       # 18 server table
    ('boxes', (0, 96, 96)),      # 19 data module
    ('boxes', (96, 0, 96)),      # 20 data module class
    ('stack', (0, 64, 128)),     # 21 all files
]


def emblem(kind, colour, u, v):
    """The emblem's colour at (u, v) in 0..1 of the page's inner area, or None."""
    if kind == 'grid':
        return colour if (u * 4) % 1 < 0.25 or (v * 4) % 1 < 0.25 else None
    if kind == 'lines':
        return colour if (v * 5) % 1 < 0.35 and u < (0.9 if int(v * 5) % 2 else 0.6) else None
    if kind == 'window':
        return colour if v < 0.25 or u < 0.1 or u > 0.9 or v > 0.9 else None
    if kind == 'bars':
        return colour if v > 0.3 and ((u * 3) % 1 < 0.6 and v > 0.9 - (int(u * 3) + 1) * 0.2) else None
    if kind == 'label':
        return colour if 0.2 < v < 0.8 else None
    if kind == 'hill':
        return colour if v > 0.85 - 0.6 * (1 - abs(u - 0.5) * 2) else None
    if kind == 'wave':
        return colour if abs(v - 0.5 - 0.3 * ((u * 4) % 2 - 1) * (1 if int(u * 2) % 2 else -1)) < 0.15 else None
    if kind == 'boxes':
        return colour if ((u < 0.45) != (v < 0.45)) else None
    if kind == 'bar':
        return colour if v < 0.3 else None
    if kind == 'drop':
        return colour if u > 0.3 and v > 0.2 else None
    if kind == 'brace':
        return colour if (u < 0.25 or u > 0.75) and (v * 3) % 1 < 0.7 else None
    if kind == 'gear':
        return colour if (u - 0.5) ** 2 + (v - 0.5) ** 2 < 0.16 else None
    if kind == 'dot':
        return colour if (u - 0.5) ** 2 + (v - 0.5) ** 2 < 0.06 else None
    if kind == 'stack':
        return colour if (v * 3) % 1 < 0.5 else None
    return None


def draw(index, width, height):
    """One image: a page with a folded corner and the type's emblem."""
    kind, colour = IMAGES[index]
    left, right = width // 8, width - 1 - width // 8
    top, bottom = 0, height - 1
    fold = max(3, width // 5)
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            if not (left <= x <= right and top <= y <= bottom):
                row.append(MASK)
                continue
            if x > right - fold + (y - top):
                row.append(MASK)  # cut corner
                continue
            if x == left or x == right or y == top or y == bottom or x == right - fold + (y - top):
                row.append(GREY if kind != 'blank' else INK)
                continue
            inner_l, inner_r = left + 2, right - 2
            inner_t, inner_b = top + 2 + fold // 2, bottom - 2
            if inner_l <= x <= inner_r and inner_t <= y <= inner_b:
                u = (x - inner_l) / max(1, inner_r - inner_l)
                v = (y - inner_t) / max(1, inner_b - inner_t)
                mark = emblem(kind, colour, u, v)
                if mark:
                    row.append(mark)
                    continue
            row.append(PAPER)
        rows.append(row)
    return rows


def main(folder):
    count = len(IMAGES)
    small = [[None] * (16 * count) for _ in range(16)]
    for i in range(count):
        picture = draw(i, 16, 16)
        for y in range(16):
            for x in range(16):
                small[y][16 * i + x] = picture[y][x]
    large = []
    for i in range(count):
        large.extend(draw(i, 40, 33))
    focused = [[INK if (x in (0, 15) or y in (0, 14)) and (x + y) % 2 == 0 else closed_folder(x, y)
                for x in range(16)] for y in range(15)]
    for number, rows in ((501, small), (500, large), (139, focused)):
        with open(os.path.join(folder, '%d.bmp' % number), 'wb') as f:
            f.write(bmp(rows))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'resources/bitmaps')
