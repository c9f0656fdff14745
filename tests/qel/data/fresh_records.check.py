# The written tables hold no deleted records.
import dbfread

for name, rows in (("sums.dbf", [("A", 3.5), ("B", 7.5)]),
                   ("joined.dbf", [("A", 1.25, "A", "first"), ("A", 2.25, "A", "first"),
                                   ("B", 3.25, "B", "second"), ("B", 4.25, "B", "second")])):
    t = dbfread.DBF(name, load=True)
    assert not t.deleted, (name, t.deleted)
    got = [tuple(r.values()) for r in t.records]
    assert got == rows, (name, got)
