#!/usr/bin/python3
"""Draws the project's icons and cursors (resources/icons/*.ico, *.cur) and
the tree tests' pictures (tests/qel/tree/tree_pictures.files/*.ico):
32-bit pictures with an alpha channel, written as ICO and CUR files. Run
from the repository's top folder."""
import struct


def picture(size, inside):
    """Rows top first of 0xAARRGGBB values; `inside(x, y, size)` gives a colour or None."""
    return [[inside(x, y, size) or 0 for x in range(size)] for y in range(size)]


def vorn_mark(x, y, size):
    # A rounded blue square with a white "V".
    r = size // 6
    cx = min(x, size - 1 - x)
    cy = min(y, size - 1 - y)
    if cx < r and cy < r and (r - cx) ** 2 + (r - cy) ** 2 > r * r:
        return None
    u, v = (x + 0.5) / size, (y + 0.5) / size
    stroke = 0.09
    left = abs((u - 0.2) - (v - 0.2) * 0.3 / 0.62)
    right = abs((0.8 - u) - (v - 0.2) * 0.3 / 0.62)
    if 0.2 <= v <= 0.82 and (left < stroke or right < stroke):
        return 0xFFFFFFFF
    return 0xFF1E4A9C


def sql_query(x, y, size):
    # A table sheet: a blue heading row over white rows with grey rules.
    edge = max(1, size // 16)
    if not (edge <= x < size - edge and 2 * edge <= y < size - 2 * edge):
        return None
    if x in (edge, size - edge - 1) or y in (2 * edge, size - 2 * edge - 1):
        return 0xFF3C3C3C
    if y < 2 * edge + size // 4:
        return 0xFF1E4A9C
    row = size // 5
    if (y - 2 * edge) % row == 0 or x == size // 2:
        return 0xFFA0A0A0
    return 0xFFFFFFFF


def image(rows):
    size = len(rows)
    head = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b''.join(struct.pack('<I', p) for row in reversed(rows) for p in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = b''
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, p in enumerate(row):
            if (p >> 24) == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return head + colour + mask


def ico(pictures):
    images = [image(p) for p in pictures]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for p, data in zip(pictures, images):
        out += struct.pack('<BBBBHHII', len(p) % 256, len(p) % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b''.join(images)


def move_pointer(x, y, size):
    # A black arrow edged in white, over a small dotted box: a control
    # being moved.
    if y <= 15 and x <= y * 0.7:
        edge = x == 0 or x + 1 > y * 0.7 or y == 15
        return 0xFFFFFFFF if edge else 0xFF000000
    if 14 <= x <= 28 and 18 <= y <= 28 and (x in (14, 28) or y in (18, 28)) and (x + y) % 2 == 0:
        return 0xFF000000
    return None


def drop_file_pointer(x, y, size):
    # A black arrow edged in white carrying a small white page: a file
    # dragged out of the navigator over a window that takes it.
    if y <= 15 and x <= y * 0.7:
        edge = x == 0 or x + 1 > y * 0.7 or y == 15
        return 0xFFFFFFFF if edge else 0xFF000000
    if 12 <= x <= 24 and 16 <= y <= 30:
        if x in (12, 24) or y in (16, 30):
            return 0xFF000000
        if x >= 15 and x <= 21 and y in (20, 23, 26):
            return 0xFF808080
        return 0xFFFFFFFF
    return None


def tree_picture(x, y, size):
    # A yellow folder edged in brown: the picture of a tree item without one.
    if 2 <= x <= 6 and y == 3:
        return 0xFF8A5A00
    if 1 <= x <= 14 and 4 <= y <= 13:
        if x in (1, 14) or y in (4, 13):
            return 0xFF8A5A00
        return 0xFFF2C94C
    return None


def box(x, y, ticked):
    # The check box of a tree item: a black frame round white, a tick in it.
    if 2 <= x <= 14 and 2 <= y <= 14:
        if x in (2, 14) or y in (2, 14):
            return 0xFF000000
        if ticked and ((4 <= x <= 7 and y in (x + 4, x + 5)) or (7 <= x <= 12 and y in (18 - x, 19 - x))):
            return 0xFF000000
        return 0xFFFFFFFF
    return None


def cur(pictures, hot):
    """A CUR file: as an ICO, of type 2, with the hot spot in each entry."""
    images = [image(p) for p in pictures]
    out = struct.pack('<HHH', 0, 2, len(images))
    offset = 6 + 16 * len(images)
    for p, data in zip(pictures, images):
        out += struct.pack('<BBBBHHII', len(p) % 256, len(p) % 256, 0, 0, hot[0], hot[1], len(data), offset)
        offset += len(data)
    return out + b''.join(images)


if __name__ == '__main__':
    with open('resources/icons/move_pointer.cur', 'wb') as f:
        f.write(cur([picture(32, move_pointer)], (0, 0)))
    with open('resources/icons/drop_file.cur', 'wb') as f:
        f.write(cur([picture(32, drop_file_pointer)], (0, 0)))
    with open('resources/icons/tree_picture.ico', 'wb') as f:
        f.write(ico([picture(16, tree_picture)]))
    with open('resources/icons/tree_checked.ico', 'wb') as f:
        f.write(ico([picture(16, lambda x, y, size: box(x, y, True))]))
    with open('resources/icons/tree_unchecked.ico', 'wb') as f:
        f.write(ico([picture(16, lambda x, y, size: box(x, y, False))]))
    # The pictures the tree tests give their items: a red and a blue square.
    import os
    os.makedirs('tests/qel/tree/tree_pictures.files', exist_ok=True)
    for name, colour in (('red', 0xFFFF0000), ('blue', 0xFF0000FF)):
        with open(f'tests/qel/tree/tree_pictures.files/{name}.ico', 'wb') as f:
            f.write(ico([picture(16, lambda x, y, size, c=colour: c if 1 <= x <= 14 and 1 <= y <= 14 else None)]))
    with open('resources/icons/sql_query.ico', 'wb') as f:
        f.write(ico([picture(32, sql_query), picture(16, sql_query)]))
    with open('resources/icons/vorn.ico', 'wb') as f:
        f.write(ico([picture(32, vorn_mark), picture(16, vorn_mark)]))
