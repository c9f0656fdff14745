#!/usr/bin/env python3
"""Draws the form expert's layout and paging pictures: a small form in
each layout (203 columnar: labels beside their fields a row each, 204 a
grid, 202 rows: the fields side by side under their labels, 205 the
fourth layout) and the paging choices (230 several pages behind tabs, 231
one page with a scroll bar, 232 a grid, which has no pages), and the
report expert's (272 a report in columns, 276 a report of records laid out
as forms, 280 a report that prints its fields, 284 one of summaries only).
Writes
resources/bitmaps/NNN.bmp; run again only to change them."""
from make_bar_bitmaps import bmp

FACE = (192, 192, 192)
WHITE = (255, 255, 255)
DARK = (64, 64, 64)
NAVY = (0, 0, 128)
LABEL = (96, 96, 96)
PALE = (224, 224, 224)


def canvas(w, h):
    rows = [[FACE] * w for _ in range(h)]
    for x in range(w):
        rows[0][x] = rows[h - 1][x] = DARK
    for y in range(h):
        rows[y][0] = rows[y][w - 1] = DARK
    return rows


def box(rows, x0, y0, x1, y1, fill, edge=DARK):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            rows[y][x] = edge if y in (y0, y1) or x in (x0, x1) else fill


def bar(rows, x0, y0, x1, y1, color):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            rows[y][x] = color


def title(rows):
    bar(rows, 6, 5, 60, 9, NAVY)


def columnar():
    rows = canvas(112, 84)
    title(rows)
    for i in range(5):
        y = 18 + i * 12
        bar(rows, 6, y + 2, 30, y + 4, LABEL)
        box(rows, 36, y, 100, y + 7, WHITE)
    return rows


def grid():
    rows = canvas(112, 84)
    box(rows, 6, 6, 105, 77, WHITE)
    for y in range(6, 78, 10):
        bar(rows, 6, y, 105, y, DARK)
    for x in (30, 55, 80):
        bar(rows, x, 6, x, 77, DARK)
    bar(rows, 7, 7, 104, 15, PALE)
    return rows


def row_layout():
    rows = canvas(112, 84)
    title(rows)
    for line in range(2):
        for i in range(3):
            x = 6 + i * 34
            y = 20 + line * 26
            bar(rows, x, y, x + 20, y + 2, LABEL)
            box(rows, x, y + 6, x + 30, y + 13, WHITE)
    return rows


def fourth():
    rows = canvas(112, 84)
    title(rows)
    for i in range(3):
        y = 18 + i * 20
        bar(rows, 6, y + 2, 30, y + 4, LABEL)
        box(rows, 36, y, 100, y + 14, WHITE)
    return rows


def pages():
    rows = canvas(112, 56)
    for i in range(3):
        box(rows, 6 + i * 22, 5, 26 + i * 22, 13, FACE if i else WHITE)
    box(rows, 6, 13, 105, 49, WHITE)
    for i in range(3):
        bar(rows, 12, 20 + i * 9, 90, 23 + i * 9, LABEL)
    return rows


def one_page():
    rows = canvas(112, 56)
    box(rows, 6, 5, 105, 49, WHITE)
    box(rows, 96, 5, 105, 49, PALE)
    bar(rows, 98, 14, 103, 24, DARK)
    for i in range(4):
        bar(rows, 12, 10 + i * 9, 86, 13 + i * 9, LABEL)
    return rows


def no_pages():
    rows = canvas(112, 56)
    box(rows, 6, 5, 105, 49, PALE, LABEL)
    for y in range(5, 50, 9):
        bar(rows, 6, y, 105, y, LABEL)
    return rows


def report_page():
    rows = canvas(112, 84)
    box(rows, 10, 4, 101, 79, WHITE)
    bar(rows, 16, 8, 60, 11, NAVY)
    return rows


def report_columns():
    rows = report_page()
    for x in (16, 44, 72):
        bar(rows, x, 18, x + 20, 20, DARK)
        for y in range(26, 74, 8):
            bar(rows, x, y, x + 22, y + 2, LABEL)
    return rows


def report_forms():
    rows = report_page()
    for block in range(3):
        top = 18 + block * 20
        for line in range(3):
            y = top + line * 5
            bar(rows, 16, y, 34, y + 2, DARK)
            bar(rows, 40, y, 90, y + 2, LABEL)
    return rows


def report_fields():
    rows = report_page()
    bar(rows, 16, 18, 60, 21, DARK)
    for y in range(26, 60, 6):
        bar(rows, 22, y, 94, y + 2, LABEL)
    bar(rows, 60, 66, 94, 69, DARK)
    return rows


def report_summaries():
    rows = report_page()
    for block in range(3):
        y = 18 + block * 18
        bar(rows, 16, y, 60, y + 3, DARK)
        bar(rows, 60, y + 8, 94, y + 11, NAVY)
    return rows


PICTURES = {272: report_columns, 276: report_forms, 280: report_fields, 284: report_summaries, 203: columnar, 204: grid, 202: row_layout, 205: fourth, 230: pages, 231: one_page, 232: no_pages}

if __name__ == '__main__':
    for number, draw in PICTURES.items():
        with open('resources/bitmaps/%d.bmp' % number, 'wb') as f:
            f.write(bmp(draw()))
