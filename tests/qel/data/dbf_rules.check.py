# The linked tables as an outside reader sees them: the header's sizes
# still lead to every record (the reader has no level-7 field descriptors,
# so its header part only), and each rule sits in both headers.
import dbfread

def records(name):
    with open(name, "rb") as f:
        h = dbfread.dbf.DBFHeader.read(f)
        f.seek(0)
        header = f.read(h.headerlen)
        return header, [f.read(h.recordlen).decode() for _ in range(h.numrecords)]

# mum.dbf is now a copy of cust: no rules of its own.
header, mums = records("mum.dbf")
assert [m[1:11].strip() for m in mums] == ["ANN", "BOB"], mums
assert b"SONMUM" not in header, header
header, sons = records("son.dbf")
assert sons == [" TIM       NOBODY    ", " TOM       EVE       ", "*UDO       UMA       "], sons
assert b"SONMUM" not in header, header
header, orders = records("ord.dbf")
assert [o[5:15].strip() for o in orders] == ["ANN", "ANN", "BOB", "ANN", ""], orders
assert b"ORDCUST" in records("cust.dbf")[0]
