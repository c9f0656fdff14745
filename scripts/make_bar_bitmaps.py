#!/usr/bin/python3
"""Draws the tool bars' button pictures (resources/bitmaps/*.bmp): one strip
per bitmap resource, one picture per button in the bar's order, small
(16 x 15) and large (24 x 23, resource number + 30), light grey where the
bar shows through. Run from the repository's top folder. The button lists
are the tool bars' (app/tool_bars.cpp) without separators; a test checks
that every strip holds one picture per button. The debugger's tool bar
strip goes to resources/bitmaps/debugger/."""
import os
import struct

GREY = (192, 192, 192)

# Bitmap resource -> the commands of its buttons, in order.
STRIPS = {
    1000: [2016, 2015, 2301],
    1001: [2016, 2015, 2030, 57635, 57634, 57637, 2091, 2301],
    1002: [2016, 2015, 2452, 2450, 57635, 57634, 57637, 2425, 2426, 2427, 2301],
    1003: [2016, 2015, 2026, 2452, 2450, 57635, 57634, 57637, 2530, 2531, 2532, 2533, 2500, 2301],
    1010: [2016, 2015, 2018, 2030, 57635, 57634, 57637, 2561, 2562, 2563, 2564, 2571, 2572, 2611, 2610, 2613, 2612,
           2301],
    1011: [2016, 2015, 2018, 2030, 57635, 57634, 57637, 2640, 2641, 2301],
    1012: [2016, 2015, 2018, 2030, 57635, 57634, 57637, 4220, 4223, 2301],
    1013: [2016, 2015, 2018, 2030, 57635, 57634, 57637, 2301],
    1014: [2016, 2015, 2018, 2030, 57635, 57634, 57637, 3104, 3102, 2900, 2301],
    1015: [2016, 2015, 2018, 2030, 57635, 57634, 57637, 2061, 2062, 2063, 2091, 2452, 2455, 2301],
    1016: [2016, 2015, 2018, 2030, 57635, 57634, 57637, 3101, 3103, 3011, 3012, 3013, 2301],
    1020: [2016, 2015, 2030, 57635, 57634, 57637, 3101, 3103, 3105, 3106, 3107, 2151, 2152, 2155, 2156, 2160, 2163,
           2164, 3172, 3170, 3171, 3173, 2301],
    1021: [2016, 2015, 2030, 57635, 57634, 57637, 2561, 2562, 2150, 2151, 2152, 2155, 2156, 2160, 2163, 2164, 3172,
           3170, 3171, 3173, 2301],
    1022: [2016, 2015, 2030, 2640, 2641, 2122, 2120, 2121, 2301],
    1023: [2016, 2015, 2030, 57637, 2301],
    # The inspector's tool bar: back, forward, categories, expand all, collapse all.
    1017: [4914, 4915, 4903, 4901, 4902],
    1025: [2580, 2581, 2582, 2583, 2586, 2588, 2590, 2591, 2592, 2593],
    # The format bar's buttons after its four lists: bold, italic, underline,
    # the three alignments, numbered and bulleted lists, outdent, indent.
    1026: [2750, 2751, 2752, 2780, 2781, 2782, 2720, 2721, 2745, 2746],
}
# The debugger's tool bar (debugger/bars/tool_bar.cpp): open, run, stop
# program, step over, into and out, toggle breakpoint; small pictures only,
# in the debugger's resource libraries.
DEBUGGER_STRIPS = {8001: [8001, 8051, 8052, 8056, 8057, 8058, 8105]}

INK = (0, 0, 0)
WHITE = (255, 255, 255)
BLUE = (30, 74, 156)
YELLOW = (230, 190, 60)
GREEN = (40, 150, 60)
RED = (190, 40, 40)


def box(u, v, a, b, c, d):
    return a <= u <= c and b <= v <= d


def edge(u, v, a, b, c, d, w):
    return box(u, v, a, b, c, d) and not box(u, v, a + w, b + w, c - w, d - w)


def page(u, v, w):
    if edge(u, v, 0.2, 0.08, 0.78, 0.92, w):
        return INK
    if box(u, v, 0.2, 0.08, 0.78, 0.92):
        return WHITE
    return None


