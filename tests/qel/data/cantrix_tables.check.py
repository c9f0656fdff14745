# Reads the .db tables the program wrote by the layout alone (header words,
# the chain of data blocks, big-endian values with the sign bit flipped) and
# checks that the damaged and the protected tables were left as they were.
import struct

def records(path):
    b = open(path, "rb").read()
    rec, hdr, ftype, kib, count = struct.unpack_from("<HHBBI", b, 0)
    nfields = struct.unpack_from("<H", b, 0x21)[0]
    assert b[0x39] == 0x0C and ftype == 2, path
    fields = [(b[0x78 + 2 * i], b[0x79 + 2 * i]) for i in range(nfields)]
    at = 0x78 + 2 * nfields + 4 + 4 * nfields + 261
    names = []
    for _ in fields:
        end = b.index(0, at)
        names.append(b[at:end].decode())
        at = end + 1
    out, block, seen = [], struct.unpack_from("<H", b, 0x0E)[0], set()
    while block:
        assert block not in seen
        seen.add(block)
        base = hdr + (block - 1) * kib * 1024
        nxt, prev, last = struct.unpack_from("<HHh", b, base)
        for i in range(last // rec + 1):
            raw, row = b[base + 6 + i * rec: base + 6 + (i + 1) * rec], []
            for t, size in fields:
                v, raw = raw[:size], raw[size:]
                if t == 0x01:
                    row.append(v.rstrip(b"\0").decode())
                elif t == 0x06:
                    v = bytes([v[0] ^ 0x80]) + v[1:] if v[0] & 0x80 else bytes(x ^ 0xFF for x in v)
                    row.append(struct.unpack(">d", v)[0])
            out.append(tuple(row))
        block = nxt
    assert len(out) == count
    return names, out

assert records("pc.db") == (["NAME", "AGE"], [("BOB", 43.0), ("CID", 27.0), ("DOT", -5.5)]), records("pc.db")
assert records("pn.db")[1] == [("ANN", 31.0), ("BOB", 42.0), ("DEE", 59.0)]
for name, link in (("loop.db", 1), ("past.db", 99)):
    b = open(name, "rb").read()
    assert struct.unpack_from("<H", b, struct.unpack_from("<H", b, 2)[0])[0] == link, name
secret = open("secret.db", "rb").read()
assert struct.unpack_from("<I", secret, 0x25)[0] != 0 and b"BOB" not in secret
