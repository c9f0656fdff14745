#!/usr/bin/python3
"""Draws the memo state glyphs of the entry fields (resources/bitmaps/502.bmp):
eight 19 x 15 glyphs, row r at (1, 16 r + 1), each with its mask 20 pixels
to the right (black where the glyph is drawn, white where the field shows
through). Rows: 0-4 a filled memo of the field's kinds (text, formatted
text, picture, object, binary), 5 another kind, 6 and 7 blank memos. Run
from the repository's top folder."""
from make_bar_bitmaps import bmp

W, H = 19, 15
WHITE, BLACK = (255, 255, 255), (0, 0, 0)
PAPER, EDGE, INK = (255, 255, 240), (64, 64, 64), (0, 0, 160)


def page(x, y):
    """The sheet: an outline with a folded corner."""
    if x < 3 or x > 15 or y > 13:
        return None
    if x + (13 - y) > 27 and y < 4:  # the cut corner
        return None
    border = x in (3, 15) or y in (0, 13) or x - y == 12
    return EDGE if border else PAPER


def text_lines(x, y, colour):
    return colour if 5 <= x <= 13 and y in (4, 6, 8, 10) else None


def mark(row, x, y):
    if row == 0:
        return text_lines(x, y, INK)
    if row == 1:
        return text_lines(x, y, (160, 0, 0)) if (x + y) % 3 else None
    if row == 2:  # a small landscape
        return (0, 128, 0) if y >= 12 - abs(x - 9) // 2 and 5 <= x <= 13 and y <= 11 else None
    if row == 3:  # a framed object
        return (128, 0, 128) if 5 <= x <= 13 and 4 <= y <= 10 and (x in (5, 13) or y in (4, 10)) else None
    if row == 4:  # binary dots
        return EDGE if 5 <= x <= 13 and 4 <= y <= 10 and x % 2 and y % 2 == 0 else None
    if row == 5:  # a question of kind
        return INK if (x, y) in {(8, 4), (9, 4), (10, 4), (11, 5), (10, 6), (9, 7), (9, 8), (9, 10)} else None
    return None  # 6 and 7: blank


def glyph(row):
    pixels = [[None] * W for _ in range(H)]
    for y in range(H):
        for x in range(W):
            colour = page(x, y)
            if colour is not None:
                if row == 6 and colour == PAPER:
                    colour = (224, 224, 224)
                pixels[y][x] = mark(row, x, y) or colour
    return pixels


def sheet():
    rows = [[WHITE] * 40 for _ in range(16 * 8 + 1)]
    for r in range(8):
        g = glyph(r)
        for y in range(H):
            for x in range(W):
                rows[16 * r + 1 + y][1 + x] = g[y][x] or BLACK
                rows[16 * r + 1 + y][21 + x] = BLACK if g[y][x] else WHITE
    return rows


if __name__ == '__main__':
    with open('resources/bitmaps/502.bmp', 'wb') as f:
        f.write(bmp(sheet()))
