# The first-level tables COPY TO ... TYPE TZMEMO3 wrote, read from outside.
import dbfread

old = open("old.dbf", "rb").read()
assert old[0] == 0x83, hex(old[0])
t = dbfread.DBF("old.dbf")
assert [(f.name, f.type, f.length, f.decimal_count) for f in t.fields] == [
    ("NAME", "C", 10, 0), ("RATE", "N", 8, 2), ("NOTE", "M", 10, 0)], t.fields
assert [(r["NAME"], r["RATE"], r["NOTE"]) for r in t] == [("ANN", 1.25, "first memo"), ("BOB", 2.5, "second")]
memo = open("old.dbt", "rb").read()
assert memo[512:524] == b"first memo\x1a\x1a", memo[512:524]
calc = open("calc.dbf", "rb").read()
assert calc[0] == 0x03, hex(calc[0])
assert [(r["NAME"], r["TWICE"]) for r in dbfread.DBF("calc.dbf")] == [("ANN", 2.5), ("BOB", 5.0)]