def glyph(command):
    """A function of (u, v, stroke) in 0..1 giving a colour or None."""
    def new(u, v, w):
        return page(u, v, w)

    def folder(u, v, w):
        if edge(u, v, 0.08, 0.3, 0.92, 0.85, w) or edge(u, v, 0.08, 0.2, 0.45, 0.3, w):
            return INK
        if box(u, v, 0.08, 0.2, 0.92, 0.85):
            return YELLOW
        return None

    def disk(u, v, w):
        if edge(u, v, 0.12, 0.1, 0.88, 0.9, w):
            return INK
        if box(u, v, 0.3, 0.1, 0.7, 0.38):
            return WHITE
        if box(u, v, 0.12, 0.1, 0.88, 0.9):
            return BLUE
        return None

    def printer(u, v, w):
        if edge(u, v, 0.08, 0.42, 0.92, 0.78, w):
            return INK
        if box(u, v, 0.08, 0.42, 0.92, 0.78):
            return GREY if False else (150, 150, 150)
        if box(u, v, 0.25, 0.1, 0.75, 0.42):
            return INK if edge(u, v, 0.25, 0.1, 0.75, 0.45, w) else WHITE
        if box(u, v, 0.25, 0.78, 0.75, 0.92):
            return WHITE
        return None

    def cut(u, v, w):
        d1 = abs((u - 0.2) - (v - 0.1) * 0.6 / 0.5)
        d2 = abs((0.8 - u) - (v - 0.1) * 0.6 / 0.5)
        if v <= 0.6 and (d1 < w or d2 < w):
            return INK
        for cx in (0.3, 0.7):
            r = ((u - cx) ** 2 + (v - 0.75) ** 2) ** 0.5
            if abs(r - 0.13) < w * 0.8:
                return RED
        return None

    def copy(u, v, w):
        if box(u, v, 0.4, 0.35, 0.9, 0.92):
            return INK if edge(u, v, 0.4, 0.35, 0.9, 0.92, w) else WHITE
        if box(u, v, 0.1, 0.08, 0.6, 0.65):
            return INK if edge(u, v, 0.1, 0.08, 0.6, 0.65, w) else WHITE
        return None

    def paste(u, v, w):
        if box(u, v, 0.35, 0.05, 0.65, 0.2):
            return INK
        if box(u, v, 0.45, 0.45, 0.92, 0.95):
            return INK if edge(u, v, 0.45, 0.45, 0.92, 0.95, w) else WHITE
        if box(u, v, 0.1, 0.12, 0.8, 0.85):
            return INK if edge(u, v, 0.1, 0.12, 0.8, 0.85, w) else (170, 120, 60)
        return None

    def help_mark(u, v, w):
        r = ((u - 0.5) ** 2 + (v - 0.32) ** 2) ** 0.5
        if abs(r - 0.2) < w and not (u < 0.5 and v > 0.32):
            return BLUE
        if box(u, v, 0.5 - w, 0.5, 0.5 + w, 0.68):
            return BLUE
        if box(u, v, 0.5 - w, 0.8, 0.5 + w, 0.92):
            return BLUE
        return None

    def run(u, v, w):
        if u >= 0.25 and abs(v - 0.5) <= (0.85 - u) * 0.7:
            return GREEN
        return None

    def align(n):
        # Lines lined up on one edge or centre, by the button's place.
        side = n % 4

        def draw(u, v, w):
            if side == 0 and box(u, v, 0.1, 0.05, 0.1 + w, 0.95):
                return INK
            if side == 1 and box(u, v, 0.9 - w, 0.05, 0.9, 0.95):
                return INK
            if side == 2 and box(u, v, 0.05, 0.1, 0.95, 0.1 + w):
                return INK
            if side == 3 and box(u, v, 0.05, 0.9 - w, 0.95, 0.9):
                return INK
            if box(u, v, 0.2, 0.25, 0.7, 0.45) or box(u, v, 0.2, 0.6, 0.85, 0.8):
                return BLUE
            return None
        return draw

    def tile(u, v, w):
        # A coloured tile with the command's number in bars: our own mark
        # for the commands without a picture of their own.
        hue = (command * 37) % 6
        colour = [(70, 110, 180), (60, 150, 110), (170, 110, 60), (140, 80, 160), (60, 140, 160), (160, 70, 90)][hue]
        if edge(u, v, 0.08, 0.08, 0.92, 0.92, w):
            return INK
        if box(u, v, 0.08, 0.08, 0.92, 0.92):
            digits = command % 8
            for k in range(3):
                if digits & (1 << k) and box(u, v, 0.25 + 0.2 * k, 0.3, 0.35 + 0.2 * k, 0.7):
                    return WHITE
            return colour
        return None

    def arrow(left, bar):
        # A record move: a triangle pointing the way, a bar at the end it reaches.
        def draw(u, v, w):
            x = 1 - u if left else u
            if bar and box(x, v, 0.72, 0.2, 0.72 + 2.2 * w, 0.8):
                return BLUE
            if 0.25 <= x <= 0.7 and abs(v - 0.5) <= (0.7 - x) * 0.75:
                return BLUE
            return None
        return draw

    def pencil(u, v, w):
        d = (u - v)
        if abs(d) < 0.12 and 0.28 <= u + v <= 1.6:
            return INK if abs(abs(d) - 0.12) < w else YELLOW
        if abs(d) < 0.1 and 0.12 <= u + v < 0.28:
            return INK
        return None

    def append(u, v, w):
        if box(u, v, 0.52, 0.45, 0.95, 0.95):
            if box(u, v, 0.7, 0.52, 0.77, 0.88) or box(u, v, 0.56, 0.66, 0.91, 0.74):
                return GREEN
            return None
        return page(u, v, w)

    def delete(u, v, w):
        if 0.15 <= u <= 0.85 and 0.15 <= v <= 0.85 and (abs(u - v) < 1.6 * w or abs(u + v - 1) < 1.6 * w):
            return RED
        return None

    def abandon(u, v, w):
        r = ((u - 0.5) ** 2 + (v - 0.5) ** 2) ** 0.5
        if abs(r - 0.32) < 1.3 * w or (r < 0.32 and abs(u - v) < 1.3 * w):
            return RED
        return None

    def find(u, v, w):
        r = ((u - 0.4) ** 2 + (v - 0.4) ** 2) ** 0.5
        if abs(r - 0.24) < 1.2 * w:
            return INK
        if r < 0.24:
            return (200, 230, 255)
        if abs(u - v) < 1.8 * w and 0.6 <= u <= 0.9:
            return INK
        return None

    def sort(ascending):
        # Bars that grow down the button (ascending) or shrink.
        def draw(u, v, w):
            for k in range(4):
                top = 0.12 + 0.21 * k
                length = 0.2 + 0.2 * (k if ascending else 3 - k)
                if box(u, v, 0.1, top, 0.1 + length, top + 0.12):
                    return BLUE
            return None
        return draw

    def grid(u, v, w):
        if box(u, v, 0.08, 0.15, 0.92, 0.85):
            if edge(u, v, 0.08, 0.15, 0.92, 0.85, w):
                return INK
            for x in (0.36, 0.64):
                if abs(u - x) < w / 2:
                    return INK
            for y in (0.38, 0.61):
                if abs(v - y) < w / 2:
                    return INK
            return BLUE if v < 0.38 else WHITE
        return None

    def design_table(u, v, w):
        colour = pencil(u, v, w)
        return colour if colour else grid(u, v, w)

    def design_form(u, v, w):
        colour = pencil(u, v, w)
        return colour if colour else page(u, v, w)

    def columnar(u, v, w):
        # Fields one under the other, each with its label.
        if edge(u, v, 0.08, 0.1, 0.92, 0.9, w):
            return INK
        for k in range(3):
            top = 0.2 + 0.24 * k
            if box(u, v, 0.16, top + 0.04, 0.36, top + 0.1):
                return INK
            if box(u, v, 0.44, top, 0.84, top + 0.14):
                return WHITE
        return None

    def form_layout(u, v, w):
        # A form: its caption and two fields.
        if box(u, v, 0.08, 0.1, 0.92, 0.3):
            return BLUE
        if edge(u, v, 0.08, 0.1, 0.92, 0.9, w):
            return INK
        if box(u, v, 0.2, 0.42, 0.8, 0.56) or box(u, v, 0.2, 0.66, 0.62, 0.8):
            return WHITE
        return None

    def outline_box(sign):
        # A category mark: a box with a plus (expand) or a minus (collapse).
        def draw(u, v, w):
            if edge(u, v, 0.15, 0.15, 0.85, 0.85, w):
                return INK
            if box(u, v, 0.3, 0.45, 0.7, 0.55):
                return INK
            if sign > 0 and box(u, v, 0.45, 0.3, 0.55, 0.7):
                return INK
            if box(u, v, 0.15, 0.15, 0.85, 0.85):
                return WHITE
            return None
        return draw

    def categories(u, v, w):
        # Headers with their members indented under them.
        for k, (left, colour) in enumerate(((0.1, BLUE), (0.35, INK), (0.35, INK), (0.1, BLUE))):
            top = 0.12 + 0.21 * k
            if box(u, v, left, top, 0.9, top + 0.1):
                return colour
        return None

    def letter(kind):
        # B, I and U as strokes: the bold one thick, the italic one slanted.
        def draw(u, v, w):
            if kind == 'B':
                t = 1.4 * w
                if box(u, v, 0.3, 0.15, 0.3 + t, 0.85):
                    return INK
                for top, bottom, right in ((0.15, 0.5, 0.62), (0.5, 0.85, 0.68)):
                    if box(u, v, 0.3, top, right, top + t) or box(u, v, 0.3, bottom - t, right, bottom):
                        return INK
                    if box(u, v, right - t, top, right, bottom):
                        return INK
                return None
            if kind == 'I':
                x = 0.55 - (v - 0.5) * 0.3
                if 0.15 <= v <= 0.85 and abs(u - x) < 1.2 * w:
                    return INK
                if box(u, v, 0.4, 0.15, 0.75, 0.15 + w) or box(u, v, 0.25, 0.85 - w, 0.6, 0.85):
                    return INK
                return None
            if box(u, v, 0.3, 0.1, 0.3 + 1.2 * w, 0.65) or box(u, v, 0.7 - 1.2 * w, 0.1, 0.7, 0.65):
                return INK
            if box(u, v, 0.3, 0.65 - 1.2 * w, 0.7, 0.65) or box(u, v, 0.2, 0.82, 0.8, 0.82 + w):
                return INK
            return None
        return draw

    def text_lines(where):
        # Four lines of text set left, centred or right.
        def draw(u, v, w):
            for k, length in enumerate((0.8, 0.55, 0.8, 0.45)):
                top = 0.15 + 0.2 * k
                left = 0.1 if where == 0 else (0.9 - length if where == 2 else 0.5 - length / 2)
                if box(u, v, left, top, left + length, top + 1.2 * w):
                    return INK
            return None
        return draw

    def listed(numbered):
        # Marks before three lines: numbers as bars of their count, or dots.
        def draw(u, v, w):
            for k in range(3):
                top = 0.18 + 0.27 * k
                if box(u, v, 0.42, top, 0.9, top + 1.2 * w):
                    return INK
                if numbered and box(u, v, 0.12, top - 0.05, 0.12 + 0.07 * (k + 1), top + 0.1):
                    return BLUE
                if not numbered and ((u - 0.2) ** 2 + (v - top) ** 2) ** 0.5 < 0.07:
                    return BLUE
            return None
        return draw

    def indent(deeper):
        def draw(u, v, w):
            for k in range(4):
                top = 0.15 + 0.22 * k
                left = 0.45 if 0 < k < 3 else 0.1
                if box(u, v, left, top, 0.9, top + 1.2 * w):
                    return INK
            x = u if deeper else 0.4 - u
            if 0.4 <= v <= 0.6 and 0 <= x <= 0.3 and abs(v - 0.5) <= (0.3 - x) * 0.6:
                return BLUE
            return None
        return draw

    def stop(u, v, w):
        if box(u, v, 0.22, 0.22, 0.78, 0.78):
            return INK if edge(u, v, 0.22, 0.22, 0.78, 0.78, w) else RED
        return None

    def lines_with_arrow(kind):
        # The debugger's steps: three lines of code and a blue arrow that
        # jumps over the middle one (over), goes down into it (into) or
        # climbs out of it (out).
        def draw(u, v, w):
            if kind == 'over':
                r = ((u - 0.5) ** 2 + (v - 0.55) ** 2) ** 0.5
                if abs(r - 0.32) < 1.2 * w and v <= 0.55:
                    return BLUE
                if 0.7 <= u <= 0.95 and 0.5 <= v <= 0.75 and abs(u - 0.82) <= (v - 0.5) * 0.6:
                    return BLUE
            elif kind == 'into':
                if box(u, v, 0.5 - 0.7 * w, 0.05, 0.5 + 0.7 * w, 0.45):
                    return BLUE
                if 0.38 <= v <= 0.64 and abs(u - 0.5) <= (0.64 - v) * 1.1:
                    return BLUE
            else:
                if box(u, v, 0.5 - 0.7 * w, 0.2, 0.5 + 0.7 * w, 0.6):
                    return BLUE
                if 0.02 <= v <= 0.28 and abs(u - 0.5) <= (v - 0.02) * 1.1:
                    return BLUE
            for top in (0.7, 0.86):
                if box(u, v, 0.12, top, 0.88, top + 1.1 * w):
                    return INK
            return None
        return draw

    def breakpoint(u, v, w):
        r = ((u - 0.5) ** 2 + (v - 0.5) ** 2) ** 0.5
        if r < 0.3:
            return INK if r > 0.3 - w else RED
        return None

    table = {2015: new, 2016: folder, 2018: disk, 2030: printer, 57635: cut, 57634: copy, 57637: paste,
             2301: help_mark, 2091: run, 2561: run, 2562: design_form,
             3170: arrow(True, False), 3171: arrow(False, False), 3172: arrow(True, True), 3173: arrow(False, True),
             2150: pencil, 2151: append, 2152: delete, 2155: disk, 2156: abandon, 2160: find,
             2163: sort(True), 2164: sort(False), 3101: grid, 3103: design_table,
             3105: columnar, 3106: form_layout, 3107: grid,
             4914: arrow(True, False), 4915: arrow(False, False), 4903: categories,
             4901: outline_box(1), 4902: outline_box(-1),
             2750: letter('B'), 2751: letter('I'), 2752: letter('U'),
             2780: text_lines(0), 2781: text_lines(1), 2782: text_lines(2),
             2720: listed(True), 2721: listed(False), 2745: indent(False), 2746: indent(True),
             8001: folder, 8051: run, 8052: stop, 8056: lines_with_arrow('over'), 8057: lines_with_arrow('into'),
             8058: lines_with_arrow('out'), 8105: breakpoint}
    if command in table:
        return table[command]
    if 2580 <= command <= 2593:
        return align(command - 2580)
    return tile


