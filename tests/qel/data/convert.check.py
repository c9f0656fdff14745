# The converted table, as an outside reader sees it.
import dbfread

t = dbfread.DBF("people.dbf")
assert [(f.name, f.type, f.length) for f in t.fields] == [("NAME", "C", 10), ("AGE", "N", 3),
                                                          ("_TAZRALOCK", "C", 16)], t.fields
assert [(r["NAME"], r["AGE"]) for r in t] == [("ANN", 31), ("BOB", 42), ("CID", 27)]
