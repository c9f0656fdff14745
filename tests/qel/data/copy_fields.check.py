# The tables the record path wrote, as an outside reader sees them.
import dbfread

b = dbfread.DBF("b.dbf")
assert [(f.name, f.type, f.length, f.decimal_count) for f in b.fields] == [
    ("NAME", "C", 10, 0), ("DBL", "N", 20, 0), ("TOWN", "C", 8, 0), ("OLD", "L", 1, 0), ("TAG", "C", 11, 0)], b.fields
got = [tuple(r.values()) for r in b]
assert got == [("ANN", 62, "OSLO", True, "xANN"), ("CID", 54, "ROMA", False, "xCID")], got
c = dbfread.DBF("c.dbf")
got = [tuple(r.values()) for r in c]
assert got == [(31, "OSLO"), (42, ""), (27, "ROMA")], got
