# Reads the applications BUILD wrote: the stub without its 27-byte prefix,
# the tagged resource block, and the archive found through its trailer, whose
# pages decompress to the listed files followed by their names.
import os
import struct

STUB_BODY = 0x7000

def decompress(page):
    assert page[:2] == b"GC", page[:2]
    m1, m2, m3 = page[2], page[3], page[4]
    out = bytearray()
    i = 5
    while i < len(page):
        b = page[i]
        if b in (m1, m2, m3):
            if page[i + 1] == 0:
                out.append(b)
                i += 2
                continue
            length = page[i + 1]
            width = {m1: 1, m2: 2, m3: 3}[b]
            d = int.from_bytes(page[i + 2:i + 2 + width], "little")
            assert 0 < d <= len(out), (d, len(out))
            for _ in range(length):
                out.append(out[-d])
            i += 2 + width
        else:
            out.append(b)
            i += 1
    return bytes(out)

def read(name):
    data = open(name, "rb").read()
    assert os.stat(name).st_mode & 0o111, "not executable"
    assert data.startswith(b"#!/bin/sh\n"), data[:16]
    assert data[STUB_BODY:STUB_BODY + 4] == b"VRES"
    (res_size,) = struct.unpack_from("<I", data, STUB_BODY + 4)
    res = data[STUB_BODY + 8:STUB_BODY + 8 + res_size]
    magic, name_size, name_offset, n, startup, icon, version = struct.unpack_from("<7I", data, len(data) - 28)
    assert magic == 0x45474150 and version == ord("2") | ord(".") << 16, (magic, version)
    entries_at = len(data) - 28 - 12 * n
    tag, size = struct.unpack_from("<4sI", data, entries_at - 8)
    assert tag == b"TQVK"
    start = entries_at - size
    assert start == STUB_BODY + 8 + res_size, (start, res_size)
    tag, pages = struct.unpack_from("<4sI", data, start)
    assert tag == b"TQVK"
    stream = b""
    for p in range(pages):
        offset, length = struct.unpack_from("<II", data, start + 8 + 8 * p)
        page = decompress(data[offset:offset + length])
        assert len(page) == 16384 or p == pages - 1, len(page)
        stream += page
    assert len(stream) == name_offset + name_size
    files = {}
    names = []
    for k in range(n):
        at, fsize, foffset = struct.unpack_from("<III", data, entries_at + 12 * k)
        fname = stream[name_offset + at:stream.index(b"\0", name_offset + at)].decode()
        names.append(fname)
        files[fname] = stream[foffset:foffset + fsize]
    assert names == sorted(names), names
    return data, res, names, startup, icon, files

def resources(res):
    found = []
    at = 0
    while at < len(res):
        size, header, _, rtype, _, rname, _, flags = struct.unpack_from("<IIHHHHIH", res, at)
        assert header == 32
        found.append((rtype, rname, flags, res[at + 32:at + 32 + size]))
        at += 32 + (size + 3) // 4 * 4
    return found

data, res, names, startup, icon, files = read("app.exe")
assert names == ["app.pro", "lib.pro"] and (startup, icon) == (0, 0xFFFFFFFF), (names, startup, icon)
assert files["app.pro"] == open("app.pro", "rb").read() and files["lib.pro"] == open("lib.pro", "rb").read()
assert b"IsNotAWebApp" in data[0x6200:0xD200]
kinds = resources(res)
assert kinds[0][:3] == (0, 0, 0) and kinds[-1][:3] == (6, 1, 0x1030), kinds
text = kinds[-1][3]
(count,) = struct.unpack_from("<H", text, 0)
assert text[2:2 + 2 * count].decode("utf-16-le") == "Built with VORN" and len(text) == 2 * count + 32

data, res, names, startup, icon, files = read("withicon.exe")
assert names == ["app.ico", "app.pro"] and (startup, icon) == (1, 0), (names, startup, icon)
assert files["app.ico"] == open("app.ico", "rb").read()
kinds = resources(res)
assert [k[:3] for k in kinds] == [(0, 0, 0), (3, 1, 0x10), (14, 1000, 0x10), (6, 1, 0x1030)], kinds
image = kinds[1][3]
assert len(image) == 296 and struct.unpack_from("<I", image, 20)[0] == 128 + 64
assert kinds[2][3] == struct.pack("<HHHBBBBHHIH", 0, 1, 1, 16, 16, 16, 0, 1, 4, 296, 1)

data, res, names, startup, icon, files = read("web.exe")
assert names == ["app.pro", "lib.pro"], names
assert b"Is   AWebApp" in data[0x6200:0xD200] and b"IsNotAWebApp" not in data
assert not os.path.exists("bad.exe") and not os.path.exists("x.exe")
