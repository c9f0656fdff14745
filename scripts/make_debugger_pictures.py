#!/usr/bin/python3
"""Draws the debugger's pictures that its resource libraries carry beside
the margin marks (make_debugger_marks.py): the bitmaps at their sizes and
colour depths (16 colours, the About picture 256), the cursors of the
debugger's cursor groups and the icons of its windows. Writes
resources/bitmaps/debugger/*.bmp and resources/icons/debugger/*.ico, *.cur;
run from the repository's top folder, again only to change them."""
import os
import struct

from make_debugger_marks import both_marks
from make_icons import cur, ico, picture, vorn_mark

MASK = (128, 0, 128)
# The 16 colours of a 4-bit picture (the standard order of such palettes).
PALETTE16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
             (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
             (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def bmp(width, height, bits, draw):
    """A BMP file of 4 or 8 bits a pixel; draw(x, y) gives an (r, g, b)."""
    rows = [[draw(x, y) for x in range(width)] for y in range(height)]
    palette = list(PALETTE16) if bits == 4 else []
    if bits == 8:
        for row in rows:
            for p in row:
                if p not in palette:
                    palette.append(p)
        palette += [(0, 0, 0)] * (256 - len(palette))
    index = {p: i for i, p in reversed(list(enumerate(palette)))}
    if bits == 4:  # a colour outside the 16 takes the nearest of them
        rows = [[p if p in index else min(palette, key=lambda c: sum((a - b) ** 2 for a, b in zip(c, p)))
                 for p in row] for row in rows]
    stride = ((width * bits + 31) // 32) * 4
    data = b''
    for row in reversed(rows):
        line = bytearray(stride)
        for x, p in enumerate(row):
            i = index[p]
            if bits == 8:
                line[x] = i
            else:
                line[x // 2] |= i << (4 if x % 2 == 0 else 0)
        data += bytes(line)
    colours = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in palette)
    head = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, len(data), 0, 0, len(palette), 0)
    offset = 14 + len(head) + len(colours)
    return b'BM' + struct.pack('<IHHI', offset + len(data), 0, 0, offset) + head + colours + data


def cells(size, count_colour):
    """A strip of framed square cells of `size`, each with its own colour."""
    def draw(x, y):
        cell, cx = divmod(x, size)
        if cx == 0 or cx == size - 1 or y == 0 or y == size - 1:
            return MASK
        if cx == 1 or cx == size - 2 or y == 1 or y == size - 2:
            return (0, 0, 0)
        return PALETTE16[1 + cell % count_colour]
    return draw


def about(x, y):
    # The About picture: the arrow over the breakpoint disc, eight times
    # the margin marks' size, on the transparent colour.
    return both_marks((x - 76) // 8, (y - 16) // 8) if 76 <= x < 204 and 16 <= y < 144 else MASK


def frame(x, y, w, h):
    return (0, 0, 0) if x in (0, w - 1) or y in (0, h - 1) else (192, 192, 192)


BITMAPS = {
    400: (1056, 15, 4, cells(15, 14)),
    501: (352, 16, 4, cells(16, 14)),
    1002: (46, 23, 4, lambda x, y: both_marks(x // 2 - 4, y) if 8 <= x < 40 and y < 16 else MASK),
    1003: (280, 160, 8, about),
    1090: (255, 16, 4, cells(15, 14)),
    2001: (15, 15, 4, cells(15, 14)),
    2002: (115, 15, 4, cells(15, 14)),
    26567: (70, 39, 4, lambda x, y: frame(x, y, 70, 39)),
    30994: (12, 10, 4, lambda x, y: frame(x, y, 12, 10)),
    30995: (39, 13, 4, lambda x, y: frame(x, y, 39, 13)),
    30996: (33, 11, 4, lambda x, y: frame(x, y, 33, 11)),
}


def pointer(kind):
    # A black arrow edged in white with a mark of its kind below right.
    def draw(x, y, size):
        s = 32 / size
        x, y = x * s, y * s
        if y <= 15 and x <= y * 0.7:
            return 0xFFFFFFFF if x < s or x + s > y * 0.7 or y > 15 - s else 0xFF000000
        if 16 <= x <= 28 and 16 <= y <= 28 and (int(x) + int(y) + kind) % (kind % 4 + 2) == 0:
            return 0xFF000000 if kind % 2 else 0xFFC00000
        return None
    return draw


def window_icon(colour):
    def draw(x, y, size):
        if x in (0, size - 1) or y in (0, size - 1):
            return 0xFF000000
        if y < size // 4:
            return 0xFF000080
        return colour if (x + y) % 4 else 0xFFFFFFFF
    return draw


CURSORS = [201, 30977] + list(range(30979, 30989))
ICONS = {2001: vorn_mark, 2002: window_icon(0xFF00C000), 2003: window_icon(0xFFC00000),
         2004: window_icon(0xFF0000C0), 2005: window_icon(0xFFC0C000)}

if __name__ == '__main__':
    for number, (w, h, bits, draw) in BITMAPS.items():
        with open(f'resources/bitmaps/debugger/{number}.bmp', 'wb') as f:
            f.write(bmp(w, h, bits, draw))
    os.makedirs('resources/icons/debugger', exist_ok=True)
    for i, number in enumerate(CURSORS):
        sizes = [32, 16] if number != CURSORS[-1] else [32]  # 23 images in all
        with open(f'resources/icons/debugger/{number}.cur', 'wb') as f:
            f.write(cur([picture(s, pointer(i)) for s in sizes], (0, 0)))
    for number, draw in ICONS.items():
        with open(f'resources/icons/debugger/{number}.ico', 'wb') as f:
            f.write(ico([picture(32, draw)]))
