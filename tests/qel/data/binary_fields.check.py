# The files the binary and OLE fields gave back, and the objects as stored.
import struct
import dbfread


def read(name):
    with open(name, "rb") as f:
        return f.read()


big = read("big.bin")
assert len(big) == 1048576
for n in range(1, 7):
    assert read("big%d.out" % n) == big, n
for n in (1, 2):
    assert read("tone%d.wav" % n) == read("tone.wav")
    assert read("dot%d.bmp" % n) == read("dot.bmp")
    assert read("notes%d.txt" % n) == read("notes.txt")

# A DBF table's object: its header, the stream, the checksum trailer; a .db
# table's: its directory and the same stream.
notes = read("notes.txt")
dbf_object, db_object = read("ole1.out"), read("ole2.out")
magic, header_length, kind = struct.unpack_from("<HHI", dbf_object, 0)
assert (magic, kind) == (0x1C15, 2) and dbf_object[20:29] == b"TazraObj\0", dbf_object[:32]
assert dbf_object[29:header_length] == b"VornFile\0"
stream = dbf_object[header_length:-4]
assert stream.startswith(struct.pack("<II", 0x0501, 2)) and notes in stream
words = struct.unpack_from("<%dH" % (len(stream) // 2), stream, len(stream) % 2)
folded = (stream[0] if len(stream) % 2 else 0)
for w in words:
    folded ^= w
trailer = struct.unpack_from("<I", dbf_object, len(dbf_object) - 4)[0]
assert trailer == 0xFE05AD00 | ((folded & 0xFF) ^ (folded >> 8)), hex(trailer)
assert db_object[:10] == struct.pack("<HHIH", 1, 512, len(stream) + 242, 1) and db_object[10:250] == bytes(240)
assert db_object[250:] == stream
# Through the other format and back the objects stay as they were.
assert read("ole3.out") == db_object and read("ole4.out") == dbf_object
assert read("ole5.out") == dbf_object and read("ole6.out") == db_object

# An outside reader sees the binary header before each value: 1, the stored
# type (1024 a sound, 256 an image, 12 + 0x7FFF), the data's length.
records = {r["ID"]: r for r in dbfread.DBF("bins.dbf")}
for name, code, data in (("sound", 1024, read("tone.wav")), ("image", 256, read("dot.bmp")), ("typed", 12 + 0x7FFF, notes)):
    value = records[name]["B"]
    assert value.startswith(struct.pack("<HHI", 1, code, len(data)) + data[:10]), name
link = records["link"]["O"]
assert b"notes.txt" in link and notes not in link
