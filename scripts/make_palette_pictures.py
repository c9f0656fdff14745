#!/usr/bin/python3
"""Draws the designers' palette pictures: resources/bitmaps/400.bmp holds
one 16 x 15 cell per control kind, the kind's cell at x = kind x 16 (the
Pointer is kind 0); 430.bmp the large pictures of the tool bar setting
LargeButtons, the same drawings in 24 x 23 cells at x = kind x 24. Purple
where the button shows through; kinds without a picture stay purple. Run
from the repository's top folder."""
from make_bar_bitmaps import bmp

PURPLE = (128, 0, 128)
INK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
LIGHT = (192, 192, 192)
BLUE = (30, 74, 156)
YELLOW = (230, 190, 60)
GREEN = (40, 150, 60)
RED = (190, 40, 40)
W, H = 16, 15
KINDS = 71


def box(x, y, a, b, c, d):
    return a <= x <= c and b <= y <= d


def frame(x, y, a, b, c, d):
    return box(x, y, a, b, c, d) and not box(x, y, a + 1, b + 1, c - 1, d - 1)


def field(x, y, a, b, c, d):
    """A sunken white box."""
    if frame(x, y, a, b, c, d):
        return GREY if x == a or y == b else WHITE if x == c or y == d else None
    if box(x, y, a + 1, b + 1, c - 1, d - 1):
        return WHITE
    return None


def letters(x, y, rows, left, top, colour=INK):
    if top <= y < top + len(rows) and left <= x < left + len(rows[0]):
        return colour if rows[y - top][x - left] == '#' else None
    return None


A_ROWS = ["..#..", ".#.#.", "#...#", "#####", "#...#", "#...#"]
T_ROWS = ["#####", "..#..", "..#..", "..#..", "..#..", "..#.."]


def pointer(x, y):
    # An arrow, its tip at the top left.
    if y <= 10 and 3 <= x <= 3 + y and (x - 3 <= y - 0) and not (y >= 8 and x > 3 + (10 - y) * 2):
        return INK if x == 3 or x == 3 + y or y == 10 else WHITE
    if 7 <= y <= 13 and 6 + (y - 7) // 2 <= x <= 7 + (y - 7) // 2:
        return INK
    return None


def text_label(x, y):
    return letters(x, y, A_ROWS, 5, 4, BLUE)


def text_control(x, y):
    return letters(x, y, T_ROWS, 2, 4) or letters(x, y, A_ROWS, 9, 4, BLUE)


def rectangle(x, y):
    if frame(x, y, 1, 2, 14, 12):
        return INK
    return None


def line(x, y):
    return INK if abs((x - 1) * 11 - (y - 2) * 13) <= 8 and box(x, y, 1, 2, 14, 13) else None


def push_button(x, y):
    if not box(x, y, 0, 3, 15, 11):
        return None
    if x == 15 or y == 11:
        return INK
    if x == 0 or y == 3:
        return WHITE
    if x == 14 or y == 10:
        return GREY
    return letters(x, y, ["##.#.#", "##.##.", "##.#.#"], 5, 6) or LIGHT


def entry_field(x, y):
    if box(x, y, 3, 5, 3, 9):
        return INK
    return field(x, y, 0, 3, 15, 11)


def scroll_bar(horizontal):
    def draw(x, y):
        u, v = (x, y) if horizontal else (y, x)
        if not box(u, v, 0, 4, 15 if horizontal else 14, 10):
            return None
        end = 15 if horizontal else 14
        if u <= 3 or u >= end - 3:
            arrow = abs(v - 7) <= (u - 1 if u <= 3 else end - 1 - u)
            return INK if arrow else LIGHT
        return GREY if 6 <= u <= 8 else WHITE
    return draw


def ole(x, y):
    return letters(x, y, ["###.#..###", "#.#.#..#..", "#.#.#..##.", "#.#.#..#..", "###.##.###"], 3, 5, BLUE)


def list_box(x, y):
    base = field(x, y, 1, 0, 14, 14)
    if base == WHITE and y in (3, 6, 9, 12) and 3 <= x <= 11:
        return BLUE if y == 6 else INK
    return base


