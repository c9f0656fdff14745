#!/usr/bin/env python3
"""Writes the worksheet files of worksheets.files/ (run once; the files are
in the repository): cell records of the published worksheet stream."""
import struct

def rec(t, data=b""):
    return struct.pack("<HH", t, len(data)) + data

def cell(t, fmt, col, row, value=b""):
    return rec(t, struct.pack("<BHH", fmt, col, row) + value)

BOF = rec(0, struct.pack("<H", 0x0406))
EOF_ = rec(1)
NAN = b"\x00" * 6 + b"\xff\xff"

sheet = b"".join([
    BOF,
    rec(6, struct.pack("<HHHH", 0, 0, 2, 3)),                    # A1:C4
    rec(11, b"PEOPLE".ljust(16, b"\0") + struct.pack("<HHHH", 0, 0, 1, 1)),
    cell(15, 0xFF, 0, 0, b"'ANN\0"),
    cell(13, 0xFF, 1, 0, struct.pack("<h", 31)),
    cell(14, 0x72, 2, 0, struct.pack("<d", 44927)),             # a date: 2023-01-01
    cell(15, 0xFF, 0, 1, b"^BOB\0"),
    cell(14, 0x02, 1, 1, struct.pack("<d", 42.5)),
    cell(14, 0xF2, 2, 1, struct.pack("<d", 45000.75)),          # a date, protected
    cell(16, 0xFF, 0, 2, NAN + struct.pack("<H", 0)),            # a formula with a text result
    rec(51, struct.pack("<BHH", 0xFF, 0, 2) + b"CID\0"),
    cell(16, 0xFF, 1, 2, struct.pack("<d", 27) + struct.pack("<H", 0)),
    cell(12, 0xFF, 2, 2),
    cell(15, 0xFF, 4, 0, b"'outside the range\0"),
    EOF_,
])
open("worksheets.files/sheet.wj2", "wb").write(sheet)
# The first record is a cell, not the beginning of the file.
open("worksheets.files/nobof.wj2", "wb").write(cell(13, 0xFF, 0, 0, struct.pack("<h", 1)) + sheet)
# A record whose length runs past the end of the file.
open("worksheets.files/cut.wj2", "wb").write(sheet[:-4] + struct.pack("<HH", 15, 200) + b"'X\0")
# Protected by a password.
open("worksheets.files/locked.wj2", "wb").write(BOF + rec(75, b"\x01\x02\x03\x04") + sheet[len(BOF):])
