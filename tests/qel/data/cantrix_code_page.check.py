# The .db table names code page 437 and holds its texts in it; the DBF
# copied back names the same language driver.
import struct

b = open("dos.db", "rb").read()
assert struct.unpack_from("<H", b, 0x6A)[0] == 437, b[0x6A:0x6C]
for name in ("café", "Ñandú", "Ökö"):
    assert name.encode("cp437") in b and name.encode("cp1252") not in b, name
back = open("back.dbf", "rb").read()
assert back[29] == 0x01 and back[0x20:0x28] == b"TZ437US0", back[:0x30]
