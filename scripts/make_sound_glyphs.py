#!/usr/bin/python3
"""Draws the Sound control's button pictures (resources/bitmaps/680.bmp to
682.bmp), 20 x 16 on the purple (128, 0, 128) that the bitmap push button
treats as transparent: 680 play (a green triangle pointing right), 681 play
while pressed (the same, one pixel lower and darker), 682 stop (a square).
Run from the repository's top folder."""
from make_bar_bitmaps import bmp

W, H = 20, 16
KEY = (128, 0, 128)
EDGE = (0, 0, 0)


def play(dy, fill):
    rows = [[KEY] * W for _ in range(H)]
    for y in range(2, 14):
        yy = y + dy
        if yy >= H:
            continue
        reach = 6 - abs(y - 7.5) + 0.5  # half the triangle's height left at this row
        for x in range(6, 6 + int(reach * 2) + 1):
            edge = x == 6 or x == 6 + int(reach * 2) or y in (2, 13)
            rows[yy][x] = EDGE if edge else fill
    return rows


def stop():
    rows = [[KEY] * W for _ in range(H)]
    for y in range(3, 13):
        for x in range(5, 15):
            edge = x in (5, 14) or y in (3, 12)
            rows[y][x] = EDGE if edge else (160, 0, 0)
    return rows


if __name__ == '__main__':
    for number, rows in ((680, play(0, (0, 176, 0))), (681, play(1, (0, 120, 0))), (682, stop())):
        with open('resources/bitmaps/%d.bmp' % number, 'wb') as f:
            f.write(bmp(rows))
