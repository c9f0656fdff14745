#!/usr/bin/env python3
"""Writes the shipped schemes table of the form designer and its restore
copy: a dBASE table of the fifteen character fields of a colour and font
scheme, one row per scheme.  Usage: schemes_table.py TABLE RESTORE_COPY"""
import datetime
import struct
import sys

FIELDS = [('SCHEMENAME', 30), ('FONTTITLE', 55), ('FONTTEXT', 55), ('FONTEDIT', 55), ('FONTPUSH', 55),
          ('CLRBGFORM', 20), ('CLRFGTITLE', 20), ('CLRFGTEXT', 20), ('CLRFGEDIT', 20), ('CLRBGEDIT', 20),
          ('CLRFGPUSH', 20), ('CLRBGPUSH', 20), ('CLRFGSHAPE', 20), ('CLRBGSHAPE', 20), ('IMAGEFORM', 105)]

SCHEMES = [
    ['Ocean', 'DejaVu Serif, 18 bold', 'DejaVu Sans, 9', 'DejaVu Sans Mono, 9', 'DejaVu Sans, 9',
     'Navy', 'White', 'Silver', 'Black', 'White', 'Navy', 'Silver', 'Blue', 'Aqua', ''],
    ['Desert', 'DejaVu Sans, 16 bold', 'DejaVu Sans, 9', 'DejaVu Sans, 9', 'DejaVu Sans, 9',
     'Olive', 'Maroon', 'Black', 'Maroon', 'Yellow', 'White', 'Olive', 'Maroon', 'Yellow', ''],
    ['Forest', 'DejaVu Serif, 16 bold', 'DejaVu Sans, 9', 'DejaVu Sans, 9', 'DejaVu Sans, 9',
     'Green', 'Yellow', 'White', 'Black', 'White', 'Black', 'Lime', 'Green', 'Lime', ''],
]


def table_bytes():
    header_size = 32 + 32 * len(FIELDS) + 1
    record_size = 1 + sum(width for _, width in FIELDS)
    today = datetime.date(2026, 1, 1)
    out = bytearray(struct.pack('<BBBBIHH20x', 0x03, today.year - 1900, today.month, today.day,
                                len(SCHEMES), header_size, record_size))
    offset = 1
    for name, width in FIELDS:
        out += struct.pack('<11scIBB14x', name.encode('ascii'), b'C', offset, width, 0)
        offset += width
    out += b'\r'
    for row in SCHEMES:
        out += b' '
        for (_, width), text in zip(FIELDS, row):
            out += text.encode('ascii')[:width].ljust(width, b' ')
    out += b'\x1a'
    return bytes(out)


def main():
    data = table_bytes()
    for path in sys.argv[1:3]:
        with open(path, 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
