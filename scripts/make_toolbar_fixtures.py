#!/usr/bin/python3
# Writes the pictures the tool bar tests give their buttons
# (tests/qel/toolbar/toolbar_buttons.files/): 16 x 16 squares in red, green
# and blue, and a 32 x 16 strip of a red and a yellow 16-pixel picture.
import struct
import sys

folder = sys.argv[1] if len(sys.argv) > 1 else "tests/qel/toolbar/toolbar_buttons.files"


def write_bmp(path, width, height, colour_at):
    stride = (width * 3 + 3) & ~3
    rows = b""
    for y in reversed(range(height)):
        row = b"".join(bytes((b, g, r)) for r, g, b in (colour_at(x, y) for x in range(width)))
        rows += row + b"\0" * (stride - width * 3)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + rows)


for name, colour in (("red", (255, 0, 0)), ("green", (0, 255, 0)), ("blue", (0, 0, 255))):
    write_bmp(f"{folder}/{name}.bmp", 16, 16, lambda x, y, c=colour: c)
write_bmp(f"{folder}/wide.bmp", 32, 16, lambda x, y: (255, 0, 0) if x < 16 else (255, 255, 0))
