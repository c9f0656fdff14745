#!/usr/bin/env python3
"""Draws the About box's picture (bitmap 811): a 240 x 90 24-bit bitmap of
a blue-to-teal gradient crossed by three light bands. Writes
resources/icons/about.bmp; run again only to change the picture."""
import struct
import sys

W, H = 240, 90


def pixel(x, y):
    t = x / (W - 1)
    r, g, b = int(20 + 10 * t), int(60 + 110 * t), int(150 + 40 * t)
    for k in range(3):
        if abs((y - 18 - 27 * k) - (x - 120) * 0.15) < 3:
            r, g, b = (min(255, c + 90) for c in (r, g, b))
    return b, g, r


def main(path):
    row = (W * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in range(H - 1, -1, -1):  # bottom-up rows
        line = bytearray()
        for x in range(W):
            line += bytes(pixel(x, y))
        pixels += line + bytes(row - len(line))
    info = struct.pack('<IiiHHIIiiII', 40, W, H, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, 'wb') as f:
        f.write(header + info + pixels)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'resources/icons/about.bmp')