def strip(commands, width, height):
    rows = [[GREY] * (width * len(commands)) for _ in range(height)]
    stroke = 1.2 / height
    for k, command in enumerate(commands):
        draw = glyph(command)
        for y in range(height):
            for x in range(width):
                colour = draw((x + 0.5) / width, (y + 0.5) / height, stroke)
                if colour:
                    rows[y][k * width + x] = colour
    return rows


def bmp(rows):
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = b''
    for row in reversed(rows):
        line = b''.join(struct.pack('<BBB', b, g, r) for (r, g, b) in row)
        pixels += line + b'\0' * (stride - len(line))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + pixels


def write_images(folder, images, width, height):
    """Each image's drawing function (x, y) -> colour, as NUMBER.bmp."""
    for number, draw in images.items():
        rows = [[draw(x, y) for x in range(width)] for y in range(height)]
        with open(os.path.join(folder, '%d.bmp' % number), 'wb') as f:
            f.write(bmp(rows))


if __name__ == '__main__':
    for number, commands in STRIPS.items():
        for offset, (w, h) in ((0, (16, 15)), (30, (24, 23))):
            with open('resources/bitmaps/%d.bmp' % (number + offset), 'wb') as f:
                f.write(bmp(strip(commands, w, h)))
    for number, commands in DEBUGGER_STRIPS.items():
        with open('resources/bitmaps/debugger/%d.bmp' % number, 'wb') as f:
            f.write(bmp(strip(commands, 16, 15)))
