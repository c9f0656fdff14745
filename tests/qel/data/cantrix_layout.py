# Reads a file of the second table format (a .db table or one of its index
# files) by the layout documented beside the engine's reader and writer:
# the header words, the field list, then the chain of data blocks holding
# byte-comparable values (big-endian, the sign bit flipped). Shared by the
# checks of the programs that write such files.
import struct


def decode(t, v):
    if t == 0x01:
        return v.rstrip(b"\0").decode()
    if t in (0x05, 0x06):  # money and number: doubles
        v = bytes([v[0] ^ 0x80]) + v[1:] if v[0] & 0x80 else bytes(x ^ 0xFF for x in v)
        return struct.unpack(">d", v)[0]
    if t == 0x14:  # a time of day: milliseconds since midnight, zeros when blank
        return None if not any(v) else int.from_bytes(v, "big") ^ (1 << 31)
    if t in (0x03, 0x04):
        n = int.from_bytes(v, "big") ^ (1 << (8 * len(v) - 1))
        return n - (1 << (8 * len(v))) if n >> (8 * len(v) - 1) else n
    if t in (0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x17, 0x18):  # memo kinds, BCD, bytes: as stored
        return v
    raise AssertionError("type %#x" % t)


def read(path):
    b = open(path, "rb").read()
    rec, hdr, ftype, kib, count = struct.unpack_from("<HHBBI", b, 0)
    nfields, nkeys = struct.unpack_from("<HH", b, 0x21)
    assert b[0x39] == 0x0C, path
    fields = [(b[0x78 + 2 * i], b[0x79 + 2 * i]) for i in range(nfields)]
    at = 0x78 + 2 * nfields + 4 + 4 * nfields
    name = b[at:at + 261].split(b"\0")[0].decode()
    at += 261
    names = []
    for _ in fields:
        end = b.index(0, at)
        names.append(b[at:end].decode())
        at = end + 1
    rows, block, seen = [], struct.unpack_from("<H", b, 0x0E)[0], set()
    while block:
        assert block not in seen, path
        seen.add(block)
        base = hdr + (block - 1) * kib * 1024
        nxt, prev, last = struct.unpack_from("<HHh", b, base)
        for i in range(last // rec + 1):
            raw, row = b[base + 6 + i * rec: base + 6 + (i + 1) * rec], []
            for t, size in fields:
                size = 17 if t == 0x17 else size  # a BCD field's size byte holds its places
                v, raw = raw[:size], raw[size:]
                row.append(decode(t, v))
            rows.append(tuple(row))
        block = nxt
    assert len(rows) == count, path
    return dict(type=ftype, keys=nkeys, fields=fields, flags=b[0x2A], name=name, names=names, rows=rows)
