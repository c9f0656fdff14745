#!/usr/bin/python3
# Writes the pictures and the sound the image and sound tests read
# (tests/qel/images/image_sources.files/): a 120 x 80 picture as BMP and PNG
# (four coloured quarters, so that placement shows in single pixels), the
# same at 800 x 600 as PNG (the JPEG reader's tests encode their own), a text file
# named as a PNG, and half a second of a 440 Hz tone as 16-bit mono wave at
# 22050 Hz (11025 frames).
import math
import struct
import sys
import wave
import zlib

folder = sys.argv[1] if len(sys.argv) > 1 else "tests/qel/images/image_sources.files"
COLOURS = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0)]


def pixel(x, y, width, height):
    return COLOURS[(2 if y >= height // 2 else 0) + (1 if x >= width // 2 else 0)]


def write_bmp(path, width, height):
    stride = (width * 3 + 3) & ~3
    rows = b""
    for y in reversed(range(height)):
        row = b"".join(bytes((b, g, r)) for r, g, b in (pixel(x, y, width, height) for x in range(width)))
        rows += row + b"\0" * (stride - width * 3)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + rows)


def write_png(path, width, height):
    raw = b"".join(b"\0" + b"".join(bytes(pixel(x, y, width, height)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


write_bmp(f"{folder}/logo.bmp", 120, 80)
write_png(f"{folder}/logo.png", 120, 80)
write_png(f"{folder}/big.png", 800, 600)
with open(f"{folder}/notes.png", "w") as f:
    f.write("not a picture\n")
with wave.open(f"{folder}/tone.wav", "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(22050)
    w.writeframes(b"".join(struct.pack("<h", int(12000 * math.sin(2 * math.pi * 440 * i / 22050)))
                           for i in range(11025)))