def combo_box(x, y):
    if box(x, y, 10, 4, 14, 10):
        return INK if 6 <= y <= 8 and abs(x - 12) <= 8 - y else LIGHT
    return field(x, y, 0, 3, 15, 11)


def radio(x, y):
    d = (x - 7.5) ** 2 + (y - 7) ** 2
    if d <= 4:
        return INK
    if d <= 25:
        return GREY if d > 16 else WHITE
    return None


def check_box(x, y):
    if box(x, y, 3, 3, 12, 12) and (y == 13 - x + 2 - 3 or (x <= 7 and y == x + 3)) and box(x, y, 4, 4, 11, 11):
        return INK
    return field(x, y, 2, 2, 13, 13)


def spin_box(x, y):
    if box(x, y, 11, 3, 15, 11):
        up, down = 5 - abs(x - 13) <= y <= 6, 8 <= y <= 9 + abs(13 - x) * -1 + 2
        return INK if (y == 5 and abs(x - 13) <= 1) or (y == 9 and abs(x - 13) <= 1) or (y in (4, 10) and x == 13) else LIGHT
    return field(x, y, 0, 3, 11, 11)


def editor(x, y):
    base = field(x, y, 0, 0, 15, 14)
    if base == WHITE and y in (3, 5, 7, 9, 11) and 2 <= x <= (12 if y != 11 else 8):
        return INK
    return base


def image(x, y):
    if frame(x, y, 0, 1, 15, 13):
        return INK
    if box(x, y, 1, 2, 14, 12):
        if (x - 11) ** 2 + (y - 5) ** 2 <= 3:
            return YELLOW
        if y >= 12 - (x % 7) and y >= 7:
            return GREEN
        return (160, 200, 240)
    return None


def grid(x, y):
    if not box(x, y, 0, 1, 15, 13):
        return None
    if x in (0, 5, 10, 15) or y in (1, 5, 9, 13):
        return INK
    return LIGHT if y < 5 else WHITE


def shape(x, y):
    d = ((x - 7.5) / 7.5) ** 2 + ((y - 7) / 6) ** 2
    if d <= 1:
        return INK if d > 0.7 else YELLOW
    return None


def tab_box(x, y):
    if box(x, y, 0, 8, 15, 13):
        return INK if y in (8, 13) or x in (0, 15) else LIGHT
    if box(x, y, 1, 4, 7, 8) or box(x, y, 8, 5, 14, 8):
        edge = y in (4,) or x in (1, 7) if x <= 7 else y == 5 or x in (8, 14)
        return INK if edge else (WHITE if x <= 7 else LIGHT)
    return None


def paint_box(x, y):
    if frame(x, y, 0, 1, 15, 13):
        return INK
    if box(x, y, 1, 2, 14, 12):
        return RED if abs(x - y) <= 1 and 3 <= x <= 12 else WHITE
    return None


def slider(x, y):
    if y == 7 and 1 <= x <= 14:
        return GREY
    if box(x, y, 6, 3, 9, 11):
        return INK if x in (6, 9) or y in (3, 11) else LIGHT
    if y == 13 and x % 3 == 1:
        return INK
    return None


def progress(x, y):
    if frame(x, y, 0, 4, 15, 10):
        return GREY
    if box(x, y, 2, 6, 10, 8) and x % 3 != 1:
        return BLUE
    return None


def note_book(x, y):
    if box(x, y, 0, 4, 15, 14):
        return INK if y in (4, 14) or x in (0, 15) else WHITE
    if box(x, y, 1, 0, 5, 4):
        return INK if y == 0 or x in (1, 5) else YELLOW
    if box(x, y, 6, 1, 10, 4):
        return INK if y == 1 or x in (6, 10) else GREEN
    return None


def container(x, y):
    if frame(x, y, 0, 1, 15, 13):
        return INK if (x + y) % 2 == 0 else None
    if box(x, y, 4, 5, 11, 9):
        return GREY
    return None


def tree_view(x, y):
    if x == 3 and 2 <= y <= 12:
        return GREY
    if y in (6, 12) and 3 <= x <= 6:
        return GREY
    if box(x, y, 1, 0, 5, 3) or box(x, y, 7, 5, 11, 7) or box(x, y, 7, 11, 11, 13):
        return BLUE
    return None


