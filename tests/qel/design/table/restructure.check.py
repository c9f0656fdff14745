# The restructured table: the fields in their new order with NOTE gone,
# records 1, 500 and 1000 with their values, the refused shortening left
# the file as it was, and the backup of the old table is there.
import dbfread

t = dbfread.DBF("people.dbf")
fields = [(f.name, f.type, f.length) for f in t.fields]
assert fields == [("ID", "N", 5), ("NAME", "C", 30), ("CITY", "C", 15), ("AGE", "N", 3)], fields
rows = list(t)
assert len(rows) == 1000, len(rows)
for n in (1, 500, 1000):
    r = rows[n - 1]
    assert (r["ID"], r["NAME"], r["AGE"], r["CITY"]) == (n, "P%d" % n, n % 90, ""), (n, r)
assert open("people.dbf", "rb").read() == open("before.dbf", "rb").read()
old = dbfread.DBF("people.dbk")
assert [f.name for f in old.fields] == ["ID", "NAME", "NOTE", "AGE"]
