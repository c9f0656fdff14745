# The tables the embedded SQL statements wrote, as an outside reader sees them.
import os
import dbfread

older = dbfread.DBF("older.dbf")
assert [(f.name, f.type, f.length) for f in older.fields] == [("NAME", "C", 10), ("AGE", "N", 3)], older.fields
assert [(r["NAME"], r["AGE"]) for r in older] == [("ANN", 31), ("BOB", 42)], list(older)
bench = dbfread.DBF("bench.dbf")
assert [(f.name, f.type, f.length, f.decimal_count) for f in bench.fields] == [
    ("NAME", "C", 20, 0), ("QTY", "N", 8, 0), ("PRICE", "N", 10, 2), ("BORN", "D", 8, 0), ("OK", "L", 1, 0)
], bench.fields
counts = dbfread.DBF("counts.dbf")
assert [(r["N"], r["OLDEST"]) for r in counts] == [(3, 42)], list(counts)
people = dbfread.DBF("people.dbf")
assert [(r["NAME"], r["AGE"]) for r in people] == [("ANN", 32), ("BOB", 42), ("CID", 28)], list(people)
assert [(r["NAME"], r["AGE"]) for r in people.deleted] == [("DEE", 19)]
assert not os.path.exists("pairs.dbf")