def browse(x, y):
    g = grid(x, y)
    if g == WHITE and box(x, y, 1, 6, 4, 8):
        return BLUE
    return g


def cylinder(colour, mark=None):
    def draw(x, y):
        if not box(x, y, 2, 1, 13, 13):
            return None
        top = ((x - 7.5) / 5.5) ** 2 + ((y - 3) / 2) ** 2
        bottom = ((x - 7.5) / 5.5) ** 2 + ((y - 11) / 2) ** 2
        if top <= 1:
            return INK if top > 0.6 else LIGHT
        if 3 <= y <= 11 or bottom <= 1:
            if x in (2, 13) or (bottom <= 1 and bottom > 0.6 and y > 11):
                return INK
            if mark and mark(x, y):
                return WHITE
            return colour
        return None
    return draw


def session(x, y):
    d = (x - 7.5) ** 2 + (y - 7) ** 2
    if d <= 36:
        if d > 25:
            return INK
        return WHITE if (abs(x - 7.5) < 1 and y <= 7) or (y == 7 and 7 <= x <= 11) else GREEN
    return None


def stored_proc(x, y):
    return letters(x, y, ["###", "#..", "###", "..#", "###"], 6, 5, WHITE) or cylinder(RED)(x, y)


def data_mod_ref(x, y):
    if box(x, y, 9, 7, 15, 14):
        return INK if x in (9, 15) or y in (7, 14) else YELLOW
    return cylinder(BLUE)(x, y) if x <= 12 else None


def stream_frame(x, y):
    if frame(x, y, 0, 0, 15, 14):
        return BLUE
    if box(x, y, 3, 2, 12, 12) and y % 3 == 2:
        return INK
    return None


def group(x, y):
    if y in (2, 12) and 1 <= x <= 14:
        return INK
    if box(x, y, 3, 5, 12, 9) and y % 2 == 1:
        return GREY
    return None


def active_x(x, y):
    if frame(x, y, 1, 1, 14, 13):
        return INK
    return letters(x, y, ["#.#", ".#.", "#.#"], 6, 5, RED)


def report_viewer(x, y):
    if frame(x, y, 1, 0, 14, 14):
        return INK
    if box(x, y, 2, 1, 13, 13):
        return BLUE if y == 3 and 4 <= x <= 11 else INK if y in (6, 8, 10) and 4 <= x <= 11 else WHITE
    return None


def sound(x, y):
    if box(x, y, 2, 5, 5, 9):
        return INK
    if 5 <= x <= 9 and abs(y - 7) <= x - 3:
        return INK
    if x in (11, 13) and abs(y - 7) <= (x - 9):
        return GREY
    return None


PICTURES = {
    0: pointer, 1: text_label, 2: rectangle, 3: line, 4: text_control, 5: push_button, 6: entry_field,
    7: scroll_bar(True), 8: ole, 9: scroll_bar(False), 10: list_box, 11: combo_box, 12: radio, 13: check_box,
    14: spin_box, 15: editor, 16: image, 17: browse, 18: shape, 19: tab_box, 20: paint_box, 21: slider,
    22: progress, 23: note_book, 24: container, 26: tree_view, 34: active_x, 35: group,
    48: cylinder(YELLOW), 49: cylinder(BLUE), 50: session, 51: stored_proc, 54: data_mod_ref, 56: stream_frame,
    58: grid, 59: report_viewer, 70: sound,
}


def strip(width, height):
    """Every kind's cell of width x height, the drawing scaled to it."""
    rows = []
    for y in range(height):
        row = []
        for kind in range(KINDS):
            draw = PICTURES.get(kind)
            for x in range(width):
                colour = draw(x * W // width, y * H // height) if draw else None
                row.append(colour if colour else PURPLE)
        rows.append(row)
    return rows


if __name__ == '__main__':
    for number, (width, height) in ((400, (W, H)), (430, (24, 23))):
        with open('resources/bitmaps/%d.bmp' % number, 'wb') as f:
            f.write(bmp(strip(width, height)))
