# The table the expert created: the chosen fields of two samples, as the
# samples define them.
import dbfread

t = dbfread.DBF("newcust.dbf")
fields = [(f.name, f.type, f.length, f.decimal_count) for f in t.fields]
assert fields == [("NAME", "C", 30, 0), ("CITY", "C", 20, 0), ("AMOUNT", "N", 10, 2)], fields
