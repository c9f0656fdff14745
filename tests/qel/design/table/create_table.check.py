# The table the designer created reads with an outside reader: its three
# fields, the records the program added, and the production index's tag.
import dbfread

t = dbfread.DBF("customer.dbf")
fields = [(f.name, f.type, f.length, f.decimal_count) for f in t.fields]
assert fields == [("NAME", "C", 20, 0), ("AMOUNT", "N", 10, 2), ("JOINED", "D", 8, 0)], fields
rows = [(r["NAME"], r["AMOUNT"]) for r in t]
assert rows == [("Zoe", 12.5), ("Ann", 3)], rows
mdx = open("customer.mdx", "rb").read()
assert b"NAME" in mdx[544:544 + 32], mdx[544:576]
