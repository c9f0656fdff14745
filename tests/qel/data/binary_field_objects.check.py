# The files the binary and OLE fields gave back through the commands and
# the Field objects.
import struct


def read(name):
    with open(name, "rb") as f:
        return f.read()


whole = read("all.bin")
assert len(whole) == 16384
notes = read("notes.txt")
for n in (1, 2):
    assert read("cmd%d.out" % n) == whole, n
    assert read("tone%d.wav" % n) == read("tone.wav"), n
    assert read("dot%d.bmp" % n) == read("dot.bmp"), n
    assert read("twice%d.out" % n) == whole + whole, n
    assert notes in read("ole%d.out" % n), n
# A DBF table's object starts with its own header, a .db table's with its directory.
assert struct.unpack_from("<H", read("ole1.out"), 0)[0] == 0x1C15
assert struct.unpack_from("<HH", read("ole2.out"), 0) == (1, 512)
