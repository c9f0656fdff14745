# The tables CREATE ... FROM and the copy wrote, read by hand (the outside
# reader takes no level-7 descriptors): level 7 (first byte 4), the fields
# of the source, the autoincrement field's next number at byte 40 of its
# 48-byte descriptor.
import struct

for name, following in (("t7.dbf", 4), ("t8.dbf", 5)):
    data = open(name, "rb").read()
    assert data[0] == 0x04, (name, data[0])
    fields = []
    at = 68
    while data[at] != 0x0D:
        d = data[at:at + 48]
        fields.append((d[:32].rstrip(b"\0").decode(), chr(d[32]), struct.unpack("<I", d[40:44])[0]))
        at += 48
    assert fields == [("D", "O", 0), ("Q", "I", 0), ("A", "+", following), ("N", "N", 0)], (name, fields)
